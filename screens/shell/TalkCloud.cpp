/*
 * Sizes a sliced sprite around a content control, then scales the whole cloud in and out through
 * an action target bound to that sprite. Create stores the settings and calls Load, which measures
 * the sprite, places the content, adds the corner label and, if asked, a collider covering the
 * screen. AnimateIn and Destroy both hold touch while they run. The _holdingTouch flag pairs each
 * switching off with one switching on, even when one animation interrupts the other or the object
 * goes early.
 */
#include "screens/shell/TalkCloud.hpp"

#include "core/LangLibrary.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/PressGesture.hpp"
#include "platform/sprites/SlicedSprite.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {
namespace {

constexpr float ElasticPeriod = 0.7853982f;

// Does nothing when there is no scene controller.
void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

}  // namespace

TalkCloud& TalkCloud::Create(platform::SceneObject& parent, KGUI& content, platform::Vector3 localPosition,
                             const std::string& atlas, const std::string& sprite, platform::Color cloudColor,
                             bool buildCollider, bool thin, platform::SpriteAnchor anchor) {
    platform::SceneObject& object = platform::SceneObject::Create("Cloud", &parent);
    object.SetLayer(parent.Layer());
    object.transform().SetLocalPosition(localPosition);
    TalkCloud& cloud = object.AddComponent<TalkCloud>();
    // Content, thinness and anchor must be set before Load, which uses them for the margins and
    // placement. The position is set earlier still, because the collider's offset is computed from
    // it.
    cloud.Content = &content;
    cloud._thin = thin;
    cloud._anchor = anchor;
    cloud.Load(atlas, sprite, cloudColor, buildCollider);
    return cloud;
}

void TalkCloud::Load(const std::string& atlas, const std::string& sprite, platform::Color cloudColor,
                     bool buildCollider) {
    platform::SlicedSprite& body = Object().AddComponent<platform::SlicedSprite>();
    Sprite = &body;
    body.SetSprite(platform::Engine::Get().Resources().Load<platform::SpriteCollection>(atlas), sprite);
    body.SetAnchor(_anchor);
    body.SetBorder(BORDER, THIN_BORDER, BORDER, BORDER);
    body.SetColor(cloudColor);
    body.SetSortingOrder(ORDER);

    // Every margin derives from the width the kit gives a freshly loaded sliced sprite.
    const float u = body.GetBounds().size.x;
    // The width was read before SetDimensions changes it. With a width of 100, the sides and top
    // are 40 and the bottom is 50 + 16 = 66, or 32 + 16 = 48 for a thin cloud. Content of 300 by
    // 80 then gives a cloud of 380 by 186, or 380 by 168 when thin.
    const float side = u * BORDER;
    const float top = u * BORDER;
    const float bottom = u * ((_thin ? THIN_BORDER : BORDER) + 0.1f) + NEXT_LABEL_ROOM;
    const platform::Vector2 content = Content->Size();
    const platform::Vector2 size{side + side + content.x, bottom + top + content.y};
    body.SetDimensions(size);

    platform::SceneObject& contentObject = Content->Object();
    contentObject.SetParent(&Object(), false);
    // The anchor corner is the cloud's origin, so content is offset from it by margin plus half
    // its own size. In the example above that is (190, 106) for the lower left and (-190, 106) for
    // the lower right. Any other anchor leaves the content's local position as it was.
    if (_anchor == platform::SpriteAnchor::LowerLeft) {
        contentObject.transform().SetLocalPosition({side + content.x / 2, bottom + content.y / 2, -1.1f});
    } else if (_anchor == platform::SpriteAnchor::LowerRight) {
        contentObject.transform().SetLocalPosition({-(content.x / 2) - side, bottom + content.y / 2, -1.1f});
    }
    Content->SetSortingOrder(ORDER);

    _cloudTarget = std::make_shared<ActionSpriteTarget>(body, true, true);
    LoadNextLabel(size.x);
    if (buildCollider) {
        BuildCollider();
    }
}

void TalkCloud::LoadNextLabel(float width) {
    platform::SceneObject& object = platform::SceneObject::Create("Skip", &Object());
    object.SetLayer(Object().Layer());
    // Both cases land 15 inside the right edge: at 365 for a cloud 380 wide with its origin on the
    // left, and at -15 when the origin is on the right.
    const float x = _anchor == platform::SpriteAnchor::LowerLeft ? width - 15.0f : -15.0f;
    object.transform().SetLocalPosition({x, 14.0f, -0.1f});
    KText& label = object.AddComponent<KText>();
    // Load has already given the content its sorting order, so the label gets the same one.
    label.SetSortingOrder(Content->SortingOrder());
    label.SetHorizontalAlignment(HorizontalAlignment::Right);
    label.SetVerticalAlignment(VerticalAlignment::Top);
    label.SetFontSize(20);
    label.FontPath = "Fonts/MyriadPro";
    label.SetColor({1.0f, 1.0f, 1.0f, 0.6f});
    label.SetText(LangLibrary::GetText(NextLabelKey));
    label.SetMaxWidth(Help::TargetScreenSize().x * 0.8f);
    label.Load();
    NextLabel = &label;
}

void TalkCloud::BuildCollider() {
    auto& collider = Object().AddComponent<platform::BoxCollider2D>();
    const platform::Vector3 screen = Help::TargetScreenSize();
    collider.SetSize({screen.x, screen.y});
    // Shifts the screen-sized box back to the screen centre from wherever the cloud stands: a
    // cloud at (100, -200) with the centre at (0, 0) needs an offset of (-100, 200).
    const platform::Vector3 offset = Help::ScreenCenter() - transform().Position();
    collider.SetOffset({offset.x, offset.y});
    auto& press = Object().AddComponent<platform::PressGesture>();
    press.StateChanged.Add([this](const platform::GestureStateChange& change) {
        if (change.State == platform::GestureState::Recognized) {
            Destroy(nullptr, 0.0f);
        }
    });
}

// The scale starts at zero so that the cloud grows from nothing. Touch is released before the
// callback, which may therefore start something that holds touch again.
void TalkCloud::AnimateIn(Callback callBack) {
    HoldTouch();
    transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    _cloudTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseElasticOut>(std::make_unique<ActionScaleTo>(1.0f, 1.0f, 0.5f), ElasticPeriod),
        std::make_unique<ActionCallFunc>([this, callBack = std::move(callBack)](IActionTarget*) {
            ReleaseTouch();
            if (callBack) {
                callBack();
            }
        })));
}

void TalkCloud::Destroy(Callback callBack, float callBackDelay) {
    if (_destroying) {
        return;
    }
    _destroying = true;
    HoldTouch();
    // Drops an opening still in progress, together with its callback and its release of touch. The
    // hold carries over to this sequence, which releases it at the end.
    _cloudTarget->StopAllActions();
    _cloudTarget->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseElasticIn>(std::make_unique<ActionScaleTo>(0.0f, 0.0f, 0.4f), -ElasticPeriod),
        std::make_unique<ActionDelay>(callBackDelay),
        std::make_unique<ActionCallFunc>([this, callBack = std::move(callBack)](IActionTarget*) {
            // Has to come before the callback: if that builds and animates the next cloud,
            // releasing afterwards would turn touch back on in the middle of the new animation.
            ReleaseTouch();
            platform::SceneObject& object = Object();
            // The callback may build the next cloud; this one goes at the end of the frame.
            if (callBack) {
                callBack();
            }
            platform::Destroy(&object);
        })));
}

platform::Vector2 TalkCloud::Size() const {
    const platform::Vector3 size = Sprite->GetBounds().size;
    return {size.x, size.y};
}

int TalkCloud::Layer() const {
    return Object().Layer();
}

void TalkCloud::SetLayer(int layer) {
    Object().SetLayer(layer);
    if (NextLabel != nullptr) {
        NextLabel->SetLayer(layer);
    }
    if (Content != nullptr) {
        Content->SetLayer(layer);
    }
}

// Touch is one switch for the whole game, so the flag records whether this cloud turned it off.
// Repeated calls have no further effect.
void TalkCloud::HoldTouch() {
    if (!_holdingTouch) {
        _holdingTouch = true;
        SetTouch(false);
    }
}

// Does nothing unless this cloud holds touch, so destroying an idle cloud cannot turn on touch
// that something else has disabled.
void TalkCloud::ReleaseTouch() {
    if (_holdingTouch) {
        _holdingTouch = false;
        SetTouch(true);
    }
}

void TalkCloud::OnDestroy() {
    // Stopped first, because the queued callbacks use this cloud and must not run once it is gone.
    if (_cloudTarget) {
        _cloudTarget->StopAllActions();
    }
    ReleaseTouch();
    SceneComponent::OnDestroy();
}

}  // namespace Alpha
