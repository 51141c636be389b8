/*
 * Wraps a single pool in a scene component. Init builds the pool from the setup, ties its events
 * to the virtual hooks and fills it; taking, releasing and clearing then go straight to the pool.
 * The pool pointer doubles as the initialized flag, so a second Init does nothing.
 */
#pragma once

#include "framework/core/pools/AssetPool.hpp"
#include "platform/engine/Component.hpp"

#include <memory>

namespace Ostra::Collections::Pools {

// A scene component owning one AssetPool, set up from its fields when it is created (with
// `initOnCreate`) or by Init. The hooks are for derived controllers. Using the pool before
// Init is an InvalidOperationError.
template <class T>
class AssetPoolController : public platform::Component {
public:
    // What the scene sets.
    struct Setup {
        std::shared_ptr<const platform::SceneAsset> itemAsset;
        platform::SceneObject* itemsContainer = nullptr;
        int initialCapacity = 1;
        // With 1 and 1, the first take uses the item Init made and a second take makes one more.
        // With 0 here, a take from an empty pool throws.
        int additionalCapacity = 1;
        bool changeActive = true;
        bool changeLayer = true;
        bool initOnCreate = true;
    };

    AssetPoolController() = default;
    explicit AssetPoolController(Setup setup) : _setup(std::move(setup)) {}

    bool Initialized() const { return _itemsPool != nullptr; }

    void Init() {
        if (Initialized()) {
            return;
        }
        _itemsPool = std::make_unique<AssetPool<T>>(_setup.itemAsset, _setup.itemsContainer, _setup.changeActive,
                                                    _setup.changeLayer, _setup.additionalCapacity);
        // The hooks are attached before the first fill, otherwise the initial items would never
        // reach onCreate. With changeActive, onAfterTake and onBeforeRelease see the item shown,
        // onCreate and onAfterRelease see it hidden.
        _itemsPool->OnCreate.Add([this](T* item) { onCreate(item); });
        _itemsPool->OnAfterTake.Add([this](T* item) { onAfterTake(item); });
        _itemsPool->OnBeforeRelease.Add([this](T* item) { onBeforeRelease(item); });
        _itemsPool->OnAfterRelease.Add([this](T* item) { onAfterRelease(item); });
        _itemsPool->IncreaseCapacity(_setup.initialCapacity);
        onInit();
    }

    void IncreaseCapacity(int size) { Pool().IncreaseCapacity(size); }
    T* TakeItem() { return Pool().TakeItem(); }
    void ReleaseItem(T* item) { Pool().ReleaseItem(item); }
    // Empties the pool; the controller stays initialized.
    void Clear() { Pool().Clear(); }
    // Counts only items waiting in the pool, not taken ones, and answers 0 before Init instead of
    // throwing.
    std::size_t PooledCount() const { return _itemsPool ? _itemsPool->Count() : 0; }

protected:
    void Awake() override {
        if (_setup.initOnCreate) {
            Init();
        }
    }

    virtual void onInit() {}
    virtual void onCreate(T* item) { (void)item; }
    virtual void onAfterTake(T* item) { (void)item; }
    virtual void onBeforeRelease(T* item) { (void)item; }
    virtual void onAfterRelease(T* item) { (void)item; }

private:
    AssetPool<T>& Pool() {
        if (!_itemsPool) {
            throw platform::InvalidOperationError("AssetPoolController: the pool is used before Init");
        }
        return *_itemsPool;
    }

    Setup _setup;
    std::unique_ptr<AssetPool<T>> _itemsPool;
};

}  // namespace Ostra::Collections::Pools
