/*
 * Runs the life of a money offer: a button is created when the conditions hold, a press starts a
 * rewarded video, and its result either pays and fades the button out or changes nothing. The
 * button and the money counter are held by weak handles, so their use is preceded by a check that
 * they still exist. LastVungleTurn carries the waiting time from one reward to the next.
 */
#include "screens/gameplay/hud/VungleOffer.hpp"

#include "core/GameConst.hpp"
#include "core/profile/Player.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSession.hpp"
#include "game/root/AdHelper.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/gameplay/hud/VungleButton.hpp"
#include "screens/gameplay/hud/money_bonus.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/Counter.hpp"

#include <cstdint>

namespace Alpha {

bool VungleOffer::IsAbleToShowVungle() const {
    GameSession* session = GameSession::Current();
    // The wait runs from the last paid video: if the delay were 3 and that video fell on turn 10,
    // turn 12 gives 9 and fails, turn 13 gives 10 and passes.
    return session != nullptr && session->Turns() - GameConst::VUNGLE_TURNS_DELAY >= LastVungleTurn &&
           AdHelper::HasRewardedVideo();
}

bool VungleOffer::ShowVungleButtonIfAble(KGUI& topPanel, Counter& money) {
    // A button that is fading out still counts until it is destroyed, so a new one cannot appear
    // over it.
    if (!GameConst::IsFree() || Player::RealPlayer().NoAds() || !IsAbleToShowVungle() || Button() != nullptr) {
        return false;
    }
    platform::SceneObject& object = platform::SceneObject::Create("Vungle");
    object.SetParent(&topPanel.Object(), false);
    object.transform().SetLocalPosition(money.transform().LocalPosition() + platform::Vector3{75.0f, -71.0f, -0.1f});
    VungleButton& button = object.AddComponent<VungleButton>();
    button.Load();
    button.OnPressed.Add([this](KButton&) { AdHelper::ShowRewardedVideo([this](bool watched) { OnVideo(watched); }); });
    _optionalButton = platform::WeakHandle<VungleButton>(&button);
    _money = platform::WeakHandle<Counter>(&money);
    Animations::FadeIn(button, 1.0f, 1.2f);
    return true;
}

void VungleOffer::OnVideo(bool watched) {
    GameSession* session = GameSession::Current();
    if (!watched || session == nullptr) {
        return;
    }
    LastVungleTurn = session->Turns();
    VungleButton* button = Button();
    // The floating amount needs both widgets alive; the payment below does not depend on them.
    if (Counter* money = _money.Get(); money != nullptr && button != nullptr) {
        Help::ShowMoneyBonus(GameConst::VUNGLE_BONUS, money->transform(),
                             button->transform().Position() - platform::Vector3{0.0f, 55.0f, 0.0f},
                             VerticalAlignment::Top, HorizontalAlignment::Center);
    }
    // Saturated: a fortune near the top of the range must not wrap to a debt.
    session->SetMoney(SaturateToInt32(std::int64_t{session->Money()} + GameConst::VUNGLE_BONUS));
    HideVungleButton();
}

void VungleOffer::HideVungleButton() {
    VungleButton* button = Button();
    if (button == nullptr) {
        return;
    }
    platform::SceneObject* object = &button->Object();
    Animations::FadeOut(*button, 0.0f, 1.2f, [object] { platform::Destroy(object); });
}

}  // namespace Alpha
