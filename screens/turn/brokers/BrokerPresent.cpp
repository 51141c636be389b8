/*
 * Drops a gift from above the screen and turns a tap on it into stars. Start places the box at a
 * random column, Update lowers it until it passes the bottom or is tapped, and OnTap fixes the
 * number of stars and sends off the coins. That number is the shared state: PayStars hands it over
 * and zeroes it, so the coin callback and OnDestroy can both call it and the stars are paid once.
 */
#include "screens/turn/brokers/BrokerPresent.hpp"

#include "core/random.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionRepeatForever.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/Gesture.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "screens/turn/brokers/hud_targets.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/effects/MoneyPuff.hpp"

#include <memory>

namespace Alpha {
namespace {

constexpr float SwayDegrees = 30.0f;
constexpr float SwaySeconds = 2.0f;
constexpr float EdgeMargin = 200.0f;
constexpr float StartAbove = 300.0f;
constexpr float Depth = -20.0f;

std::unique_ptr<ActionInterval> SwayTo(float degrees) {
    return std::make_unique<ActionEaseSinInOut>(
        std::make_unique<ActionRotateTo>(platform::Vector3{0, 0, degrees}, SwaySeconds));
}

}  // namespace

void BrokerPresent::Start() {
    _box = &AddChildControl<KSprite>(Object(), "Box", {});
    _box->MakeBoxCollider = true;
    _box->Load(Atlases::Gameplay, "BrokerGift");
    const platform::WeakHandle<BrokerPresent> self(this);
    _box->Object().AddComponent<platform::TapGesture>().StateChanged.Add(
        [self](const platform::GestureStateChange& change) {
            BrokerPresent* present = self.Get();
            if (present != nullptr && change.State == platform::GestureState::Ended) {
                present->OnTap();
            }
        });
    const auto width = static_cast<int>(Help::ScreenSize().x);
    // Next leaves out its upper bound, so on a 640 wide screen the column lies between 200 and
    // 439.
    const auto x = static_cast<float>(Help::Random().Next(static_cast<int>(EdgeMargin), width - static_cast<int>(EdgeMargin)));
    transform().SetPosition({x, Help::TargetScreenMax().y + StartAbove, Depth});
    // Each leg takes SwaySeconds, so a full swing from one side to the other and back lasts 4
    // seconds.
    _box->RunAction(std::make_shared<ActionRepeatForever>(std::make_unique<ActionSequence>(SwayTo(-SwayDegrees), SwayTo(SwayDegrees))));
}

void BrokerPresent::Update() {
    // A tapped gift stays where it is; falling on, it could pass BOTTOM and be destroyed before
    // its first coin lands.
    if (_tapped) {
        return;
    }
    platform::Transform& t = transform();
    platform::Vector3 at = t.Position();
    at.y -= FALL_SPEED * platform::Engine::Get().Time().DeltaTime();
    t.SetPosition(at);
    if (at.y < BOTTOM) {
        platform::Destroy(&Object());
    }
}

void BrokerPresent::OnTap() {
    if (_tapped) {
        return;
    }
    // Set before anything else, so a second tap can't roll _stars again.
    _tapped = true;
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySfx("Audio/SFX/ui_buy");
    }
    _stars = Help::Random().Next(2, 4);
    const platform::Vector3 from = transform().Position() + platform::Vector3{0, -200, 0};
    // The box goes at once; the object waits for the first coin, which pays.
    _box->Object().SetActive(false);
    const platform::WeakHandle<BrokerPresent> self(this);
    MoneyPuff::Show(MoneyPuff::Types::Coins, _stars, from, BrokersHud::CoinsTarget(), 0, [self] {
        // If the gift went first, the handle gives null and OnDestroy has already paid.
        if (BrokerPresent* present = self.Get()) {
            present->PayStars();
            platform::Destroy(&present->Object());
        }
    });
}

void BrokerPresent::PayStars() {
    if (_stars > 0) {
        BrokersHud::AddStars(_stars);
        _stars = 0;
    }
}

void BrokerPresent::OnDestroy() {
    PayStars();
}

}  // namespace Alpha
