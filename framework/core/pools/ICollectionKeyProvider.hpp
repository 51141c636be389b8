#pragma once

namespace Ostra::Collections {

// An item that names the key it is kept under in a keyed collection.
template <class TKey>
class ICollectionKeyProvider {
public:
    virtual ~ICollectionKeyProvider() = default;
    virtual TKey CollectionKey() const = 0;
};

}  // namespace Ostra::Collections
