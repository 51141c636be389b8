/*
 * Loads tagged animation curves and looks them up. Instance tries its cache, then a collection
 * held by the engine's resources, then the raw JSON asset, which it parses and registers; failing
 * these it logs an error and returns an empty collection. The cache is weak, so it never keeps a
 * collection alive by itself.
 */
#include "game/root/tween/TweenCurvesCollection.hpp"

#include "platform/engine/BytesAsset.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Tween {

namespace {

// A function-local static is built on first use, so callers do not depend on the order in which
// static objects are initialised.
std::weak_ptr<TweenCurvesCollection>& Cached() {
    static std::weak_ptr<TweenCurvesCollection> cached;
    return cached;
}

// A missing field gives 0, but one that is present and not a number throws, which FromJson
// catches.
float Number(const nlohmann::json& key, const char* name) {
    const auto it = key.find(name);
    return it != key.end() ? it->get<float>() : 0.0f;
}

}  // namespace

std::shared_ptr<TweenCurvesCollection> TweenCurvesCollection::Instance() {
    if (auto cached = Cached().lock()) {
        return cached;
    }
    std::shared_ptr<TweenCurvesCollection> loaded;
    if (platform::Engine* engine = platform::Engine::Current()) {
        platform::Resources& resources = engine->Resources();
        loaded = resources.Load<TweenCurvesCollection>(ResourcePath);
        if (!loaded) {
            if (const auto source = resources.Load<platform::BytesAsset>(ResourcePath)) {
                loaded = FromJson(source->Text());
                // Registered under the same path that the first Load asks for, in the same type.
                resources.Register<TweenCurvesCollection>(ResourcePath, loaded);
            }
        }
    }
    if (!loaded) {
        platform::Log::Error("TweenCurvesCollection: the asset \"TweenCurvesCollection\" is missing");
        loaded = std::make_shared<TweenCurvesCollection>();
    }
    // The empty fallback is cached too, but only its callers own it; once they let go, the next
    // call tries to load and may log again.
    Cached() = loaded;
    return loaded;
}

std::shared_ptr<TweenCurvesCollection> TweenCurvesCollection::FromJson(std::string_view text) {
    auto collection = std::make_shared<TweenCurvesCollection>();
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        for (const nlohmann::json& item : root.at("items")) {
            std::vector<platform::Keyframe> keys;
            for (const nlohmann::json& key : item.at("keys")) {
                keys.push_back({Number(key, "time"), Number(key, "value"), Number(key, "inTangent"),
                                Number(key, "outTangent")});
            }
            // An item is added only after its tag and keys have been read, so a fault in the third
            // item leaves the first two whole and nothing of the third.
            collection->Add(std::make_shared<TweenCurvesCollectionItem>(
                item.at("tag").get<std::string>(), std::make_shared<platform::AnimationCurve>(std::move(keys))));
        }
    } catch (const nlohmann::json::exception& error) {
        platform::Log::Error(std::string("TweenCurvesCollection: unreadable source: ") + error.what());
    }
    return collection;
}

void TweenCurvesCollection::Add(std::shared_ptr<TweenCurvesCollectionItem> item) {
    if (item) {
        _items.push_back(std::move(item));
    }
}

// Compares addresses, not tags: a different item with the same tag is not removed. Other holders
// of the shared pointer keep the item.
bool TweenCurvesCollection::Remove(const TweenCurvesCollectionItem& item) {
    const auto it = std::find_if(_items.begin(), _items.end(), [&item](const auto& own) { return own.get() == &item; });
    if (it == _items.end()) {
        return false;
    }
    _items.erase(it);
    return true;
}

void TweenCurvesCollection::RemoveAt(int index) {
    // With 3 items, 0 to 2 are accepted; the check comes first because erasing outside the vector
    // is undefined.
    if (index < 0 || index >= Count()) {
        throw platform::ArgumentOutOfRangeError("index");
    }
    _items.erase(_items.begin() + index);
}

TweenCurvesCollectionItem& TweenCurvesCollection::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw platform::ArgumentOutOfRangeError("index");
    }
    // The reference does not share ownership, so it is good only while the collection or another
    // holder keeps the item.
    return *_items[static_cast<std::size_t>(index)];
}

std::shared_ptr<TweenCurvesCollectionItem> TweenCurvesCollection::FindItem(std::string_view tag) const {
    // Items can be dereferenced without a check because Add drops nulls. With duplicate tags the
    // one added first wins.
    const auto it = std::find_if(_items.begin(), _items.end(), [tag](const auto& item) { return item->Tag == tag; });
    return it != _items.end() ? *it : nullptr;
}

}  // namespace Tween
