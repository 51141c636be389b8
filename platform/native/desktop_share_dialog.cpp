/*
 * Carries out share and gallery requests by writing files into the engine's persistent data folder
 * and reporting the outcome through the main-thread queue. The file work runs at once on the
 * calling thread inside Attempt, which turns a standard exception into an empty path. That path
 * decides the rest: the answer lambda posts onComplete with Ok or Failed, and Notify posts a
 * message for the player when there is a path. The Instagram and permission methods touch no files
 * and return fixed values.
 */
#include "platform/native/desktop_service_classes.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/paths.hpp"
#include "platform/native/JavaProxy.hpp"
#include "platform/native/desktop_notice.hpp"

#include <cstdint>
#include <exception>
#include <optional>

namespace platform {

namespace {

// The result codes of the framework's sharing service.
constexpr std::int32_t ResultOk = 1;
constexpr std::int32_t ResultFailed = 3;

constexpr const char* SharedFolder = "Shared";
// The notices' words before the saved file's path (the desktop's own, in English).
constexpr const char* SharedNotice = "Shared: there is no share sheet here, so it was saved to\n";
constexpr const char* GalleryNotice = "Saved to the gallery:\n";
constexpr const char* GalleryFolder = "Gallery";

// ".mp4" of "/a/clip.mp4"; empty when the file name has none.
std::string ExtensionOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.b/clip" has its dot at 2 and its slash
    // at 4, so it has no extension. "/a/clip.tar.gz" gives ".gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot);
}

// The first "<stem>-<n><extension>" in the folder (made when missing) for which no file of
// any of the extensions exists, without the extension.
std::string FreeName(FileSystem& files, const std::string& folder, const std::string& stem,
                     std::initializer_list<std::string> extensions) {
    files.CreateDirectory(folder);
    // Counts from 1 and takes the first gap: with share-1 and share-3 present the result ends in
    // "share-2". Each call probes from the start again, so a folder with many files costs as many
    // lookups.
    for (int n = 1;; ++n) {
        const std::string base = JoinPath(folder, stem + "-" + std::to_string(n));
        bool taken = false;
        for (const std::string& extension : extensions) {
            // One existing file is enough to reject the number, so all the extensions passed in
            // are free under the returned base.
            taken = taken || files.Exists(base + extension);
        }
        if (!taken) {
            return base;
        }
    }
}

// A view of the text's own bytes, not a copy: the string must outlive the span and stay unchanged
// meanwhile.
std::span<const std::uint8_t> TextBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes the shared picture (or the copy of the file) and the text file; the picture's (the
// copy's) path, else the text file's. Raises what the file system raises.
std::string WriteShare(const std::string& caption, const std::string& text, const JavaValue::Bytes* image,
                const std::string* sourcePath) {
    Engine& engine = Engine::Get();
    FileSystem& files = engine.Files();
    const std::string folder = JoinPath(engine.Application().PersistentDataPath(), SharedFolder);
    // A picture takes precedence over a source path. With neither, the extension is empty and just
    // the text file is written.
    const std::string extension = image != nullptr ? ".png" : sourcePath != nullptr ? ExtensionOf(*sourcePath) : "";
    const std::string base = FreeName(files, folder, "share", {".txt", extension});
    // Done before the text file, so a picture or source that cannot be written or copied raises
    // before any text is stored.
    if (image != nullptr) {
        files.WriteAll(base + extension, *image);
    } else if (sourcePath != nullptr) {
        files.Copy(*sourcePath, base + extension);
    }
    // Caption "Hi" and text "Look" give two lines; without a caption the text stands alone, with
    // no empty first line.
    const std::string body = caption.empty() ? text : caption + "\n" + text;
    files.WriteAll(base + ".txt", TextBytes(body));
    Log::Info("Shared to " + base + ".txt");
    return image != nullptr || sourcePath != nullptr ? base + extension : base + ".txt";
}

// The saved file's path.
std::string WriteToGallery(const std::string& album, const std::string& stem, const JavaValue::Bytes* image,
                           const std::string* sourcePath) {
    Engine& engine = Engine::Get();
    FileSystem& files = engine.Files();
    // The album comes from the caller, so it is reduced to a single folder name before it becomes
    // part of a path.
    const std::string folder =
        JoinPath(JoinPath(engine.Application().PersistentDataPath(), GalleryFolder), SafeFolderName(album));
    // Exactly one of image and sourcePath is expected: the path is dereferenced without a test
    // when there is no image.
    const std::string extension = image != nullptr ? ".png" : ExtensionOf(*sourcePath);
    // FreeName returns the path without its extension, so it is added again here. With image-1.png
    // in the album, the next picture becomes image-2.png.
    const std::string path = FreeName(files, folder, stem, {extension}) + extension;
    if (image != nullptr) {
        files.WriteAll(path, *image);
    } else {
        files.Copy(*sourcePath, path);
    }
    Log::Info("Saved to the gallery: " + path);
    return path;
}

// Runs the work and returns its path, or nothing when it raised a std::exception, which is logged.
// `what` completes the sentence "cannot ...". Callers thus always reach the code that answers the
// callback after a file error.
template <class Work>
std::optional<std::string> Attempt(const char* what, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        Log::Error(std::string("Desktop share dialog: cannot ") + what);
        Log::Exception(error);
        return std::nullopt;
    }
}

// The player hears where the file went, after the answer, on the main thread.
void Notify(MainThreadQueue& mainThread, const char* what, const std::optional<std::string>& path) {
    // The text is put together now and owned by the posted work, so the caller's path may be gone
    // by the time of the drain. A failed attempt posts no notice.
    if (path) {
        mainThread.Post([text = what + *path] { ShowDesktopNotice(text); });
    }
}

}  // namespace

// Replaces byte by byte, so "../My Pics" becomes "___My Pics" and cannot lead out of its parent
// folder. Trimming comes last: " a/b " becomes "a_b", while an empty or all-space name becomes
// "Album". A name of dots alone is not empty afterwards: "..." gives "___".
std::string SafeFolderName(const std::string& name) {
    std::string safe;
    for (const char c : name) {
        // Bytes from 0x80 up are the parts of multi-byte UTF-8 characters; keeping all of them
        // leaves such characters whole.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == ' ' || c == '-' || c == '_';
        safe += kept ? c : '_';
    }
    const std::size_t first = safe.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "Album";
    }
    // Both ends are inclusive, hence the + 1: in " ab " the first kept index is 1 and the last is
    // 2, a length of 2. The search for the last cannot fail, because a non-space was found above.
    return safe.substr(first, safe.find_last_not_of(' ') - first + 1);
}

JavaClassDefinition DesktopShareDialogClass(const std::shared_ptr<MainThreadQueue>& mainThread) {
    // Answers onComplete(result) or onComplete(result, uri) later, on the main thread.
    auto answer = [mainThread](const JavaValue& callback, std::vector<JavaValue> values) {
        // AsProxy raises on a null value, so a caller that passed no callback is dealt with first;
        // its files are still written.
        if (callback.IsNull()) {
            return;
        }
        // The proxy and the values are owned by the posted work, which keeps them valid after the
        // Java call has returned.
        mainThread->Post([proxy = callback.AsProxy(), values = std::move(values)] {
            proxy->Invoke("onComplete", values);
        });
    };
    auto resultOf = [](bool written) { return JavaValue(written ? ResultOk : ResultFailed); };

    JavaClassDefinition share("org.ostra.foundation.dialogs.ShareDialog");
    share
        .Method("shareTextAndImageData",
                [mainThread, answer, resultOf](const std::vector<JavaValue>& arguments) {
                    // A null picture is allowed and turns the request into a text-only share. The
                    // reference stays valid because the arguments outlive the call.
                    const JavaValue& image = arguments.at(2);
                    const std::optional<std::string> path = Attempt("share", [&] {
                        return WriteShare(StringOrEmpty(arguments.at(0)), StringOrEmpty(arguments.at(1)),
                                          image.IsNull() ? nullptr : &image.AsBytes(), nullptr);
                    });
                    // Posted before the notice; the queue keeps posting order, so the game
                    // receives its result before the player's message appears.
                    answer(arguments.at(3), {resultOf(path.has_value())});
                    Notify(*mainThread, SharedNotice, path);
                    return JavaValue();
                })
        .Method("shareTextAndFileAtPath",
                [mainThread, answer, resultOf](const std::vector<JavaValue>& arguments) {
                    // A null or empty path both count as no file, and only the text is shared
                    // then.
                    const std::string source = StringOrEmpty(arguments.at(2));
                    const std::optional<std::string> path = Attempt("share", [&] {
                        return WriteShare(StringOrEmpty(arguments.at(0)), StringOrEmpty(arguments.at(1)), nullptr,
                                          source.empty() ? nullptr : &source);
                    });
                    // The callback is the fifth argument here; the type at index 3 is not read.
                    answer(arguments.at(4), {resultOf(path.has_value())});
                    Notify(*mainThread, SharedNotice, path);
                    return JavaValue();
                })
        .Method("saveImageDataToGallery",
                [mainThread, answer, resultOf](const std::vector<JavaValue>& arguments) {
                    // The picture is passed as the address of the argument's own bytes, so nothing
                    // is copied before the write.
                    const std::optional<std::string> path = Attempt("save to the gallery", [&] {
                        return WriteToGallery(StringOrEmpty(arguments.at(1)), "image", &arguments.at(0).AsBytes(),
                                              nullptr);
                    });
                    // The callback gets two values in either case: the result and a file address,
                    // which is null on failure. The output path at index 2 is not read; the file
                    // goes where WriteToGallery puts it.
                    answer(arguments.at(3), {resultOf(path.has_value()),
                                             path ? JavaValue("file://" + *path) : JavaValue()});
                    Notify(*mainThread, GalleryNotice, path);
                    return JavaValue();
                })
        .Method("saveVideoFileToGallery",
                [mainThread, answer, resultOf](const std::vector<JavaValue>& arguments) {
                    // Held in a local because WriteToGallery takes a pointer to it, and the lambda
                    // below runs before this call returns.
                    const std::string source = StringOrEmpty(arguments.at(0));
                    const std::optional<std::string> path = Attempt("save to the gallery", [&] {
                        return WriteToGallery(StringOrEmpty(arguments.at(1)), "video", nullptr, &source);
                    });
                    answer(arguments.at(2), {resultOf(path.has_value()),
                                             path ? JavaValue("file://" + *path) : JavaValue()});
                    Notify(*mainThread, GalleryNotice, path);
                    return JavaValue();
                })
        .Method("shareImageDataToInstagram", [](const std::vector<JavaValue>&) { return JavaValue(false); })
        .Method("shareVideoFileToInstagram", [](const std::vector<JavaValue>&) { return JavaValue(false); })
        .Method("checkPermissions", [](const std::vector<JavaValue>&) { return JavaValue(true); });
    return share;
}

}  // namespace platform
