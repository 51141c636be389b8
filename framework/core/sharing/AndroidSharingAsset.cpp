/*
 * Runs the operations common to Android assets, wrapping callbacks in proxies and leaving the Java
 * calls to the derived class. Only a gallery save leaves state behind, _galleryUri, which decides
 * how later saves are answered.
 */
#include "framework/core/sharing/AndroidSharingAsset.hpp"

#include "framework/core/sharing/GalleryResultDelegateProxy.hpp"
#include "framework/core/sharing/SharingResultDelegateProxy.hpp"
#include "framework/core/sharing/Sharing_Android.hpp"

namespace Ostra {

void AndroidSharingAsset::Share(ShareDialogOptions, SharingResultDelegate callback) {
    CallShare(std::make_shared<SharingResultDelegateProxy>(std::move(callback)));
}

void AndroidSharingAsset::SaveToGallery(SharingResultDelegate callback) {
    if (_galleryUri) {
        Answer(callback, SharingResult::Ok);
        return;
    }
    // The captured pointer keeps the asset alive until the answer arrives, since the lambda writes
    // _galleryUri. The asset must already be owned by a shared_ptr, or shared_from_this throws.
    auto self = shared_from_this();
    CallSaveToGallery(std::make_shared<GalleryResultDelegateProxy>(
        [self, callback = std::move(callback)](SharingResult result, std::optional<std::string> uri) {
            if (result == SharingResult::Ok) {
                self->_galleryUri = std::move(uri);
            }
            Answer(callback, result);
        }));
}

void AndroidSharingAsset::ShareToInstagram(bool openAppStore, SharingResultDelegate callback) {
    const bool taken = CallShareToInstagram();
    if (!taken && openAppStore) {
        Sharing_Android::OpenInstagramStorePage();
    }
    Answer(callback, taken ? SharingResult::Ok : SharingResult::Failed);
}

}  // namespace Ostra
