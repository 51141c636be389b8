#pragma once

#include "framework/core/SceneAssetHelper.hpp"
#include "framework/core/pools/Pool.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Ostra::Collections::Pools {

// A pool of copies of one template, a scene asset whose copy carries a T: each copy is made a
// child of the container (taking its layer when `changeLayer`), named after the template
// with the number of copies made before it (Coin_0, Coin_1, ...), and, with `changeActive`,
// hidden while pooled and shown while taken.
template <class T>
class AssetPool : public Pool<T*> {
public:
    AssetPool(std::shared_ptr<const platform::SceneAsset> itemAsset, platform::SceneObject* container, bool changeActive,
              bool changeLayer, int additionalCapacity)
        : Pool<T*>(additionalCapacity),
          _itemAsset(std::move(itemAsset)),
          _container(container),
          _changeLayer(changeLayer),
          _changeActive(changeActive) {}

    int InstancesCount() const { return _instancesCount; }

protected:
    std::optional<T*> createItem() override {
        platform::SceneObject* copy =
            _itemAsset ? Helpers::SceneAssetHelper::Instantiate(_itemAsset.get(), _container.Get(), _changeLayer)
                       : nullptr;
        T* item = copy != nullptr ? copy->GetComponent<T>() : nullptr;
        if (item == nullptr) {
            if (copy != nullptr) {
                platform::DestroyImmediate(copy);
            }
            platform::Log::Error("AssetPool.createItem<" + PoolTypeName<T>() + ">() - could not create item");
            return std::nullopt;
        }
        if (_changeActive) {
            copy->SetActive(false);
        }
        copy->SetName(_itemAsset->Name() + "_" + std::to_string(_instancesCount));
        ++_instancesCount;
        return item;
    }

    void destroyItem(T* item) override { platform::Destroy(&item->Object()); }

    void onAfterTake(T* item) override {
        if (_changeActive) {
            item->Object().SetActive(true);
        }
        Pool<T*>::onAfterTake(item);
    }

    void onBeforeRelease(T* item) override {
        Pool<T*>::onBeforeRelease(item);
        if (_changeActive) {
            item->Object().SetActive(false);
        }
    }

private:
    const std::shared_ptr<const platform::SceneAsset> _itemAsset;
    const platform::WeakHandle<platform::SceneObject> _container;
    bool _changeLayer;
    bool _changeActive;
    int _instancesCount = 0;
};

}  // namespace Ostra::Collections::Pools
