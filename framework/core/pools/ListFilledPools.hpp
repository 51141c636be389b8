#pragma once

#include "framework/core/pools/MultitypedAssetPoolController.hpp"

#include <memory>
#include <vector>

namespace Ostra::Collections::Pools {

// The part the list-filled keyed controllers share: templates from a list set in the scene,
// each kept under the key its item names (KeyOf reads it from one probe copy of the
// template, made and destroyed when the map is built, since a scene asset is only a
// factory), and the same capacities for every key. The map is built once: later changes to
// the list are not seen, not even by ReInit.
template <class Base, class TItem, class TKey, class KeyOf>
class ListFilledPools : public Base {
public:
    struct ListSetup {
        typename Base::Setup base;
        std::vector<std::shared_ptr<const platform::SceneAsset>> assets;
        int defaultInitialCapacity = 1;
        int defaultAdditionalCapacity = 1;
    };

    explicit ListFilledPools(ListSetup setup)
        : Base(setup.base),
          _assets(std::move(setup.assets)),
          _defaultInitialCapacity(setup.defaultInitialCapacity),
          _defaultAdditionalCapacity(setup.defaultAdditionalCapacity) {}

protected:
    const PoolAssets<TKey>& getPoolsAssets() override {
        if (!_assetsDic) {
            _assetsDic = createAssetsDic(_assets);
        }
        return *_assetsDic;
    }
    int getPullInitialCapacity(const TKey& key) override {
        (void)key;
        return _defaultInitialCapacity;
    }
    int getPullAdditionalCapacity(const TKey& key) override {
        (void)key;
        return _defaultAdditionalCapacity;
    }

    // In list order; a missing entry or a repeated key is skipped with a warning, so the
    // first template of a key wins.
    static PoolAssets<TKey> createAssetsDic(const std::vector<std::shared_ptr<const platform::SceneAsset>>& list) {
        const std::string prefix = "Warning! SimpleMultitypedListInitPoolController<" + PoolTypeName<TItem>() +
                                   ">.createAssetsDic() - ";
        PoolAssets<TKey> dic;
        for (const std::shared_ptr<const platform::SceneAsset>& asset : list) {
            std::optional<TKey> key = asset ? ProbeKey(*asset) : std::nullopt;
            if (!key) {
                platform::Log::Warning(prefix + "NULL asset");
                continue;
            }
            const bool repeated =
                std::any_of(dic.begin(), dic.end(), [&key](const auto& entry) { return entry.first == *key; });
            if (repeated) {
                platform::Log::Warning(prefix + "dublicate asset with key '" + PoolText(*key));
                continue;
            }
            dic.emplace_back(*key, asset);
        }
        return dic;
    }

    std::vector<std::shared_ptr<const platform::SceneAsset>> _assets;
    int _defaultInitialCapacity;
    int _defaultAdditionalCapacity;

private:
    // The key of the template's item; none when its copy carries no TItem.
    static std::optional<TKey> ProbeKey(const platform::SceneAsset& asset) {
        platform::SceneObject& probe = asset.Instantiate(nullptr);
        std::optional<TKey> key;
        if (TItem* item = probe.GetComponent<TItem>()) {
            key = KeyOf{}(*item);
        }
        platform::DestroyImmediate(&probe);
        return key;
    }

    std::optional<PoolAssets<TKey>> _assetsDic;
};

}  // namespace Ostra::Collections::Pools
