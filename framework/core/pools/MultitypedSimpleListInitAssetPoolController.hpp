#pragma once

#include "framework/core/pools/ListFilledPools.hpp"
#include "framework/core/pools/MultitypedSimpleAssetPoolController.hpp"

#include <typeindex>

namespace Ostra::Collections::Pools {

struct RuntimeTypeOf {
    template <class TItem>
    std::type_index operator()(const TItem& item) const {
        return typeid(item);
    }
};

// The type-keyed controller with its templates from a list, each keyed by its item's run-time type.
template <class TItem>
class MultitypedSimpleListInitAssetPoolController
    : public ListFilledPools<MultitypedSimpleAssetPoolController<TItem>, TItem, std::type_index, RuntimeTypeOf> {
    using Filled = ListFilledPools<MultitypedSimpleAssetPoolController<TItem>, TItem, std::type_index, RuntimeTypeOf>;

public:
    using Filled::Filled;
};

}  // namespace Ostra::Collections::Pools
