/*
 * Turns a press of Escape into one call on the catcher registered last. Instance tries the weak
 * handle, then the loaded scenes, and then builds a new object, whose Awake fills the handle.
 * Update polls the key and hands a press to InvokeNextCatcher, which reads the same list that Add
 * and Free change.
 */
#include "screens/shell/BackButtonHelper.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "screens/shell/IBackCatcher.hpp"

#include <algorithm>

namespace Alpha {

BackButtonHelper* BackButtonHelper::Instance() {
    if (s_instance) {
        return s_instance.Get();
    }
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) {
        return nullptr;
    }
    if (auto* found = engine->Scenes().FindObjectOfType<BackButtonHelper>()) {
        s_instance = found;
        return found;
    }
    // Awake registers it.
    return &platform::SceneObject::Create(ObjectName).AddComponent<BackButtonHelper>();
}

void BackButtonHelper::Reset() {
    s_instance.Reset();
}

void BackButtonHelper::Add(IBackCatcher* catcher) {
    _catchers.push_back(catcher);
}

void BackButtonHelper::Free(IBackCatcher* catcher) {
    // The search starts at the oldest entry, so of two equal entries the earlier goes first. A
    // catcher that is not listed changes nothing.
    auto it = std::find(_catchers.begin(), _catchers.end(), catcher);
    if (it != _catchers.end()) {
        _catchers.erase(it);
    }
}

void BackButtonHelper::InvokeNextCatcher() {
    while (!_catchers.empty()) {
        IBackCatcher* last = _catchers.back();
        if (last == nullptr) {
            // This removes the first null in the list, which need not be the last entry, but each
            // pass shortens the list by one, so the loop ends.
            Free(nullptr);
            continue;
        }
        if (IBackCatcher::BackAction action = last->OnBackButtonPressed()) {
            action();
        }
        return;
    }
}

void BackButtonHelper::Awake() {
    if (s_instance && s_instance.Get() != this) {
        platform::Destroy(&Object());
        return;
    }
    s_instance = this;
    Object().MarkPersistent();
}

void BackButtonHelper::Update() {
    if (platform::Keyboard::Instance().GetKeyDown(platform::KeyCode::Escape)) {
        InvokeNextCatcher();
    }
}

void BackButtonHelper::OnDestroy() {
    // A duplicate that Awake destroyed must not clear the handle of the helper that stays.
    if (s_instance.Get() == this) {
        s_instance.Reset();
    }
}

}  // namespace Alpha
