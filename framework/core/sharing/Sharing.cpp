/*
 * Static entry points that check or convert their arguments and forward them to the implementation
 * behind Instance(). Pictures pass through TextureToPng first, where a missing texture or a failed
 * encoding becomes an empty byte vector, so its callers test for emptiness instead of catching
 * errors.
 */
#include "framework/core/sharing/Sharing.hpp"

#include "framework/core/sharing/Sharing_Android.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/image_codec.hpp"

#include <exception>

namespace Ostra {

bool Sharing::Supported() { return Instance().SupportedImpl(); }

void Sharing::ShowDialog(const std::string& text, const platform::Texture* texture, ShareDialogOptions options,
                         SharingResultDelegate callback) {
    Bytes imageData = TextureToPng(texture);
    // A picture that could not be encoded does not stop a text from being shared; the
    // implementation then gets the text with empty bytes.
    if (imageData.empty() && text.empty()) {
        return;
    }
    Instance().ShowDialogImpl(text, imageData, options, std::move(callback));
}

void Sharing::ShowDialog(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                         SharingResultDelegate callback) {
    if (text.empty() && filePath.empty()) {
        return;
    }
    Instance().ShowDialogImpl(text, filePath, options, std::move(callback));
}

bool Sharing::HasPermissionToGallery() { return Instance().HasPermissionToGalleryImpl(); }

void Sharing::RequestPermissionToGallery(GalleryPermissionDelegate callback) {
    Instance().RequestPermissionToGalleryImpl(std::move(callback));
}

std::shared_ptr<ISharingAsset> Sharing::CreateSharingImage(const platform::Texture* texture, const std::string& album) {
    Bytes imageData = TextureToPng(texture);
    return Instance().CreateSharingImageImpl(std::move(imageData), album);
}

std::shared_ptr<ISharingAsset> Sharing::CreateSharingVideo(const std::string& path, const std::string& album) {
    return Instance().CreateSharingVideoImpl(path, album);
}

Sharing::Bytes Sharing::TextureToPng(const platform::Texture* texture) {
    if (texture == nullptr) {
        return {};
    }
    // Pixels() is read inside the try too, so a std::exception from it is logged and answered with
    // no bytes, just like one from the encoder.
    try {
        return platform::EncodePng(texture->Pixels());
    } catch (const std::exception& error) {
        platform::Log::Exception(error);
        return {};
    }
}

}  // namespace Ostra
