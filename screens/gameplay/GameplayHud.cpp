/*
 * Builds the gameplay scene's fixed controls and afterwards shows, hides and animates them. Build
 * lays out the back, the top panel with its counters and the bottom row, and remembers the
 * controls the other methods work on; those methods skip a control that no longer exists. The top
 * panel can disappear in two separate ways: HideTopPanel slides it out and notes that in a flag,
 * whereas HideGui only fades its colour, so each needs its own counterpart to undo it. Fades that
 * end by switching an object off do so in a callback at the end of the action sequence.
 */
#include "screens/gameplay/GameplayHud.hpp"

#include "core/GameConst.hpp"
#include "game/root/actions/ActionCallFunc.hpp"
#include "game/root/actions/ActionEaseOf.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/quest_button.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/gameplay/hud/CoinsUpdater.hpp"
#include "screens/gameplay/hud/ConsulUpdater.hpp"
#include "screens/gameplay/hud/MoneyUpdater.hpp"
#include "screens/gameplay/hud/TurnsCounter.hpp"
#include "screens/shell/Dialog.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/Counter.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"
#include "ui/meshes/ShurikenMesh.hpp"

#include <algorithm>
#include <memory>
#include <utility>

namespace Alpha {
namespace {

constexpr float Row = static_cast<float>(GameConst::GUI_BOTTOM);
constexpr float Top = static_cast<float>(GameConst::GUI_TOP);
constexpr float Depth = GameConst::GUI_DEPTH;

// Extra distance from the upper edge on displays with a notch. It lowers the panel and the
// counters alike, and HideTopPanel adds it to the way out.
float Notch() { return GameConst::HasDisplayNotch() ? 40.0f : 0.0f; }

// A new object `name` under `parent` with the control T, placed at the world position.
template <class T>
T& AddAt(platform::SceneObject& parent, const char* name, platform::Vector3 world) {
    // The control is created at its parent's origin and then moved in world coordinates, so
    // callers can use screen positions whatever the parent's own position is.
    T& control = AddChildControl<T>(parent, name, {});
    control.Object().transform().SetPosition(world);
    return control;
}

// An empty `press` is accepted; the button then simply does nothing.
void Press(KButton& button, std::function<void()> press) {
    button.OnPressed.Add([press = std::move(press)](KButton&) {
        if (press) {
            press();
        }
    });
}

std::shared_ptr<Action> ColorTo(platform::Color color, float seconds) {
    return std::make_shared<ActionColorTo>(color, seconds);
}

}  // namespace

// Ownership of the presses is split: the coins' handler is moved out for the top panel, the other
// three are moved out while the bottom row is built. Each is taken once, so handing on the partly
// emptied struct is fine.
void GameplayHud::Build(platform::SceneObject& root, ICentralButtonHost& host, Presses presses) {
    BuildBack(root);
    BuildTopPanel(root, std::move(presses.Coins));
    BuildBottomRow(root, host, presses);
}

// The back covers the target screen at depth 10, behind the other controls. The vignette is its
// child, so switching the back off hides both.
void GameplayHud::BuildBack(platform::SceneObject& root) {
    const platform::Vector3 centre = Help::ScreenCenter();
    const platform::Vector3 max = Help::TargetScreenMax();
    const platform::Vector3 size = Help::TargetScreenSize();
    KMesh& back = AddAt<KMesh>(root, "Back", {centre.x, centre.y, 10.0f});
    back.Load({size.x, size.y}, platform::Color::White());
    _back = &back;

    ShurikenMesh& fade = AddChildControl<ShurikenMesh>(back.Object(), "Fade", {});
    fade.ScreenWidth = max.x;
    fade.ScreenHeight = max.y;
    const platform::Vector3 at = back.Object().transform().Position();
    fade.Build(at, {0.7f * max.x, 0.7f * max.y}, Palette::LightGray, 200.0f);
    platform::Transform& fadeTransform = fade.Object().transform();
    // A smaller z is nearer to the viewer. The tiny step puts the vignette just before the back,
    // so the two do not share one depth.
    fadeTransform.SetPosition(fadeTransform.Position() + platform::Vector3{0.0f, 0.0f, -0.01f});
    _fade = &fade;
}

void GameplayHud::BuildTopPanel(platform::SceneObject& root, std::function<void()> coinsTap) {
    const platform::Vector3 zero = Help::TargetScreenZero();
    const platform::Vector3 centre = Help::ScreenCenter();
    const platform::Vector3 max = Help::TargetScreenMax();
    const platform::Vector3 size = Help::TargetScreenSize();
    // The common height of the three counters: the offset and the notch are taken off the screen's
    // upper edge. The panel's lower edge lies 63 units below it.
    const float counters = max.y - Top - Notch();

    KSlicedSprite& panel = AddAt<KSlicedSprite>(root, "TopPanel", {zero.x, max.y - Top - 63.0f - Notch(), Depth});
    panel.Load(Atlases::Gameplay, "TopPanel");
    // With the anchor in the lower left corner the panel's position is its left end, so it can be
    // placed at the screen's left edge whatever its width.
    panel.SetAnchor(platform::SpriteAnchor::LowerLeft);
    const GameConst::Size2 panelSize = GameConst::GUI_TOP_PANEL_SIZE();
    panel.SetSize({panelSize.x, panelSize.y});
    panel.SetBorder(0.3f, 0.0f, 0.3f, 0.0f);
    // Position actions then work in local coordinates, which is what HideTopPanel reads and both
    // slides use as their target.
    panel.SetActionsLocalMode(true);
    _topPanel = &panel;

    Counter& money = AddAt<Counter>(panel.Object(), "Money", {zero.x + 0.13f * size.x, counters, -11.0f});
    money.Load<MoneyUpdater>(Palette::AlmostBlack, "MoneyIcon");
    _money = &money;

    Counter& coins = AddAt<Counter>(panel.Object(), "Coins", {centre.x + 40.0f, counters, -11.0f});
    coins.Load<CoinsUpdater>(Palette::Gold, "CoinsIcon");
    auto& collider = coins.Object().AddComponent<platform::BoxCollider>();
    // The touch area is shifted to the left because the icon stands left of the counter's origin.
    // It reaches from -345 to 55 across (-145 minus and plus 200) and from -35 to 45 in height.
    collider.SetCenter({-145.0f, 5.0f, 0.0f});
    collider.SetSize({400.0f, 80.0f, 1.0f});
    coins.Object().AddComponent<platform::TapGesture>().StateChanged.Add(
        [tap = std::move(coinsTap)](const platform::GestureStateChange& change) {
            // The gesture reports other states too; acting on the ended one alone gives one call
            // for each tap.
            if (change.State == platform::GestureState::Ended && tap) {
                tap();
            }
        });
    _coins = &coins;

    TurnsCounter& turns = AddAt<TurnsCounter>(panel.Object(), "Turns", {zero.x + 0.865f * size.x, counters, -11.0f});
    turns.Load();
    _turns = &turns;
}

void GameplayHud::BuildBottomRow(platform::SceneObject& root, ICentralButtonHost& host, Presses& presses) {
    const platform::Vector3 zero = Help::TargetScreenZero();
    const platform::Vector3 centre = Help::ScreenCenter();
    const platform::Vector3 size = Help::TargetScreenSize();

    KSpriteButton& menu = AddAt<KSpriteButton>(root, "MenuButton", {zero.x, Row, Depth});
    menu.CollectionPath = Atlases::Gameplay;
    menu.NormalSpritePath = "QuestButton";
    menu.SetNormalColor(Palette::Gray);
    menu.DisabledColor = Palette::Gray;
    menu.FontPath = "Fonts/MyriadPro";
    menu.FontSize = 115;
    menu.SetText("...");
    menu.Load();
    // The three dots are turned by 90 degrees to stand upright, and the label is pulled 5 units
    // forward to lie before the button's sprite.
    if (KText* label = menu.Label()) {
        MoveLocal(*label, {-38.0f, 0.0f, -5.0f});
        label->Object().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }
    menu.SetInternalScale(-1.0f, 1.0f, 1.0f);
    // The final place needs the button's width, known only after Load, hence the second
    // positioning. The left side sticks out 20 units beyond the screen edge: a width of 200 puts
    // the centre 80 units inside.
    menu.Object().transform().SetPosition({zero.x + menu.Size().x / 2 - 20.0f, Row, Depth});
    Press(menu, std::move(presses.Menu));
    _menuButton = &menu;

    CounterButton& consul = AddAt<CounterButton>(root, "ConsulButton", {zero.x + 0.75f * size.x, Row, Depth});
    consul.Load<ConsulUpdater>("ConsulButton");
    Press(consul, std::move(presses.Consul));
    consul.Object().transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    consul.Show();
    consul.SetState(KButton::States::Disabled());
    _consul = &consul;

    CounterButton& avatarButton = AddAt<CounterButton>(root, "AvatarButton", {zero.x + 0.25f * size.x, Row, Depth});
    avatarButton.Load("AvatarButton");
    avatarButton.DisableCounter();
    Press(avatarButton, std::move(presses.Avatar));
    avatarButton.Show();
    // The portrait is a child of its button and so moves and hides with it; -0.1 keeps it in front
    // of the button's face.
    Avatar& avatar = AddChildControl<Avatar>(avatarButton.Object(), "Avatar", {0.0f, 0.0f, -0.1f});
    avatar.Load(-1, -1, -1, -1);
    avatar.Object().transform().SetLocalScale({0.55f, 0.55f, 0.55f});
    _avatarButton = &avatarButton;
    _avatar = &avatar;

    Alpha::CentralButton& central = AddAt<Alpha::CentralButton>(root, "CentralButton", {centre.x, Row, Depth});
    // The host is set before the button is loaded and shown, so there is no moment when a visible
    // button lacks the target of its presses.
    central.SetHost(&host);
    central.Load(CentralButton::Types::Army);
    central.Object().transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    central.Show();
    _centralButton = &central;
}

void GameplayHud::HideTopPanel() {
    KSlicedSprite* panel = _topPanel.Get();
    if (panel == nullptr || _topPanelHided) {
        return;
    }
    // The resting height is read before the slide begins. The flag test above protects it: a
    // second hide would store the hidden height as the resting one, and the panel would never come
    // back.
    _topPanelShowedPosY = panel->Object().transform().LocalPosition().y;
    // Moves up by the panel's full height plus the notch distance. For a height of 100 with a
    // notch, a resting y of 500 becomes 640.
    const float y = _topPanelShowedPosY + GameConst::GUI_TOP_PANEL_SIZE().y + Notch();
    panel->RunAction(std::make_shared<ActionEaseBackIn>(
        std::make_unique<ActionPositionTo>(-Help::TargetScreenCenter().x, y, Depth, 0.4f)));
    _topPanelHided = true;
}

// Works only after a hide, because only then has the resting height been stored. The x is that of
// the left edge seen from the root, which Gameplay::Start places on the screen's centre.
void GameplayHud::ShowTopPanel() {
    KSlicedSprite* panel = _topPanel.Get();
    if (panel == nullptr || !_topPanelHided) {
        return;
    }
    panel->RunAction(std::make_shared<ActionEaseBounceOut>(
        std::make_unique<ActionPositionTo>(-Help::TargetScreenCenter().x, _topPanelShowedPosY, Depth, 0.7f)));
    _topPanelHided = false;
}

// The menu button is left to the callers, since it fades by opacity or colour while these three
// have their own Show and Hide.
void GameplayHud::SetButtonsShown(bool shown) {
    for (CounterButton* button : {_avatarButton.Get(), _consul.Get()}) {
        if (button != nullptr) {
            shown ? button->Show() : button->Hide();
        }
    }
    if (Alpha::CentralButton* central = _centralButton.Get()) {
        shown ? central->Show() : central->Hide();
    }
}

void GameplayHud::ShowBottomPanel() {
    SetButtonsShown(true);
    Help::QuestControlButtonVisible(true);
    if (KSpriteButton* menu = _menuButton.Get()) {
        // A finished hide has left the object inactive, so it is switched on before the fade
        // starts.
        menu->Object().SetActive(true);
        menu->SetState(KButton::States::Normal());
        menu->RunAction(std::make_shared<ActionOpacityTo>(1.0f, 0.3f));
    }
}

void GameplayHud::HideBottomPanel() {
    SetButtonsShown(false);
    Help::QuestControlButtonVisible(false);
    if (KSpriteButton* menu = _menuButton.Get()) {
        // Disabled at once, so that the button takes no presses during the half second in which it
        // is still visible.
        menu->SetState(KButton::States::Disabled());
        platform::WeakHandle<KSpriteButton> handle(menu);
        // The object is switched off in the sequence's last step, because doing it right away
        // would cut off the fade.
        menu->RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionOpacityTo>(0.0f, 0.5f), std::make_unique<ActionCallFunc>([handle](IActionTarget*) {
                if (KSpriteButton* button = handle.Get()) {
                    button->Object().SetActive(false);
                }
            })));
    }
}

// Brings the back in within 1 s and the vignette within 1.5 s; `callback` hangs on the longer one,
// so both are complete when it runs. It is not called when either mesh is gone, nor when a
// HideBack stops the sequence earlier.
void GameplayHud::ShowBack(std::function<void()> callback) {
    KMesh* back = _back.Get();
    ShurikenMesh* fade = _fade.Get();
    if (back == nullptr || fade == nullptr) {
        return;
    }
    // A HideBack still under way must be stopped first, or its last step would switch the back off
    // again after it has been shown.
    back->StopAllActions();
    fade->StopAllActions();
    back->Object().SetActive(true);
    back->RunAction(std::make_shared<ActionEaseExponentialOut>(std::make_unique<ActionOpacityTo>(1.0f, 1.0f)));
    fade->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialOut>(std::make_unique<ActionOpacityTo>(1.0f, 1.5f)),
        std::make_unique<ActionCallFunc>([callback = std::move(callback)](IActionTarget*) {
            if (callback) {
                callback();
            }
        })));
}

// Reverses ShowBack with the vignette leading: it is gone after 0.7 s, the back after 1 s. The
// back has to finish last, because switching it off also removes the vignette, its child.
void GameplayHud::HideBack() {
    KMesh* back = _back.Get();
    ShurikenMesh* fade = _fade.Get();
    if (back == nullptr || fade == nullptr) {
        return;
    }
    // Also drops a waiting ShowBack callback.
    back->StopAllActions();
    fade->StopAllActions();
    fade->RunAction(std::make_shared<ActionEaseExponentialIn>(std::make_unique<ActionOpacityTo>(0.0f, 0.7f)));
    platform::WeakHandle<KMesh> handle(back);
    back->RunAction(std::make_shared<ActionSequence>(
        std::make_unique<ActionEaseExponentialIn>(std::make_unique<ActionOpacityTo>(0.0f, 1.0f)),
        std::make_unique<ActionCallFunc>([handle](IActionTarget*) {
            if (KMesh* mesh = handle.Get()) {
                mesh->Object().SetActive(false);
            }
        })));
}

// Lifts the coins counter onto the dialogs' layer, or puts it back, so that it can be seen over an
// open dialog.
void GameplayHud::RaiseCoins(bool raised) {
    Counter* coins = _coins.Get();
    if (coins == nullptr) {
        return;
    }
    // The plate is fetched before the layer is set, so that a plate made on this first call is
    // among the children that receive it.
    CoinsPlate(*coins).Object().SetActive(raised);
    // Lowered, the counter returns to the top panel's layer, or to layer 0 when the panel is gone.
    const int layer = raised ? Dialog::LAYER : _topPanel ? _topPanel->Object().Layer() : 0;
    coins->Object().SetLayerRecursively(layer);
    if (auto* collider = coins->Object().GetComponent<platform::BoxCollider>()) {
        // While raised the counter is for display only; a tap on it must not start the coins
        // action under the dialog.
        collider->SetEnabled(!raised);
    }
}

// The plate is created once, on first need, but measured on each call, because the number's width
// changes with the coins.
KSlicedSprite& GameplayHud::CoinsPlate(Counter& coins) {
    if (_coinsPlate == nullptr) {
        platform::SceneObject& object = platform::SceneObject::Create("Plate", &coins.Object());
        KSlicedSprite& plate = object.AddComponent<KSlicedSprite>();
        plate.Load(Atlases::Gameplay, "DialogBack");
        plate.SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
        _coinsPlate = &plate;
    }
    KSlicedSprite& plate = *_coinsPlate;
    // Around the icon (left of the origin) and the number (right of it), as they stand now.
    constexpr platform::Vector2 Padding{14.0f, 6.0f};
    // The icon's far edge, a negative x, or 0 without an icon.
    const float left = coins.Icon() != nullptr ? -coins.Icon()->Size().x - Counter::OFFSET : 0.0f;
    const platform::Vector2 number = coins.Text() != nullptr ? coins.Text()->Size() : platform::Vector2{};
    const float height = std::max(number.y, coins.Icon() != nullptr ? coins.Icon()->Size().y : 0.0f);
    plate.Object().transform().SetLocalPosition({(left + number.x) / 2, 2.0f, 0.05f});
    // Subtracting the negative `left` adds the icon's share to the width. If `left` is -60, the
    // number 90 wide and the taller part 50 high, the plate is 90 + 60 + 28 = 178 by 50 + 12 = 62,
    // centred at x = 15.
    plate.SetSize({number.x - left + 2 * Padding.x, height + 2 * Padding.y});
    return plate;
}

// Fades the display where it stands. The slide flag is not touched, so a panel that was slid out
// stays out after ShowGui and still needs ShowTopPanel.
void GameplayHud::HideGui() {
    if (KSlicedSprite* panel = _topPanel.Get()) {
        panel->RunAction(ColorTo(Palette::WhiteTransparent, 0.5f));
    }
    // The counters are of different types, so they are cast to their common base to share one
    // loop. They are coloured one by one in addition to the panel that holds them.
    for (KGUI* counter : {static_cast<KGUI*>(_money.Get()), static_cast<KGUI*>(_turns.Get()),
                          static_cast<KGUI*>(_coins.Get())}) {
        if (counter != nullptr) {
            counter->RunAction(ColorTo(Palette::WhiteTransparent, 0.5f));
        }
    }
    if (KSpriteButton* menu = _menuButton.Get()) {
        platform::WeakHandle<KSpriteButton> handle(menu);
        menu->RunAction(std::make_shared<ActionSequence>(
            std::make_unique<ActionOpacityTo>(0.0f, 0.5f), std::make_unique<ActionCallFunc>([handle](IActionTarget*) {
                if (KSpriteButton* button = handle.Get()) {
                    button->Object().SetActive(false);
                }
            })));
        menu->SetState(KButton::States::Disabled());
    }
    SetButtonsShown(false);
    Help::QuestControlButtonVisible(false);
}

// The counterpart of HideGui: the panel and the counters go back to white, the untinted colour.
void GameplayHud::ShowGui() {
    if (KSlicedSprite* panel = _topPanel.Get()) {
        panel->RunAction(ColorTo(platform::Color::White(), 0.5f));
    }
    for (KGUI* counter : {static_cast<KGUI*>(_money.Get()), static_cast<KGUI*>(_turns.Get()),
                          static_cast<KGUI*>(_coins.Get())}) {
        if (counter != nullptr) {
            counter->RunAction(ColorTo(platform::Color::White(), 0.5f));
        }
    }
    if (KSpriteButton* menu = _menuButton.Get()) {
        menu->Object().SetActive(true);
        // Gray and not white, because that is the normal colour the menu button was built with.
        menu->RunAction(ColorTo(Palette::Gray, 0.5f));
        menu->SetState(KButton::States::Normal());
    }
    SetButtonsShown(true);
    Help::QuestControlButtonVisible(true);
}

// Shows the button at once, without a fade and without the rest of the bottom row.
void GameplayHud::ShowMenuButton() {
    KSpriteButton* menu = _menuButton.Get();
    if (menu == nullptr) {
        return;
    }
    // A hiding fade may still be running, and its last step would switch the button off again.
    menu->StopAllActions();
    menu->SetState(KButton::States::Normal());
    menu->Object().SetActive(true);
    platform::Color color = menu->Color();
    // Such a fade may have left the button partly or fully transparent, so the opacity is restored
    // and the tint kept as it is.
    color.a = 1.0f;
    menu->SetColor(color);
}

}  // namespace Alpha
