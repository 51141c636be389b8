#pragma once

#include "framework/core/sharing/ISharingAsset.hpp"

#include <string>
#include <utility>

namespace Ostra {

// The plain asset where nothing can be shared (Sharing_Dummy): it keeps the caption and the
// text, and every operation answers NotSupported at once to a given callback. It is also
// the base of the assets that can, which keep the caption and text the same way.
class SharingAsset : public ISharingAsset {
public:
    const std::string& Caption() const override { return _caption; }
    void SetCaption(std::string caption) override { _caption = std::move(caption); }
    const std::string& Text() const override { return _text; }
    void SetText(std::string text) override { _text = std::move(text); }

    void Share(ShareDialogOptions, SharingResultDelegate callback) override {
        Answer(callback, SharingResult::NotSupported);
    }
    void SaveToGallery(SharingResultDelegate callback) override { Answer(callback, SharingResult::NotSupported); }
    void ShareToInstagram(bool, SharingResultDelegate callback) override {
        Answer(callback, SharingResult::NotSupported);
    }

    using ISharingAsset::Share;
    using ISharingAsset::ShareToInstagram;

private:
    std::string _caption;
    std::string _text;
};

}  // namespace Ostra
