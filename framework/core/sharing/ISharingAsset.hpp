#pragma once

#include "framework/core/sharing/sharing_types.hpp"

#include <string>

namespace Ostra {

// An image or a video wrapped with a caption and a text, to share, to save to the device's
// gallery or to hand to Instagram (made by Sharing::CreateSharingImage and
// CreateSharingVideo). Each operation answers its callback, when one is given, with a
// SharingResult; main thread only. Owned by std::shared_ptr, which a running operation keeps.
class ISharingAsset {
public:
    virtual ~ISharingAsset() = default;

    virtual const std::string& Caption() const = 0;
    virtual void SetCaption(std::string caption) = 0;
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;

    virtual void Share(ShareDialogOptions options, SharingResultDelegate callback) = 0;
    void Share(SharingResultDelegate callback) { Share(ShareDialogOptions::None, std::move(callback)); }
    virtual void SaveToGallery(SharingResultDelegate callback) = 0;
    // Ok when Instagram took it; Failed otherwise, after opening Instagram's store page when
    // `openAppStore`.
    virtual void ShareToInstagram(bool openAppStore, SharingResultDelegate callback) = 0;
    void ShareToInstagram(SharingResultDelegate callback) { ShareToInstagram(false, std::move(callback)); }
};

}  // namespace Ostra
