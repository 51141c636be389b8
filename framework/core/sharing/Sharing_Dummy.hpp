#pragma once

#include "framework/core/sharing/SharingAsset.hpp"
#include "framework/core/sharing/Sharing.hpp"

namespace Ostra {

// Sharing where there is no native plug-in: shares answer NotSupported, the gallery counts
// as permitted, and assets are plain ones that answer NotSupported. Only given callbacks
// are answered, at once.
class Sharing_Dummy : public Sharing {
public:
    bool SupportedImpl() override { return false; }
    void ShowDialogImpl(const std::string&, const Bytes&, ShareDialogOptions, SharingResultDelegate callback) override {
        Answer(callback, SharingResult::NotSupported);
    }
    void ShowDialogImpl(const std::string&, const std::string&, ShareDialogOptions,
                        SharingResultDelegate callback) override {
        Answer(callback, SharingResult::NotSupported);
    }
    bool HasPermissionToGalleryImpl() override { return true; }
    void RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) override {
        if (callback) {
            callback(GalleryPermissionStatus::Granted);
        }
    }
    std::shared_ptr<ISharingAsset> CreateSharingImageImpl(Bytes, const std::string&) override {
        return std::make_shared<SharingAsset>();
    }
    std::shared_ptr<ISharingAsset> CreateSharingVideoImpl(const std::string&, const std::string&) override {
        return std::make_shared<SharingAsset>();
    }
};

}  // namespace Ostra
