#pragma once

#include "framework/core/sharing/AndroidSharingAsset.hpp"

#include <string>

namespace Ostra {

// A video file to share ("shareTextAndFileAtPath" as "video/*"), save to the gallery
// ("saveVideoFileToGallery") or hand to Instagram ("shareVideoFileToInstagram").
class SharingVideoAsset : public AndroidSharingAsset {
public:
    SharingVideoAsset(std::string path, std::string album)
        : AndroidSharingAsset(std::move(album)), _path(std::move(path)) {}

protected:
    void CallShare(std::shared_ptr<SharingResultDelegateProxy> callback) override;
    void CallSaveToGallery(std::shared_ptr<GalleryResultDelegateProxy> callback) override;
    bool CallShareToInstagram() override;

private:
    std::string _path;
};

}  // namespace Ostra
