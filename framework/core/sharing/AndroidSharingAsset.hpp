#pragma once

#include "framework/core/sharing/SharingAsset.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Ostra {

class GalleryResultDelegateProxy;
class SharingResultDelegateProxy;

// What the Android picture and video assets share: the album, the gallery uri once saved,
// and the rules of each operation over the asset's own Java calls.
//   Share:          the Java answer to the callback.
//   SaveToGallery:  once saved (an Ok answer with a uri) later saves answer Ok at once and
//                   call nothing; otherwise the Java answer to the callback.
//   Instagram:      Ok when Java took it, else Failed (after the store page when asked).
class AndroidSharingAsset : public SharingAsset, public std::enable_shared_from_this<AndroidSharingAsset> {
public:
    void Share(ShareDialogOptions options, SharingResultDelegate callback) override;
    void SaveToGallery(SharingResultDelegate callback) override;
    void ShareToInstagram(bool openAppStore, SharingResultDelegate callback) override;

    using SharingAsset::Share;
    using SharingAsset::ShareToInstagram;

    const std::string& Album() const { return _album; }
    const std::optional<std::string>& GalleryUri() const { return _galleryUri; }

protected:
    explicit AndroidSharingAsset(std::string album) : _album(std::move(album)) {}

    virtual void CallShare(std::shared_ptr<SharingResultDelegateProxy> callback) = 0;
    virtual void CallSaveToGallery(std::shared_ptr<GalleryResultDelegateProxy> callback) = 0;
    virtual bool CallShareToInstagram() = 0;

private:
    std::string _album;
    std::optional<std::string> _galleryUri;
};

}  // namespace Ostra
