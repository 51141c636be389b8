/*
 * Finds assets by type and path, first among those registered in code, then in the cache, then
 * through the loaders. The constructor installs the loader for raw bytes, which goes through
 * ReadAssetFile to FindAssetFile for the name and ReadFile for the contents. Registered assets and
 * loaded ones live in separate maps, so unloading touches only the latter.
 */
#include "platform/engine/Resources.hpp"

#include "platform/engine/BytesAsset.hpp"
#include "platform/io/Log.hpp"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

Resources::Resources() {
    // The loader captures this object, so it must stay at its address while the loader can run.
    // The asset root is read at each load and may therefore be set after construction.
    RegisterLoader<BytesAsset>([this](const std::string& path) -> std::shared_ptr<BytesAsset> {
        std::optional<std::vector<std::uint8_t>> bytes = ReadAssetFile(path);
        return bytes ? std::make_shared<BytesAsset>(std::move(*bytes)) : nullptr;
    });
}

void Resources::RegisterSceneAsset(const std::string& path, SceneAsset::Factory factory) {
    const std::size_t slash = path.rfind('/');
    // Scenes/Menu gives the name Menu; a path without a slash is used whole.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    Register(path, std::make_shared<SceneAsset>(std::move(name), std::move(factory)));
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    // The type is part of the key, so one path can hold assets of several types, and the cast in
    // Load gets back the type that was stored.
    const Key key{type, path};
    if (const auto it = _registered.find(key); it != _registered.end()) {
        return it->second;
    }
    if (const auto it = _cache.find(key); it != _cache.end()) {
        return it->second;
    }
    const auto loaders = _loaders.find(type);
    if (loaders == _loaders.end()) {
        return nullptr;
    }
    // Copied: a loader may register further loaders.
    const std::vector<ErasedLoader> candidates = loaders->second;
    for (const ErasedLoader& loader : candidates) {
        try {
            // An empty answer moves on to the next loader and is not cached, so a later Load of
            // the same path asks the loaders again.
            if (std::shared_ptr<void> asset = loader(path)) {
                _cache[key] = asset;
                return asset;
            }
        } catch (const std::exception& error) {
            Log::Error("Resources: loading '" + path + "' failed");
            Log::Exception(error);
        } catch (...) {
            Log::Error("Resources: loading '" + path + "' failed with an exception of unknown type");
        }
    }
    return nullptr;
}

void Resources::UnloadUnusedAssets() {
    // A count of 1 means the cache holds the only reference. An asset held by another cached asset
    // survives this pass if it is visited before its holder goes.
    std::erase_if(_cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::optional<std::vector<std::uint8_t>> Resources::ReadFile(const std::string& file, std::size_t limit) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        Log::Error("Resources: cannot open '" + file + "'");
        return std::nullopt;
    }
    // In one read of the file's size: a byte at a time, a music clip of some megabytes took
    // a good part of the menu's start-up.
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(file, sizeError);
    std::vector<std::uint8_t> bytes;
    if (!sizeError) {
        bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
        stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The read may deliver fewer bytes than the reported size, so the buffer is cut to what
        // arrived.
        bytes.resize(static_cast<std::size_t>(stream.gcount()));
    }
    // Whatever the size did not tell (a file still growing, or one of unknown size).
    for (std::istreambuf_iterator<char> it(stream), end; bytes.size() < limit && it != end; ++it) {
        bytes.push_back(static_cast<std::uint8_t>(*it));
    }
    if (stream.bad()) {
        Log::Error("Resources: cannot read '" + file + "'");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Resources::ReadAssetFile(const std::string& path) const {
    const std::optional<std::string> file = FindAssetFile(path);
    return file ? ReadFile(*file) : std::nullopt;
}

std::optional<std::string> Resources::FindAssetFile(const std::string& path) const {
    if (_assetRoot.empty() || path.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path exact = fs::path(_assetRoot) / path;
    if (fs::is_regular_file(exact, error)) {
        return exact.string();
    }
    const fs::path folder = exact.parent_path();
    // The requested name is compared whole with each candidate's stem: logo finds logo.png but not
    // logo.old.png, whose stem is logo.old.
    const std::string stem = exact.filename().string();
    std::vector<fs::path> matches;
    // A missing folder sets the error at once, so the loop is skipped and the answer is none,
    // without a log entry.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& candidate = it->path();
        if (candidate.stem().string() == stem && candidate.has_extension() && it->is_regular_file(error)) {
            matches.push_back(candidate);
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    // Directory order is unspecified, so the smallest path is taken to get a repeatable choice:
    // logo.jpg wins over logo.png.
    return std::min_element(matches.begin(), matches.end())->string();
}

}  // namespace platform
