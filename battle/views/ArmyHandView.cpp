/*
 * Lays an army's card views out as a fan and scrolls it. Cards holds the views from left to right;
 * AddCard and RemoveCard change it and then call Sort, which computes each card's angle and depth
 * and animates it to its place. Scrolling turns the wheel object the cards hang from, whether the
 * movement comes from the pan gesture, the mouse wheel or the momentum that LateUpdate spends
 * frame by frame. Load creates that wheel, so it has to run before cards are added, sorted or
 * scrolled.
 */
#include "battle/views/ArmyHandView.hpp"

#include "battle/rules/CardsCollection.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/card_handlers.hpp"
#include "battle/views/HandButton.hpp"
#include "battle/views/hand_fan.hpp"
#include "core/profile/Player.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/actions/ActionUnion.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "platform/gestures/WheelTarget.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Alpha {

namespace {

// Negative because a movement to the right must lower the angles, which moves cards at the top of
// the circle to the right. On a radius of 1800, 0.03 degrees is an arc of about 0.94 units, so the
// cards nearly keep up with the finger.
constexpr float DegreesPerScrollUnit = -0.03f;
// Cards stop scrolling 100 units inside the screen's edges.
constexpr float EdgeMargin = 100.0f;
// A notch of the mouse wheel turns the fan by one card's two degrees.
constexpr float ScrollUnitsPerNotch = 2.0f / -DegreesPerScrollUnit;

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

void ArmyHandView::Load() {
    throw platform::NotSupportedError("ArmyHandView: Loading without parameters doesn't supported!");
}

void ArmyHandView::Load(CardsCollection& cards, bool isPlayer) {
    // Half extents, as CanAddCard compares them with distances from the centre; the collider below
    // takes the full size and so doubles them.
    _catchZone = {Help::TargetScreenSize().x / 2.0f, 150.0f};
    _wheel = &platform::SceneObject::Create("CardsWheel", &Object());
    // The hub hangs one radius below the view, which puts the top of the rim at the view's origin.
    _wheel->transform().SetLocalPosition({0, -RADIUS, 0});
    auto& collider = Object().AddComponent<platform::BoxCollider2D>();
    collider.SetSize({2.0f * _catchZone.x, 2.0f * _catchZone.y});
    _pan = &Object().AddComponent<platform::PanGesture>();
    _pan->SetThresholdAxis(platform::PanAxis::X);
    _pan->StateChanged.Add([this](const platform::GestureStateChange& change) { OnScroll(change); });
    // Towards the user brings the cards on the right in, as a swipe to the left does.
    Object().AddComponent<platform::WheelTarget>().Turned.Add([this](float notches) {
        // A notch ends a running flick, which would otherwise go on turning the fan after it.
        _impulse.reset();
        Scroll(notches * ScrollUnitsPerNotch);
    });
    for (int i = 0; i < cards.Count(); ++i) {
        if (Card* card = cards.At(i)) {
            CardView& view = CardViews::Create(*card, false, true, 0, false, true);
            if (!isPlayer) {
                view.Hide();
            }
            AddCard(view, -1);
        }
    }
    _isLoaded = true;
}

void ArmyHandView::SetMode(bool battle) {
    _manageMode = !battle;
    if (_topBack == nullptr) {
        _topBack = &AddChildControl<KSprite>(Object(), "TopBack", {0, 77, 0.1f});
        _topBack->Load(Atlases::Gameplay, "HandTop");
    }
    if (battle) {
        // The strip starts invisible in the side's red; AnimateIn raises its opacity to 1.
        platform::Color red = Palette::Red;
        red.a = 0;
        _topBack->SetColor(red);
        if (_bottomBack != nullptr) {
            // Clearing the pointer after the destroy matters: the animations, AddCard and
            // RemoveCard take a null one to mean that the part does not exist.
            platform::Destroy(&_bottomBack->Object());
            _bottomBack = nullptr;
        }
        if (_auto != nullptr) {
            platform::Destroy(&_auto->Object());
            _auto = nullptr;
        }
        return;
    }
    _topBack->SetColor(Palette::WhiteTransparent);
    if (_bottomBack == nullptr) {
        _bottomBack = &AddChildControl<KSprite>(Object(), "BottomBack", {0, -120, 0.1f});
        // Copies the colour just given to the top strip, so both start alike and fade together.
        _bottomBack->SetColor(_topBack->Color());
        _bottomBack->Load(Atlases::Gameplay, "HandBottom");
    }
    // No fill button is made while the war lesson is enabled; a later call in this mode adds it
    // once the lesson is over.
    if (_auto == nullptr && !Player::RealPlayer().WarTutorialEnabled()) {
        _auto = &AddChildControl<HandButton>(Object(), "Auto", {0, -5, -0.1f});
        _auto->Load();
        // The label can be measured after the button's Load. A label 120 wide gives a button 200
        // wide, and a missing one leaves the 80 of padding.
        const float width = _auto->Label() != nullptr ? _auto->Label()->Size().x : 0.0f;
        _auto->SetSize({width + 80.0f, 76.0f});
        _auto->OnPressed.Add([this](KButton&) {
            _auto->AnimateOut();
            if (OnAutoBuild) {
                OnAutoBuild();
            }
        });
    }
}

int ArmyHandView::AddCard(CardView& card, int forceInsert) {
    // Tested before the insertion, so it holds for the first card alone: that card hides the fill
    // button. RemoveCard brings the button back when the last one leaves.
    if (_manageMode && Cards.empty() && _auto != nullptr) {
        _auto->StopAllActions();
        _auto->AnimateOut();
    }
    card.Object().SetParent(_wheel, true);
    int result = -1;
    if (Cards.empty()) {
        Cards.push_back(&card);
    } else if (forceInsert >= 0) {
        // An index past the end is clamped to it: 9 in a hand of 3 cards inserts at 3, where the
        // iterator is still valid.
        const auto at = std::min(static_cast<std::size_t>(forceInsert), Cards.size());
        Cards.insert(Cards.begin() + static_cast<std::ptrdiff_t>(at), &card);
        result = forceInsert;
    } else {
        std::vector<float> xs;
        for (const CardView* view : Cards) {
            xs.push_back(view->transform().Position().x);
        }
        result = InsertIndex(xs, card.transform().Position().x);
        if (result < 0) {
            Cards.push_back(&card);
        } else {
            Cards.insert(Cards.begin() + result, &card);
        }
    }
    Sort();
    return result;
}

// Takes the view out of the fan and closes the gap; the view itself is neither destroyed nor given
// another parent here.
void ArmyHandView::RemoveCard(CardView& card) {
    std::erase(Cards, &card);
    Sort();
    if (_manageMode && Cards.empty() && _auto != nullptr) {
        _auto->StopAllActions();
        _auto->AnimateIn();
    }
}

bool ArmyHandView::CanAddCard(CardView& card) {
    const platform::Vector3 own = transform().Position();
    const platform::Vector3 at = card.transform().Position();
    // The limits themselves still count as inside: a card 150 units above the hand's centre is
    // accepted, one at 151 is not. A positive answer also starts the scaling, so this is more than
    // a query.
    if (std::abs(own.x - at.x) > _catchZone.x || std::abs(own.y - at.y) > _catchZone.y) {
        return false;
    }
    card.RunAction(std::make_shared<ActionEaseExponentialOut>(
        std::make_unique<ActionScaleTo>(_manageMode ? 1.0f : CARDS_SCALE, 0.2f)));
    return true;
}

// Brings the angle from 0 to 360 into the range around zero, so a wheel turned slightly clockwise
// reads as -2 instead of 358.
float ArmyHandView::WheelAngle() const {
    const float z = _wheel->transform().EulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

void ArmyHandView::Sort() {
    const int count = static_cast<int>(Cards.size());
    // With 5 cards the start angle is 95 and the range 10 degrees; a single card or an empty hand
    // stays at the top, 90.
    _startAngle = count < 2 ? 90.0f : 90.0f + static_cast<float>(count);
    _maxAngle = count < 2 ? 0.0f : 2.0f * static_cast<float>(count);
    // A hand of up to 7 cards is set straight again. This has to happen before WheelAngle is read
    // below, or the cards would be laid out for the old turn.
    if (count <= 7) {
        _wheel->transform().SetLocalEulerAngles({});
    }
    const std::vector<float> angles = FanAngles(count, WheelAngle());
    for (int i = 0; i < count; ++i) {
        CardView& card = *Cards[static_cast<std::size_t>(i)];
        const float depth = -0.2f * static_cast<float>(i + 1);
        platform::Transform& place = card.transform();
        const platform::Vector3 local = place.LocalPosition();
        // Depth changes at once while x and y are animated, so the cards overlap in their new
        // order from the first frame of the slide. The third card, for example, gets -0.6.
        place.SetLocalPosition({local.x, local.y, depth});
        const float theta = angles[static_cast<std::size_t>(i)];
        const platform::Vector3 target = FanPoint(theta, depth);
        // A card at 90 degrees stands upright; one at 94 is turned by 4 and so keeps pointing away
        // from the hub.
        card.RunAction(std::make_shared<ActionEaseExponentialOut>(
            std::make_unique<ActionUnion>(std::make_unique<ActionRotateTo>(platform::Vector3{0, 0, theta - 90.0f}, 0.2f),
                                          std::make_unique<ActionPositionTo>(target, 0.2f))));
    }
}

// Uses the same angles and depth as Sort, and the two must stay in step for the answer to match
// where a card ends up. An index outside the hand throws from `at`.
platform::Vector3 ArmyHandView::RestingPosition(int index) const {
    const std::vector<float> angles = FanAngles(static_cast<int>(Cards.size()), WheelAngle());
    return FanPoint(angles.at(static_cast<std::size_t>(index)), -0.2f * static_cast<float>(index + 1));
}

platform::Vector3 ArmyHandView::FanPoint(float theta, float depth) const {
    const platform::Vector3 centre = _wheel->transform().Position();
    return {centre.x + RADIUS * std::cos(Radians(theta)), centre.y + RADIUS * std::sin(Radians(theta)),
            centre.z + depth};
}

bool ArmyHandView::Scroll(float delta) {
    if (Cards.empty()) {
        return false;
    }
    // Movement to the right stops once the first card is more than the margin inside the left
    // edge; the next check mirrors this for the last card. A hand that fits between both margins
    // therefore cannot be scrolled. The test precedes the turn, so a single large step can still
    // carry a card past the margin.
    if (delta > 0 && Cards.front()->transform().Position().x > Help::TargetScreenZero().x + EdgeMargin) {
        return false;
    }
    if (delta < 0 && Cards.back()->transform().Position().x < Help::TargetScreenMax().x - EdgeMargin) {
        return false;
    }
    platform::Transform& wheel = _wheel->transform();
    const platform::Vector3 angles = wheel.LocalEulerAngles();
    wheel.SetLocalEulerAngles({angles.x, angles.y, angles.z + DegreesPerScrollUnit * delta});
    return true;
}

void ArmyHandView::StartMomentum(float impulse) {
    _impulse = impulse;
}

void ArmyHandView::OnScroll(const platform::GestureStateChange& change) {
    switch (change.State) {
        case platform::GestureState::Began:
            // A finger that starts to scroll catches a running flick; falling through then applies
            // the movement that started the gesture.
            _impulse.reset();
            [[fallthrough]];
        case platform::GestureState::Changed:
            _lastStep = _pan->LocalDeltaPosition().x;
            Scroll(_lastStep);
            break;
        case platform::GestureState::Ended: {
            const float frame = platform::Engine::Get().Time().DeltaTime();
            _impulse.reset();
            // The last movement becomes a speed in units per second: 12 units in a frame of 0.02 s
            // give 600. A frame of zero length would divide by zero, so it starts no flick.
            if (frame > 0) {
                StartMomentum(_pan->LocalDeltaPosition().x / frame);
            }
            break;
        }
        default:
            break;
    }
}

void ArmyHandView::LateUpdate() {
    if (!_impulse) {
        return;
    }
    float impulse = *_impulse;
    if (std::abs(impulse) <= 0.1f) {
        _impulse.reset();
        return;
    }
    const float step = impulse * platform::Engine::Get().Time().DeltaTime();
    // The speed loses four times the distance covered: 600 at a frame of 0.02 s moves 12 units and
    // drops to 552. At an edge it turns into a weak rebound, here about -33, and the flick ends
    // once it is within 0.1 of zero.
    impulse -= 4.0f * step;
    if (!Scroll(step)) {
        impulse *= -0.06f;
    }
    _impulse = impulse;
}

float ArmyHandView::AnimateIn(float delay, std::function<void()> callback) {
    for (KSprite* strip : {_topBack, _bottomBack}) {
        if (strip != nullptr) {
            strip->RunAction(std::make_shared<ActionOpacityTo>(1.0f, 0.4f));
        }
    }
    if (_auto != nullptr) {
        _auto->AnimateIn();
    }
    // Without cards there is no last flip to carry the callback, so it runs at once; AnimateOut
    // does the same.
    if (Cards.empty()) {
        if (callback) {
            callback();
        }
        return delay;
    }
    const int count = static_cast<int>(Cards.size());
    for (int i = 0; i < count; ++i) {
        Animations::VerticalFlipIn(*Cards[static_cast<std::size_t>(i)], delay + 0.05f * static_cast<float>(i),
                                   i == count - 1 ? callback : std::function<void()>{}, CARDS_SCALE);
    }
    // The start time of the last card's flip, without the flip's own duration: 4 cards with a
    // delay of 0.2 answer 0.35.
    return delay + 0.05f * static_cast<float>(count - 1);
}

float ArmyHandView::AnimateOut(float delay, std::function<void()> callback) {
    for (KSprite* strip : {_topBack, _bottomBack}) {
        if (strip != nullptr) {
            strip->RunAction(std::make_shared<ActionOpacityTo>(0.0f, 0.4f));
        }
    }
    if (_auto != nullptr) {
        _auto->AnimateOut();
    }
    if (Cards.empty()) {
        if (callback) {
            callback();
        }
        return delay;
    }
    // Cards leave from right to left, so the leftmost is last and carries the callback. The delay
    // grows before each flip: 4 cards with a delay of 0.2 start at 0.25 to 0.4, and 0.4 is the
    // answer.
    for (int i = static_cast<int>(Cards.size()) - 1; i >= 0; --i) {
        delay += 0.05f;
        Animations::VerticalFlipOut(*Cards[static_cast<std::size_t>(i)], delay, std::nullopt,
                                    i == 0 ? callback : std::function<void()>{});
    }
    return delay;
}

// Reaches the cards in the hand at the time of the call; one added later needs its handler set
// separately. The drag and drop setters work the same way.
void ArmyHandView::SetCardsTapHandler(const CardInputHandler& handler) {
    SetEachHandler(Cards, &CardView::OnTap, handler);
}

void ArmyHandView::SetCardsDragHandler(const CardInputHandler& handler) {
    SetEachHandler(Cards, &CardView::OnDrag, handler);
}

void ArmyHandView::SetCardsDropHandler(const CardInputHandler& handler) {
    SetEachHandler(Cards, &CardView::OnDrop, handler);
}

}  // namespace Alpha
