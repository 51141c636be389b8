#pragma once

#include "framework/core/pools/MultitypedAssetPoolController.hpp"

#include <typeindex>

namespace Ostra::Collections::Pools {

// Keyed by the items' run-time types: a caller asks for an item by its class.
template <class TItem>
class MultitypedSimpleAssetPoolController : public MultitypedAssetPoolController<TItem, std::type_index> {
    using Base = MultitypedAssetPoolController<TItem, std::type_index>;

public:
    using Base::Base;
    using Base::ReleaseItem;
    using Base::TakeItem;

    // Null unless the item is a TSlot.
    template <class TSlot>
    TSlot* TakeItem() {
        return dynamic_cast<TSlot*>(TakeItem(std::type_index(typeid(TSlot))));
    }

    template <class TSlot>
    void ReleaseItem(TSlot* slot) {
        ReleaseItem(std::type_index(typeid(*slot)), slot);
    }
};

}  // namespace Ostra::Collections::Pools
