/*
 * Builds and animates a bubble message whose width follows one number, the expand factor. The Load
 * overloads end in the one taking a face, which builds the square, the bubble, the text and its
 * mask at factor 0. ShowPopup and HidePopup run tagged action sequences in which ActionExpandTo
 * feeds SetExpandFactor, and UpdateView then resizes the bubble and moves the mask to match. Load
 * must come before the text and colour calls, because those use the controls it creates.
 */
#include "screens/gameplay/avatar/AvatarMessage.hpp"

#include "game/root/SoundManager.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionDestroy.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionScaleTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "screens/gameplay/avatar/Mask.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>
#include <memory>

namespace Alpha {
namespace {

constexpr float ExpandedWidth = 500.0f;
constexpr float AvatarScale = 0.47f;
constexpr float OpenTime = 0.3f;
constexpr float ExpandTime = 0.5f;
constexpr float ShownTime = 4.0f;
constexpr float ExpandRate = 4.0f;

// Adapts a plain callback to the signature ActionCallFunc takes. An empty callback does nothing
// here, whereas calling it directly would throw std::bad_function_call.
std::function<void(IActionTarget*)> Call(std::function<void()> callback) {
    return [callback = std::move(callback)](IActionTarget*) {
        if (callback) {
            callback();
        }
    };
}

}  // namespace

// Subtracts the factor the message has now, so the motion begins without a jump. From 0.4 towards
// 0, _delta becomes -0.4 and at half progress Update sets 0.2. The subtraction is done in place,
// so one instance serves one Start.
void AvatarMessage::ActionExpandTo::Start(IActionTarget& target) {
    ActionInterval::Start(target);
    _message = dynamic_cast<AvatarMessage*>(&target);
    if (_message == nullptr) {
        throw platform::InvalidCastError("ActionExpandTo runs only on an AvatarMessage");
    }
    _startValue = _message->ExpandFactor();
    _delta -= _startValue;
}

void AvatarMessage::ActionExpandTo::Update(float progress) {
    if (_message != nullptr) {
        _message->SetExpandFactor(_startValue + _delta * progress);
    }
}

AvatarMessage& AvatarMessage::CreatePopup(const std::string& text, platform::Color textColor, platform::Color backColor,
                                          const std::optional<std::array<int, 4>>& avatar) {
    AvatarMessage& message = platform::SceneObject::Create("AvatarMessage").AddComponent<AvatarMessage>();
    if (avatar) {
        message.Load(*avatar);
    } else {
        message.Load();
    }
    // The setters dereference the bubble and the text, so they have to follow Load.
    message.SetBackColor(backColor);
    message.SetTextColor(textColor);
    message.SetText(text);
    return message;
}

void AvatarMessage::Load(const std::array<int, 4>& avatar) {
    Alpha::Avatar& face = platform::SceneObject::Create("Avatar").AddComponent<Alpha::Avatar>();
    face.Object().SetLayer(Object().Layer());
    face.Load(avatar[0], avatar[1], avatar[2], avatar[3]);
    Load(face);
}

void AvatarMessage::Load() {
    Alpha::Avatar& face = platform::SceneObject::Create("Avatar").AddComponent<Alpha::Avatar>();
    face.Object().SetLayer(Object().Layer());
    face.LoadRandom();
    Load(face);
}

void AvatarMessage::Load(Alpha::Avatar& avatar) {
    _avatar_back = &AddChildControl<KSprite>(Object(), "avt_back", {});
    _avatar_back->Object().SetLayer(Object().Layer());
    _avatar_back->Load(Atlases::Gameplay, "AvatarButtonQuad");
    // Leaves 10 units around the square, and only the width grows later. A square of 100 by 100
    // gives a message of 120 by 120 that expands to 500 by 120.
    _minSize = _avatar_back->Size() + platform::Vector2{20, 20};
    _maxSize = {ExpandedWidth, _minSize.y};
    _avatar_back->transform().SetLocalPosition({_minSize.x / 2, 0, -0.1f});

    _avatar = &avatar;
    avatar.Object().SetParent(&Object(), false);
    avatar.transform().SetLocalPosition({_minSize.x / 2, -2, -0.2f});
    avatar.SetScale({AvatarScale, AvatarScale, AvatarScale});

    _back = &AddChildControl<KSlicedSprite>(Object(), "Back", {-9, _minSize.x / 2, 0});
    _back->Object().SetLayer(Object().Layer());
    _back->Load(Atlases::Gameplay, "AvatarBackground");
    _back->SetAnchor(platform::SpriteAnchor::UpperLeft);
    // The borders below are fractions of the sprite's size, so they need its dimensions; without a
    // sprite, 128 by 140 stands in and 44 / 128 gives 0.34.
    const platform::SpriteDefinition* sprite = _back->Sprite() != nullptr ? _back->Sprite()->CurrentSprite() : nullptr;
    const platform::Vector2 bounds = sprite != nullptr ? sprite->size : platform::Vector2{128, 140};
    _back->SetBorder(44 / bounds.x, 64 / bounds.y, 44 / bounds.x, 44 / bounds.y);

    _text = &AddChildControl<KText>(Object(), "Text", {_minSize.x + 10, 0, -2});
    _text->Object().SetLayer(Object().Layer());
    _text->FontPath = "Fonts/MyriadPro";
    _text->SetFontSize(26);
    _text->SetHorizontalAlignment(HorizontalAlignment::Left);
    _text->SetVerticalAlignment(VerticalAlignment::Center);
    _text->SetColor(platform::Color::Black());
    _text->Load();
    // Ends the text 30 units before the expanded bubble's right edge. With a minimum width of 120
    // the text starts at 130 and may be 340 wide, so it ends at 470, the same 30-unit margin
    // UpdateView uses.
    _text->SetMaxWidth(_maxSize.x - _minSize.x - 40);

    _mask = &Mask::Create(Object());
    _mask->SetTargets({&_text->Object()});

    SetSize(_minSize);
    KGUI::Load();
    _expand = 0.0f;
    UpdateView();
}

const std::string& AvatarMessage::Text() const {
    return _text->Text();
}

void AvatarMessage::SetText(const std::string& text) {
    _text->SetText(text);
}

void AvatarMessage::SetTextColor(platform::Color color) {
    _text->SetColor(color);
}

void AvatarMessage::SetBackColor(platform::Color color) {
    _back->SetColor(color);
}

void AvatarMessage::SetExpandFactor(float value) {
    _expand = std::clamp(value, 0.0f, 1.0f);
    UpdateView();
}

void AvatarMessage::UpdateView() {
    // The bubble marks the loaded state: before Load the factor is only stored, and Load sets it
    // back to 0.
    if (_back == nullptr) {
        return;
    }
    const platform::Vector2 size = _minSize + (_maxSize - _minSize) * _expand;
    SetSize(size);
    _back->SetSize(size + platform::Vector2{19, 21});
    const float left = _text->transform().LocalPosition().x;
    const float right = left + _text->MaxWidth();
    // The text may show from `left` up to `edge`, and the mask takes the rest up to `right`. With
    // a minimum width of 120, factor 0.5 makes the message 310 wide, so the edge is 280 and the
    // mask is 190 wide, centred at 375. When collapsed, the bubble ends before the text starts,
    // and the maximum holds the edge at `left`.
    const float edge = std::max(left, size.x - 30);
    platform::SceneObject& mask = _mask->Object();
    if (edge >= right) {
        mask.SetActive(false);
    } else {
        mask.SetActive(true);
        mask.transform().SetLocalScale({right - edge, 100, 0.4f});
        mask.transform().SetLocalPosition({edge + (right - edge) / 2, 0, -1.9f});
    }
    // Refreshes the text's visibility in the same call instead of leaving it to the mask's next
    // LateUpdate. The mask switches the text as a whole, so a short text appears before the bubble
    // is fully open.
    _mask->Apply();
}

// Opens in 0.3 s, expands in 0.5 s, waits 4 s, collapses in 0.5 s and closes in 0.3 s, about 5.6 s
// in all. Only the vertical scale is reset here; the expansion starts from the current factor. The
// callback comes before ActionDestroy, so the message still exists while it runs.
void AvatarMessage::ShowPopup(std::function<void()> callback) {
    StopAction(SHOW_TAG);
    SetScale({1, 0, 1});
    auto show = std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionScaleTo>(platform::Vector3{1, 1, 1}, OpenTime)),
        std::make_unique<ActionCallFunc>([](IActionTarget*) {
            if (SoundManager* sounds = SoundManager::Instance()) {
                sounds->PlaySfx(PushSfx);
            }
        }),
        std::make_unique<ActionEaseRateIn>(std::make_unique<ActionExpandTo>(1.0f, ExpandTime), ExpandRate),
        std::make_unique<ActionDelay>(ShownTime),
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionExpandTo>(0.0f, ExpandTime)),
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionScaleTo>(platform::Vector3{1, 0, 1}, OpenTime)),
        std::make_unique<ActionCallFunc>(Call(std::move(callback))), std::make_unique<ActionDestroy>(&Object()));
    // The tag has to be set for StopAction to find this sequence when a later show or hide
    // replaces it.
    show->Tag = SHOW_TAG;
    RunAction(show);
}

// Takes about 0.8 s whatever the current factor is, since the collapse has a fixed duration even
// when the bubble is already closed.
void AvatarMessage::HidePopup(std::function<void()> callback) {
    StopAction(SHOW_TAG);
    auto hide = std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionExpandTo>(0.0f, ExpandTime)),
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionScaleTo>(platform::Vector3{1, 0, 1}, OpenTime)),
        std::make_unique<ActionCallFunc>(Call(std::move(callback))), std::make_unique<ActionDestroy>(&Object()));
    hide->Tag = SHOW_TAG;
    RunAction(hide);
}

}  // namespace Alpha
