/*
 * Keeps a map from a device's own touch keys to the ids the touch manager hands out. A begin
 * stores the id, moves look it up, and a lift or cancel removes it. Reports for a key with no
 * entry are dropped.
 */
#include "platform/gestures/InputSource.hpp"

#include "platform/gestures/TouchManager.hpp"

namespace platform {

void InputSource::Begin(std::int64_t key, Vector2 position) {
    TouchManager* manager = TouchManager::Current();
    if (!IsActiveAndEnabled() || manager == nullptr) {
        return;
    }
    Cancel(key);
    _touches[key] = manager->BeginTouch(*this, position);
}

void InputSource::Move(std::int64_t key, Vector2 position) {
    TouchManager* manager = TouchManager::Current();
    const auto found = _touches.find(key);
    if (IsActiveAndEnabled() && manager != nullptr && found != _touches.end()) {
        manager->MoveTouch(found->second, position);
    }
}

void InputSource::End(std::int64_t key, Vector2 position) {
    const auto found = _touches.find(key);
    if (found == _touches.end()) {
        return;
    }
    // The entry goes before the manager is told, so code run by that call already finds the key
    // up. It goes even when the lift is not passed on.
    const int id = found->second;
    _touches.erase(found);
    if (TouchManager* manager = TouchManager::Current(); manager != nullptr && IsActiveAndEnabled()) {
        manager->EndTouch(id, position);
    }
}

void InputSource::Cancel(std::int64_t key) {
    const auto found = _touches.find(key);
    if (found == _touches.end()) {
        return;
    }
    const int id = found->second;
    _touches.erase(found);
    // No enabled check here, because OnDisable lets go of its touches through this method.
    if (TouchManager* manager = TouchManager::Current()) {
        manager->CancelTouch(id);
    }
}

void InputSource::OnDisable() {
    // Cancel erases the entry it is given, so the first key is fetched afresh each round instead
    // of iterating.
    while (!_touches.empty()) {
        Cancel(_touches.begin()->first);
    }
}

}  // namespace platform
