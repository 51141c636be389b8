/*
 * Builds a sliding panel with a tab and two buttons, and moves it by running actions on _back,
 * whose children travel with it. Load must come first, since the other moves use _back, the tab
 * and its collider unchecked. A tap on the tab goes to OpenOrClose, which picks Open or Close by
 * _opened; these two also resize the tab's collider, so the touch area and the flag change
 * together.
 */
#include "battle/controls/ExitBattleControl.hpp"

#include "core/LangLibrary.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

namespace {

constexpr platform::Vector2 ButtonSize{280, 76};
// Places of the panel in its parent. The tab sits 165 above the panel's middle, so its own height
// is -70 when hidden, 28 when shown, 30 when closed and 265 when opened.
constexpr platform::Vector3 HiddenBack{0, -235, 0};
constexpr platform::Vector3 ShownBack{0, -137, 0};
constexpr platform::Vector3 OpenedBack{0, 100, -0.1f};
constexpr platform::Vector3 ClosedBack{0, -135, -0.1f};
constexpr float ShowSeconds = 0.5f;
constexpr float OpenSeconds = 0.3f;

// Runs `callback` when set, from the end of a move.
std::unique_ptr<ActionCallFunc> Then(std::function<void()> callback) {
    // An action is returned even for an empty callback, so Open and Close can build the same
    // sequence either way.
    return std::make_unique<ActionCallFunc>([callback = std::move(callback)](IActionTarget*) {
        if (callback) {
            callback();
        }
    });
}

DialogButton& MenuButton(platform::SceneObject& parent, const char* name, const char* key, platform::Color color) {
    auto& button = AddChildControl<DialogButton>(parent, name, {0, 60, -0.1f});
    button.Load(LangLibrary::GetText(key), DialogButton::Resource::None, -1, color);
    button.SetSize(ButtonSize);
    if (KText* label = button.Label()) {
        label->SetMaxWidth(ButtonSize.x);
    }
    return button;
}

}  // namespace

void ExitBattleControl::Load() {
    const float width = Help::TargetScreenSize().x;
    _back = &AddChildControl<KMesh>(Object(), "Back", {0, -137, -0.1f});
    _back->SetLayer(Layer());
    _back->Load({width, BACK_HEIGHT}, Palette::DarkRed);
    // The places above are local ones, and AnimateIn sets HiddenBack as such, so the moves must
    // work in local space too.
    _back->SetActionsLocalMode(true);

    OpenButton = &AddChildControl<KSpriteButton>(_back->Object(), "OpenButton", {0, 165, 0.1f});
    OpenButton->transform().SetLocalEulerAngles({0, 0, -90});
    OpenButton->SetLayer(Layer());
    OpenButton->CollectionPath = Atlases::Gameplay;
    OpenButton->NormalSpritePath = "QuestButton";
    OpenButton->SetNormalColor(Palette::DarkRed);
    // The same colour as the normal one, so the tab looks no different while AnimateIn keeps it
    // disabled.
    OpenButton->DisabledColor = Palette::DarkRed;
    OpenButton->FontPath = "Fonts/MyriadPro";
    OpenButton->FontSize = 115;
    OpenButton->SetText("...");
    OpenButton->Load();
    if (KText* label = OpenButton->Label()) {
        MoveLocal(*label, {0, 40, 0});
        label->SetColor(Palette::Red);
    }
    OpenButton->OnPressed.Add([this](KButton&) { OpenOrClose(nullptr); });

    _text = &AddChildControl<KText>(_back->Object(), "Text", {0, -35, -0.1f});
    _text->FontPath = "Fonts/MyriadPro";
    _text->SetFontSize(36);
    _text->SetMaxWidth(0.9f * width);
    _text->SetColor(platform::Color::White());
    _text->SetText(LangLibrary::GetText("Battle.ExitText"));
    _text->SetLayer(Layer());
    _text->Load();

    ExitButton = &MenuButton(_back->Object(), "ExitButton", "Battle.Exit", Palette::ButtonsBlue);
    AutobattleButton = &MenuButton(_back->Object(), "AutoBattleButton", "Battle.Auto", Palette::MoneyGreen);
    // Each offset is half the other button's width plus 10: 280 / 2 + 10 = 150, so the centres
    // stand at -150 and 150 with 20 units between the edges.
    MoveLocal(*ExitButton, {-(AutobattleButton->Size().x / 2.0f + 10.0f), 0, 0});
    MoveLocal(*AutobattleButton, {ExitButton->Size().x / 2.0f + 10.0f, 0, 0});

    _collider = OpenButton->Collider();
    KGUI::Load();
}

void ExitBattleControl::OpenOrClose(std::function<void()> callback) {
    // The flag turns when a move starts, not when it ends, so a tap during the move already asks
    // for the opposite one.
    if (_opened) {
        Close(std::move(callback));
    } else {
        Open(std::move(callback));
    }
}

void ExitBattleControl::Open(std::function<void()> callback) {
    _opened = true;
    // The tab is turned by -90 degrees, so its local x runs down the screen: this box
    // covers the whole visible area and any tap reaches the tab, which closes the menu.
    const platform::Vector3 screen = Help::TargetScreenSize();
    const platform::Vector3 size = _collider->Size();
    // For a screen 1136 high with its centre at 568, the box is 1636 long and centred at -318, so
    // it reaches from 1136 above the tab to 500 below it. The depth is kept as it was.
    _collider->SetSize({screen.y + 500.0f, screen.x, size.z});
    _collider->SetCenter({250.0f - Help::ScreenCenter().y, 0, _collider->Center().z});
    _back->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseBackIn>(std::make_unique<ActionPositionTo>(OpenedBack, OpenSeconds)),
        Then(std::move(callback))));
}

void ExitBattleControl::Close(std::function<void()> callBack) {
    _opened = false;
    const platform::Vector3 size = _collider->Size();
    const platform::Vector2 tab = OpenButton->Size();
    // Undoes the stretching done by Open: the box is the tab's size again, but on neither axis
    // smaller than the least touch area.
    _collider->SetSize({std::max(tab.x, Help::TouchAreaMinSize.x), std::max(tab.y, Help::TouchAreaMinSize.y), size.z});
    _collider->SetCenter({0, 0, _collider->Center().z});
    _back->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseBackIn>(std::make_unique<ActionPositionTo>(ClosedBack, OpenSeconds)),
        Then(std::move(callBack))));
}

// The panel is put out of view at once, so it doesn't show during the delay. The tab is enabled by
// the last step of the sequence: with a delay of 0.2 that is after 0.2 + 0.5 = 0.7 seconds.
void ExitBattleControl::AnimateIn(float delay) {
    OpenButton->SetState(KButton::States::Disabled());
    _back->transform().SetLocalPosition(HiddenBack);
    KSpriteButton* tab = OpenButton;
    _back->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionDelay>(delay),
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionPositionTo>(ShownBack, ShowSeconds)),
        std::make_unique<ActionCallFunc>([tab](IActionTarget*) { tab->SetState(KButton::States::Normal()); })));
}

void ExitBattleControl::AnimateOut(float delay) {
    (void)delay;
    // Nothing is destroyed or called at the end; the panel's objects stay in place below.
    _back->RunAction(std::make_shared<ActionEaseExponentialOut>(
        std::make_unique<ActionPositionTo>(HiddenBack, ShowSeconds)));
}

}  // namespace Alpha
