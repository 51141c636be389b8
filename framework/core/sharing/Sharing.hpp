#pragma once

#include "framework/core/native/NativeService.hpp"
#include "framework/core/sharing/ISharingAsset.hpp"
#include "framework/core/sharing/sharing_types.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

namespace Ostra {

class Sharing_Android;

// The operating system's share sheet for a text with a picture or a file, and sharing
// assets (ISharingAsset) that save pictures and videos to the gallery or hand them to
// Instagram. Callbacks run on the main thread; every operation passes the framework's start
// guard (NativeService) on first use. The result screen and the achievement dialogs share a
// screenshot with a text through ShowDialog.
class Sharing : public NativeService<Sharing, Sharing_Android> {
public:
    using Bytes = std::vector<std::uint8_t>;

    static bool Supported();
    // The texture as PNG; with no bytes (no texture, or it could not be encoded) and no
    // text nothing happens and the callback is never called.
    static void ShowDialog(const std::string& text, const platform::Texture* texture, ShareDialogOptions options,
                           SharingResultDelegate callback);
    // Nothing happens when both the text and the path are empty.
    static void ShowDialog(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                           SharingResultDelegate callback);
    static bool HasPermissionToGallery();
    static void RequestPermissionToGallery(GalleryPermissionDelegate callback);
    // The bytes may be empty (no texture, or it could not be encoded).
    static std::shared_ptr<ISharingAsset> CreateSharingImage(const platform::Texture* texture, const std::string& album);
    static std::shared_ptr<ISharingAsset> CreateSharingVideo(const std::string& path, const std::string& album);

protected:
    virtual bool SupportedImpl() = 0;
    // No image bytes: an empty vector.
    virtual void ShowDialogImpl(const std::string& text, const Bytes& imageData, ShareDialogOptions options,
                                SharingResultDelegate callback) = 0;
    virtual void ShowDialogImpl(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                                SharingResultDelegate callback) = 0;
    virtual bool HasPermissionToGalleryImpl() = 0;
    virtual void RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) = 0;
    virtual std::shared_ptr<ISharingAsset> CreateSharingImageImpl(Bytes imageData, const std::string& album) = 0;
    virtual std::shared_ptr<ISharingAsset> CreateSharingVideoImpl(const std::string& path, const std::string& album) = 0;

    // The texture's PNG bytes through the engine's encoder; none for no texture, and none,
    // with the error logged as an exception, when it cannot be encoded.
    static Bytes TextureToPng(const platform::Texture* texture);
};

}  // namespace Ostra
