#pragma once

#include "framework/core/sharing/Sharing.hpp"
#include "platform/native/JavaClass.hpp"

#include <string>

namespace Ostra {

// Sharing through "org.ostra.foundation.dialogs.ShareDialog". The share sheet gets no
// caption and ignores the options; a file's content type comes from its extension
// (GetDataType). The gallery permission request is not built on Android: it warns and
// answers Denied.
class Sharing_Android : public Sharing {
public:
    // The Java class of every Android sharing call, the assets' included.
    static const platform::JavaClass& Class();

    // The content type of a file by its extension, compared exactly: "txt" text/plain,
    // "png" image/png, "jpg" and "jpeg" image/jpeg, "avi" and "mp4" video/mp4. Anything
    // else logs "Failed to determine MIME type associated with '<.ext>' file extension."
    // (the extension with its period, empty for none) and gives "*/*".
    static std::string GetDataType(const std::string& path);
    // Instagram's page in the store, through the engine's link opener.
    static void OpenInstagramStorePage();
    // PNG bytes as a Java byte[]; no bytes as null.
    static platform::JavaValue ImageArgument(const Bytes& imageData);

    bool SupportedImpl() override { return true; }
    void ShowDialogImpl(const std::string& text, const Bytes& imageData, ShareDialogOptions options,
                        SharingResultDelegate callback) override;
    void ShowDialogImpl(const std::string& text, const std::string& filePath, ShareDialogOptions options,
                        SharingResultDelegate callback) override;
    bool HasPermissionToGalleryImpl() override;
    void RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) override;
    std::shared_ptr<ISharingAsset> CreateSharingImageImpl(Bytes imageData, const std::string& album) override;
    std::shared_ptr<ISharingAsset> CreateSharingVideoImpl(const std::string& path, const std::string& album) override;
};

}  // namespace Ostra
