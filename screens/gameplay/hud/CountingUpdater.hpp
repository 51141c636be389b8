#pragma once

#include "core/events/Events.hpp"
#include "game/root/SceneComponent.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/controls/KCounterText.hpp"

#include <cstdint>

namespace Alpha {

// The common part of the HUD's counting updaters: on the counting text's object it sets the
// text's formatter, shows the current value before the first frame and counts to the value
// of every ChangeEvent until it is destroyed. Derived gives Format, Current(), ValueOf(event)
// and OnCounted() (what else a change does).
template <class Derived, class ChangeEvent>
class CountingUpdater : public SceneComponent {
protected:
    void Start() override {
        _text = Object().template GetComponent<KCounterText>();
        if (_text == nullptr) {
            return;
        }
        _text->Formatter = &Derived::Format;
        Events::Instance().AddListener(this, &CountingUpdater::OnChanged);
        _text->SetValue(Derived::Current());
    }
    void OnDestroy() override { Events::Instance().RemoveListener(this, &CountingUpdater::OnChanged); }

private:
    void OnChanged(const ChangeEvent& e) {
        _text->ChangeValue(Derived::ValueOf(e));
        static_cast<Derived*>(this)->OnCounted();
    }

    KCounterText* _text = nullptr;
};

}  // namespace Alpha
