#pragma once

#include "framework/core/DataAssetHelper.hpp"
#include "framework/core/IDataAssetPath.hpp"
#include "framework/core/type_name.hpp"

#include <concepts>
#include <memory>
#include <string>

namespace Ostra {

// A data asset that exists once per run, loaded through TPath ("<folder>/<name>") on first
// use and given Init(). A missing asset raises FileNotFoundError. Once the instance has
// been destroyed, Instance() logs and answers null. No lock: data assets are loaded on the
// main thread only.
template <class T, class TPath>
requires std::derived_from<TPath, IDataAssetPath> && std::default_initializable<TPath>
class DataAssetSingleton {
public:
    virtual ~DataAssetSingleton() = default;

    static T* Instance() {
        if (applicationIsQuitting) {
            platform::Log::Warning("Instance '" + std::string(ShortTypeName<T>()) +
                                   "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        if (!_instance) {
            const TPath path;
            const std::string folder = path.GetFolder();
            if (folder.empty()) {
                platform::Log::Error("path is null or empty");
            }
            const std::string name = path.GetObjectName();
            if (name.empty()) {
                platform::Log::Error("file name is null or empty");
            }
            _instance = Helpers::DataAssetHelper::LoadOrCreate<T>(folder, name);
            _instance->Init();
        }
        return _instance.get();
    }

    // The engine's destruction of the registered instance: from now on Instance() answers
    // null.
    static void DestroyInstance() {
        if (_instance) {
            _instance.reset();
            applicationIsQuitting = true;
        }
    }

    static void ResetSingleton() {
        _instance.reset();
        applicationIsQuitting = false;
    }

    virtual void Init() {}

private:
    static inline std::shared_ptr<T> _instance;
    static inline bool applicationIsQuitting = false;
};

}  // namespace Ostra
