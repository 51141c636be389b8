#pragma once

#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"

#include <string>

namespace Ostra::Helpers {

// Copies of scene assets placed under a parent. Scene assets are the only thing the engine
// copies, so every form here starts from one.
struct SceneAssetHelper {
    // Makes `object` a child of `parent` keeping its world orientation; with setLayer it
    // takes the parent's layer (its children keep theirs); then local scale 1 and local
    // position 0. A null parent makes it a root and leaves the layer.
    static void AppendTo(platform::SceneObject* parent, platform::SceneObject& object, bool setLayer = true);

    // A copy of the asset appended to `parent`; null for a null asset.
    static platform::SceneObject* Instantiate(const platform::SceneAsset* asset, platform::SceneObject* parent,
                                              bool setLayer = true);

    // The same, answering the copy's T (null when it has none).
    template <class T>
    static T* Instantiate(const platform::SceneAsset* asset, platform::SceneObject* parent, bool setLayer = true) {
        platform::SceneObject* copy = Instantiate(asset, parent, setLayer);
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }

    // The scene asset at the resource path, copied as above; null when there is none.
    template <class T>
    static T* LoadSceneAsset(const std::string& path, platform::SceneObject* parent, bool setLayer = true) {
        return Instantiate<T>(Load(path).get(), parent, setLayer);
    }

private:
    static std::shared_ptr<platform::SceneAsset> Load(const std::string& path);
};

}  // namespace Ostra::Helpers
