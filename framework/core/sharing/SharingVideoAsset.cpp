/*
 * Hands the video to the same Java class by its path; the file is not opened or checked here.
 */
#include "framework/core/sharing/SharingVideoAsset.hpp"

#include "framework/core/sharing/GalleryResultDelegateProxy.hpp"
#include "framework/core/sharing/SharingResultDelegateProxy.hpp"
#include "framework/core/sharing/Sharing_Android.hpp"

namespace Ostra {

void SharingVideoAsset::CallShare(std::shared_ptr<SharingResultDelegateProxy> callback) {
    // The type is fixed instead of looked up with GetDataType, so a video whose extension that
    // table lacks is still shared as video.
    Sharing_Android::Class().CallStatic("shareTextAndFileAtPath", Caption(), Text(), _path, "video/*",
                                        std::move(callback));
}

void SharingVideoAsset::CallSaveToGallery(std::shared_ptr<GalleryResultDelegateProxy> callback) {
    Sharing_Android::Class().CallStatic("saveVideoFileToGallery", _path, Album(), std::move(callback));
}

bool SharingVideoAsset::CallShareToInstagram() {
    return Sharing_Android::Class().CallStatic("shareVideoFileToInstagram", _path).AsBool();
}

}  // namespace Ostra
