/*
 * Bridges the sharing service to static methods of one Java class. Dialog calls wrap the caller's
 * callback in a SharingResultDelegateProxy, which carries the answer back from Java. The create
 * methods only build image or video assets, and these make their own calls through Class and
 * ImageArgument when they are used.
 */
#include "framework/core/sharing/Sharing_Android.hpp"

#include "framework/core/profile/AppProfile.hpp"
#include "framework/core/sharing/SharingImageAsset.hpp"
#include "framework/core/sharing/SharingResultDelegateProxy.hpp"
#include "framework/core/sharing/SharingVideoAsset.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"

#include <array>
#include <utility>

namespace Ostra {

namespace {

constexpr const char* InstagramStoreIdentifier = "com.instagram.android";

// The path's extension with its period: ".mp4" of "clip.mp4"; empty when the file name has
// none.
std::string ExtensionOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A period before the last separator belongs to a folder name. In "my.dir/clip" the period is
    // at 2 and the slash at 6, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot);
}

}  // namespace

const platform::JavaClass& Sharing_Android::Class() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const platform::JavaClass shareDialog("org.ostra.foundation.dialogs.ShareDialog");
    return shareDialog;
}

std::string Sharing_Android::GetDataType(const std::string& path) {
    static constexpr std::array<std::pair<const char*, const char*>, 6> types{{
        {"txt", "text/plain"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"avi", "video/mp4"},
        {"mp4", "video/mp4"},
    }};
    const std::string extension = ExtensionOf(path);
    // This check must stay ahead of the compare below: comparing from position 1 throws
    // std::out_of_range on an empty string.
    if (!extension.empty()) {
        for (const auto& [name, type] : types) {
            if (extension.compare(1, std::string::npos, name) == 0) {
                return type;
            }
        }
    }
    platform::Log::Info("Failed to determine MIME type associated with '" + extension + "' file extension.");
    return "*/*";
}

platform::JavaValue Sharing_Android::ImageArgument(const Bytes& imageData) {
    return imageData.empty() ? platform::JavaValue() : platform::JavaValue(imageData);
}

void Sharing_Android::OpenInstagramStorePage() {
    const std::string url = AppProfile::Instance().GetApplicationPageUrl(AppUrlType::PlatformDefault, InstagramStoreIdentifier);
    platform::Engine::Get().Application().OpenURL(url);
}

void Sharing_Android::ShowDialogImpl(const std::string& text, const Bytes& imageData, ShareDialogOptions,
                                     SharingResultDelegate callback) {
    // The null takes the place where SharingImageAsset passes its caption; the arguments have to
    // keep this order to fit the Java method.
    Class().CallStatic("shareTextAndImageData", nullptr, text, ImageArgument(imageData),
                       std::make_shared<SharingResultDelegateProxy>(std::move(callback)));
}

void Sharing_Android::ShowDialogImpl(const std::string& text, const std::string& filePath, ShareDialogOptions,
                                     SharingResultDelegate callback) {
    Class().CallStatic("shareTextAndFileAtPath", nullptr, text, filePath, GetDataType(filePath),
                       std::make_shared<SharingResultDelegateProxy>(std::move(callback)));
}

bool Sharing_Android::HasPermissionToGalleryImpl() { return Class().CallStatic("checkPermissions").AsBool(); }

void Sharing_Android::RequestPermissionToGalleryImpl(GalleryPermissionDelegate callback) {
    platform::Log::Warning("TODO Ostra Sharing Android - RequestPermissionToGalleryImpl not implemented");
    if (callback) {
        callback(GalleryPermissionStatus::Denied);
    }
}

std::shared_ptr<ISharingAsset> Sharing_Android::CreateSharingImageImpl(Bytes imageData, const std::string& album) {
    // The caption and text start out empty here; the caller sets them on the asset before sharing.
    return std::make_shared<SharingImageAsset>(std::move(imageData), album);
}

std::shared_ptr<ISharingAsset> Sharing_Android::CreateSharingVideoImpl(const std::string& path, const std::string& album) {
    return std::make_shared<SharingVideoAsset>(path, album);
}

}  // namespace Ostra
