#pragma once

#include "framework/core/type_name.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <memory>
#include <string>

namespace Ostra::Helpers {

// Data assets by folder and name.
struct DataAssetHelper {
    // The data asset T at "<folder>/<fileName>". It never creates one: a missing asset
    // raises FileNotFoundError "<T> not found at <path>".
    template <class T>
    static std::shared_ptr<T> LoadOrCreate(const std::string& folder, const std::string& fileName) {
        const std::string path = folder + "/" + fileName;
        std::shared_ptr<T> asset = platform::Engine::Get().Resources().Load<T>(path);
        const std::string name(ShortTypeName<T>());
        if (!asset) {
            throw platform::FileNotFoundError(name + " not found at " + path);
        }
        platform::Log::Info("An instance of " + name + " was loaded.");
        return asset;
    }
};

}  // namespace Ostra::Helpers
