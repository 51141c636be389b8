#pragma once

#include "framework/core/sharing/AndroidSharingAsset.hpp"

#include <cstdint>
#include <vector>

namespace Ostra {

// A PNG picture to share ("shareTextAndImageData"), save to the gallery
// ("saveImageDataToGallery", no output path) or hand to Instagram
// ("shareImageDataToInstagram"). Empty bytes go to Java as null.
class SharingImageAsset : public AndroidSharingAsset {
public:
    SharingImageAsset(std::vector<std::uint8_t> imageData, std::string album)
        : AndroidSharingAsset(std::move(album)), _imageData(std::move(imageData)) {}

protected:
    void CallShare(std::shared_ptr<SharingResultDelegateProxy> callback) override;
    void CallSaveToGallery(std::shared_ptr<GalleryResultDelegateProxy> callback) override;
    bool CallShareToInstagram() override;

private:
    std::vector<std::uint8_t> _imageData;
};

}  // namespace Ostra
