/*
 * Turns the asset operations into static calls on the Java class that Sharing_Android::Class
 * keeps, with the picture passed as bytes instead of a path. Share and gallery save report through
 * the callback proxy moved into the call, while the Instagram hand-over has its answer in the
 * returned bool.
 */
#include "framework/core/sharing/SharingImageAsset.hpp"

#include "framework/core/sharing/GalleryResultDelegateProxy.hpp"
#include "framework/core/sharing/SharingResultDelegateProxy.hpp"
#include "framework/core/sharing/Sharing_Android.hpp"

namespace Ostra {

void SharingImageAsset::CallShare(std::shared_ptr<SharingResultDelegateProxy> callback) {
    Sharing_Android::Class().CallStatic("shareTextAndImageData", Caption(), Text(), Sharing_Android::ImageArgument(_imageData),
                                        std::move(callback));
}

void SharingImageAsset::CallSaveToGallery(std::shared_ptr<GalleryResultDelegateProxy> callback) {
    Sharing_Android::Class().CallStatic("saveImageDataToGallery", Sharing_Android::ImageArgument(_imageData), Album(), nullptr,
                                        std::move(callback));
}

bool SharingImageAsset::CallShareToInstagram() {
    return Sharing_Android::Class().CallStatic("shareImageDataToInstagram", Sharing_Android::ImageArgument(_imageData)).AsBool();
}

}  // namespace Ostra
