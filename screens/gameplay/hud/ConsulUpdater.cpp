/*
 * Connects the event bus to the consul button. Awake finds the button, takes its text and badge,
 * subscribes and shows the player's present count; after that, count events rewrite the text and
 * state events swap the button's role. The handlers use _button unchecked, which holds because
 * they are subscribed only once it has been found.
 */
#include "screens/gameplay/hud/ConsulUpdater.hpp"

#include "core/events/ConsulChangedEvent.hpp"
#include "core/events/ConsulStateEvent.hpp"
#include "core/events/Events.hpp"
#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <string>

namespace Alpha {

void ConsulUpdater::Awake() {
    _button = Object().GetComponent<CounterButton>();
    if (_button == nullptr) {
        return;
    }
    _text = _button->Counter();
    _counter = _button->Badge();
    Events::Instance().AddListener(this, &ConsulUpdater::OnConsulChanged);
    Events::Instance().AddListener(this, &ConsulUpdater::OnConsulState);
    ShowCount(Player::RealPlayer().Consul());
}

void ConsulUpdater::OnDestroy() {
    Events::Instance().RemoveListener(this, &ConsulUpdater::OnConsulChanged);
    Events::Instance().RemoveListener(this, &ConsulUpdater::OnConsulState);
}

void ConsulUpdater::ShowCount(int left) {
    if (_text != nullptr) {
        _text->SetText(left > 0 ? std::to_string(left) : "+");
    }
}

void ConsulUpdater::OnConsulChanged(const ConsulChangedEvent& e) {
    ShowCount(e.Left);
    // A positive count only rewrites the text; setting another state on the button is left to
    // OnConsulState.
    if (e.Left < 1) {
        _button->SetState(ButtonStates::Disabled());
    }
}

void ConsulUpdater::OnConsulState(const ConsulStateEvent& e) {
    const bool brokers = e.IsBrokersBoard;
    // The pointer itself goes into the change below, so the state must be non-null and outlive the
    // flip.
    const ButtonStates* state = e.State;
    CounterButton* button = _button;
    KSprite* badge = _counter;
    auto change = [button, badge, brokers, state] {
        button->NormalSpritePath = brokers ? "BrokerButton" : "ConsulButton";
        if (badge != nullptr) {
            badge->Object().SetActive(!brokers);
        }
        button->SetState(*state);
    };
    if (_button->Hided) {
        change();
    } else {
        Animations::VerticalFlip(*_button, 0.0f, change, {}, 1.0f);
    }
}

}  // namespace Alpha
