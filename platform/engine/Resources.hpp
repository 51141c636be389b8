#pragma once

#include "platform/engine/SceneAsset.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

// Assets by resource path ("Prefabs/RootCamera", "Atlases/Gameplay/Gameplay",
// "AppProfile", "petitiondb"). Load<T> answers, in this order: an asset of type T
// registered in code under the path; one loaded before (the cache); else the first loader
// of T, in registration order, that answers one. Whatever a loader answers is cached until
// UnloadUnusedAssets. A missing asset answers null and never throws: a loader that throws
// is logged and counts as answering none.
//
// Built in: a loader of BytesAsset reading the file at the path under the asset root,
// either with the exact name or, as resource paths carry no extension, the first file (by
// name) in that folder whose name is the path's last part plus an extension.
class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    Resources();

    const std::string& AssetRoot() const { return _assetRoot; }
    void SetAssetRoot(std::string directory) { _assetRoot = std::move(directory); }

    template <class T>
    void RegisterLoader(Loader<T> loader) {
        _loaders[typeid(T)].push_back(
            [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<void> {
                return loader(path);
            });
    }

    // A data asset made in code; it stays registered for the run.
    template <class T>
    void Register(const std::string& path, std::shared_ptr<T> asset) {
        _registered[{typeid(T), path}] = std::move(asset);
    }

    // Registers a scene asset under `path`, named after the path's last part.
    void RegisterSceneAsset(const std::string& path, SceneAsset::Factory factory);

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    // Drops cached assets nobody else holds any more.
    void UnloadUnusedAssets();

    // The bytes of the asset file for a resource path, found as described above.
    std::optional<std::vector<std::uint8_t>> ReadAssetFile(const std::string& path) const;
    // That file, or none.
    std::optional<std::string> FindAssetFile(const std::string& path) const;
    // The first `limit` bytes of a file (all of it by default); none, with an error logged,
    // when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& file, std::size_t limit = SIZE_MAX);

private:
    using Key = std::pair<std::type_index, std::string>;
    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string&)>;

    std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);

    std::string _assetRoot;
    std::map<std::type_index, std::vector<ErasedLoader>> _loaders;
    std::map<Key, std::shared_ptr<void>> _registered;
    std::map<Key, std::shared_ptr<void>> _cache;
};

}  // namespace platform
