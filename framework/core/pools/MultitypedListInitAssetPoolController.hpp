/*
 * Joins the list-filled pools to items that carry their own key: the same CollectionKey() files a
 * template when the map is built and finds the pool on release.
 */
#pragma once

#include "framework/core/pools/ICollectionKeyProvider.hpp"
#include "framework/core/pools/ListFilledPools.hpp"

namespace Ostra::Collections::Pools {

struct CollectionKeyOf {
    template <class TItem>
    auto operator()(const TItem& item) const {
        return item.CollectionKey();
    }
};

// Templates from a list, each item naming its key through ICollectionKeyProvider<TKey>.
template <class TItem, class TKey>
class MultitypedListInitAssetPoolController
    : public ListFilledPools<MultitypedAssetPoolController<TItem, TKey>, TItem, TKey, CollectionKeyOf> {
    static_assert(std::is_base_of_v<ICollectionKeyProvider<TKey>, TItem>);
    using Filled = ListFilledPools<MultitypedAssetPoolController<TItem, TKey>, TItem, TKey, CollectionKeyOf>;

public:
    using Filled::Filled;
    using Filled::ReleaseItem;

    // The key is read at release, so it must still equal the one the item was taken under; the
    // item must not be null.
    void ReleaseItem(TItem* item) { ReleaseItem(item->CollectionKey(), item); }
};

}  // namespace Ostra::Collections::Pools
