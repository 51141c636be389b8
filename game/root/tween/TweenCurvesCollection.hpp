#pragma once

#include "game/root/tween/TweenCurvesCollectionItem.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tween {

// The data asset "TweenCurvesCollection": tagged animation curves for EaseCurve, in asset
// order. Its source is JSON under the asset root:
//   {"items": [{"tag": "pop", "keys": [{"time": 0, "value": 0, "inTangent": 0,
//                                        "outTangent": 2}, ...]}]}
// (tangents default to 0). A source that cannot be read logs an error and gives the items
// read up to the fault's item, so a bad asset never stops the game.
class TweenCurvesCollection {
public:
    static constexpr const char* ResourcePath = "TweenCurvesCollection";

    // Loaded by resource path on first use, and again once the cached asset has been
    // unloaded; an empty collection when the engine has none (or no engine runs).
    static std::shared_ptr<TweenCurvesCollection> Instance();
    static std::shared_ptr<TweenCurvesCollection> FromJson(std::string_view text);

    int Count() const { return static_cast<int>(_items.size()); }
    // Null is ignored.
    void Add(std::shared_ptr<TweenCurvesCollectionItem> item);
    bool Remove(const TweenCurvesCollectionItem& item);
    void RemoveAt(int index);
    void Clear() { _items.clear(); }
    TweenCurvesCollectionItem& operator[](int index) const;
    // The first item whose tag is exactly `tag`, or null.
    std::shared_ptr<TweenCurvesCollectionItem> FindItem(std::string_view tag) const;

private:
    std::vector<std::shared_ptr<TweenCurvesCollectionItem>> _items;
};

}  // namespace Tween
