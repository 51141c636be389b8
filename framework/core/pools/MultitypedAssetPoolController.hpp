/*
 * Hands out pooled scene items by key. Init asks the subclass for its templates and capacities and
 * makes a pool for each usable one through createPool, which binds the pool's events to the keyed
 * hooks. TakeItem and ReleaseItem look the pool up with Find and leave the work to it. ReInit
 * brings the set of pools in line with the current templates, and Clear returns to the state
 * before Init.
 */
#pragma once

#include "framework/core/pools/AssetPool.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Quaternion.hpp"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Ostra::Collections::Pools {

// Templates by key, in the order their pools are made.
template <class TKey>
using PoolAssets = std::vector<std::pair<TKey, std::shared_ptr<const platform::SceneAsset>>>;

// A scene component keeping one AssetPool per key, each copying its own template, that hands
// items out and takes them back by key. Subclasses give the templates and capacities. A
// request before Init, or for a key without a pool, is logged and answered with none or
// ignored; no pool is made on demand.
template <class TItem, class TKey>
class MultitypedAssetPoolController : public platform::Component {
public:
    struct Setup {
        platform::SceneObject* itemsContainer = nullptr;
        bool changeActive = true;
        bool changeLayer = true;
        bool initOnCreate = true;
    };

    MultitypedAssetPoolController() = default;
    explicit MultitypedAssetPoolController(Setup setup) : _setup(setup) {}

    bool Initialized() const { return _poolsDic.has_value(); }

    void Init() {
        if (Initialized()) {
            return;
        }
        const PoolAssets<TKey>& assets = getPoolsAssets();
        // An empty map leaves the controller uninitialized, so a later Init can try again.
        if (assets.empty()) {
            platform::Log::Error("Error! MultitypedAssetPoolController.Init() - pools assets dictionary is empty");
            return;
        }
        // Set before the loop, so Initialized() is already true when onCreate runs for the first
        // items. The pool being filled is added only after createPool returns, so Find on its key
        // still gives null inside that hook.
        _poolsDic.emplace();
        for (const auto& [key, asset] : assets) {
            if (asset) {
                _poolsDic->emplace_back(key, createPool(key, asset, getPullInitialCapacity(key),
                                                        getPullAdditionalCapacity(key)));
            } else {
                platform::Log::Error("Error! MultitypedAssetPoolController.Init() - NULL asset with key = " +
                                     PoolText(key));
            }
        }
        onInit();
    }

    // Pools whose key has no template any more are cleared and dropped (their taken items are
    // left alone); keys without a pool get one. A kept key keeps its pool.
    void ReInit() {
        if (!Initialized()) {
            platform::Log::Error("Error! MultitypedAssetPoolController.ReInit<" + Names() + ">() - pull is not initialized");
            return;
        }
        // Unlike in Init, an empty map is accepted: the pools are dropped and the controller stays
        // initialized with none.
        const PoolAssets<TKey>& assets = getPoolsAssets();
        const auto hasTemplate = [&assets](const TKey& key) {
            for (const auto& entry : assets) {
                if (entry.first == key) {
                    return true;
                }
            }
            return false;
        };
        std::erase_if(*_poolsDic, [&hasTemplate](auto& entry) {
            if (hasTemplate(entry.first)) {
                return false;
            }
            // Pooled items must be destroyed here, since the pool's destructor does not do it and
            // they would stay in the scene. Items taken from this pool can't be released here
            // afterwards, unless the key gets a pool again.
            entry.second->Clear();
            return true;
        });
        // With pools A and B and templates for B and C, A is gone by now, B is skipped and C gets
        // a pool. Only keys are compared, so B goes on copying the template it was made with.
        for (const auto& [key, asset] : assets) {
            if (Find(key) != nullptr) {
                continue;
            }
            if (asset) {
                _poolsDic->emplace_back(key, createPool(key, asset, getPullInitialCapacity(key),
                                                        getPullAdditionalCapacity(key)));
            } else {
                platform::Log::Error(
                    "Error! MultitypedAssetPoolController.ReInit() - invalid implimentation : NULL asset with key = " +
                    PoolText(key));
            }
        }
        onReInit();
    }

    TItem* TakeItem(const TKey& key) {
        if (!Initialized()) {
            platform::Log::Error("Error! MultitypedAssetPoolController.TakeItem<" + Names() + ">(" + PoolText(key) +
                                 ") - pull is not initialized");
            return nullptr;
        }
        AssetPool<TItem>* pool = Find(key);
        if (pool == nullptr) {
            platform::Log::Error("Error! MultitypedAssetPoolController.TakeItem<" + Names() + ">(" + PoolText(key) +
                                 ") - unsupported key");
            return nullptr;
        }
        // Null covers only the two cases above; a pool that is empty and can make nothing throws
        // InvalidOperationError.
        return pool->TakeItem();
    }

    // The key must be the one the item was taken under. The pool does not check where an item came
    // from, so a wrong key would hand it to that key's takers.
    void ReleaseItem(const TKey& key, TItem* item) {
        if (!Initialized()) {
            platform::Log::Error("Error! MultitypedAssetPoolController.ReleaseItem<" + Names() + ">(" + PoolText(key) +
                                 ") - pull is not initialized");
            return;
        }
        AssetPool<TItem>* pool = Find(key);
        if (pool == nullptr) {
            platform::Log::Error("Error! MultitypedAssetPoolController.ReleaseItem<" + Names() + ">(" + PoolText(key) +
                                 ") - unsupported key");
            return;
        }
        pool->ReleaseItem(item);
    }

    // Destroys every pooled item and drops the pools: the controller is uninitialized again.
    void Clear() {
        if (!Initialized()) {
            return;
        }
        // Runs while the pools and their items still exist. Taken items are not touched by what
        // follows.
        onBeforeClear();
        for (auto& entry : *_poolsDic) {
            entry.second->Clear();
        }
        _poolsDic.reset();
    }

    // The pool of a key, or null.
    AssetPool<TItem>* Find(const TKey& key) const {
        if (_poolsDic) {
            for (const auto& entry : *_poolsDic) {
                if (entry.first == key) {
                    return entry.second.get();
                }
            }
        }
        return nullptr;
    }

protected:
    void Awake() override {
        if (!Initialized() && _setup.initOnCreate) {
            Init();
        }
    }

    // Init and ReInit hold this reference while hooks run, so the map must stay alive and
    // unchanged until they finish.
    virtual const PoolAssets<TKey>& getPoolsAssets() = 0;
    virtual int getPullInitialCapacity(const TKey& key) = 0;
    virtual int getPullAdditionalCapacity(const TKey& key) = 0;
    virtual void onInit() {}
    virtual void onReInit() {}
    virtual void onBeforeClear() {}
    virtual void onCreate(const TKey& key, TItem* item) { (void)key, (void)item; }
    virtual void onAfterTake(const TKey& key, TItem* item) { (void)key, (void)item; }
    virtual void onBeforeRelease(const TKey& key, TItem* item) { (void)key, (void)item; }
    // Puts the item back under the container at the origin, unrotated.
    virtual void onAfterRelease(const TKey& key, TItem* item) {
        (void)key;
        // The taker may have moved the item elsewhere in the scene. This runs when the item is
        // already back on the stack, and an override that doesn't call it loses the reset.
        item->Object().SetParent(_setup.itemsContainer, true);
        item->Object().transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        item->Object().transform().SetLocalRotation(platform::Quaternion::Identity());
    }
    virtual void onBeforeDelete(const TKey& key, TItem* item) { (void)key, (void)item; }

    std::unique_ptr<AssetPool<TItem>> createPool(const TKey& key, std::shared_ptr<const platform::SceneAsset> asset,
                                                 int initialCapacity, int additionalCapacity) {
        auto pool = std::make_unique<AssetPool<TItem>>(std::move(asset), _setup.itemsContainer, _setup.changeActive,
                                                       _setup.changeLayer, additionalCapacity);
        // The key is captured by value because the handlers outlive the reference passed in. They
        // are attached before the fill below, so the initial items raise onCreate too.
        pool->OnCreate.Add([this, key](TItem* item) { onCreate(key, item); });
        pool->OnAfterTake.Add([this, key](TItem* item) { onAfterTake(key, item); });
        pool->OnBeforeRelease.Add([this, key](TItem* item) { onBeforeRelease(key, item); });
        pool->OnAfterRelease.Add([this, key](TItem* item) { onAfterRelease(key, item); });
        pool->OnBeforeDestroy.Add([this, key](TItem* item) { onBeforeDelete(key, item); });
        pool->IncreaseCapacity(initialCapacity);
        return pool;
    }

    static std::string Names() { return PoolTypeName<TItem>() + ", " + PoolTypeName<TKey>(); }

    Setup _setup;
    // No value means not initialized, while an empty vector means initialized without a pool.
    // Lookup is a linear scan that needs only == on keys.
    std::optional<std::vector<std::pair<TKey, std::unique_ptr<AssetPool<TItem>>>>> _poolsDic;
};

}  // namespace Ostra::Collections::Pools
