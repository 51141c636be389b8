/*
 * Lets the player compose a face from a skin colour and three part layers. Load copies the stored
 * indexes into working values, the buttons and the carousel change only those, and Save alone
 * writes them to the Player, so closing in another way drops the edits. _elements holds a sprite
 * for every variant of every layer. The active layer's sprites all sit in the carousel _items,
 * while each other layer shows just its chosen sprite on _face; SwitchPartTo trades the layers
 * between the two places.
 */
#include "screens/gameplay/avatar/AvatarDialog.hpp"

#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "screens/gameplay/avatar/AvatarParts.hpp"
#include "screens/gameplay/avatar/Mask.hpp"
#include "screens/shell/DialogButton.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/CarrouselMenu.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <memory>
#include <string>

namespace Alpha {
namespace {

constexpr float PanelHeight = 900.0f;
constexpr float SkinTime = 0.1f;
constexpr platform::Vector3 MenuPosition{0, 220, -1};

// Copies a table into a vector, so that tables of different lengths fit in one array.
template <std::size_t N>
std::vector<std::string_view> Names(const std::array<std::string_view, N>& table) {
    return {table.begin(), table.end()};
}

}  // namespace

AvatarDialog& AvatarDialog::Show(DialogHandler onClose) {
    AvatarDialog& dialog = platform::SceneObject::Create("AvatarDialog").AddComponent<AvatarDialog>();
    dialog.Load();
    if (onClose) {
        dialog.OnCloseHandler.Add(std::move(onClose));
    }
    return dialog;
}

// Gives every control the dialog's layer and sorting order straight after creation, before the
// caller loads it.
template <class T>
T& AvatarDialog::Control(const char* name, platform::SceneObject& parent, platform::Vector3 local) {
    T& control = AddChildControl<T>(parent, name, local);
    control.Object().SetLayer(LAYER);
    control.SetSortingOrder(ORDER);
    return control;
}

void AvatarDialog::Load() {
    const Player& player = Player::RealPlayer();
    // Four negative indexes ask for the player's stored face. The resolved values serve as indexes
    // into the tables and _elements from here on.
    const AvatarIndexes stored = AvatarParts::Resolve({-1, -1, -1, -1}, player);
    _skinColor = stored.skin;
    _top = stored.top;
    _center = stored.center;
    _bottom = stored.bottom;
    _activePart = Part::Top;
    Object().SetLayer(LAYER);

    const platform::Vector2 size{0.95f * Help::ScreenSize().x, PanelHeight};
    _back = &Control<KSlicedSprite>("Back", Object(), {0, 0, -0.1f});
    _back->SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    _back->Load(Atlases::Gameplay, "DialogBack");
    _back->SetSize(size);
    platform::SceneObject& panel = _back->Object();

    _title = &Control<KText>("Title", panel, {0, size.y / 2 - 60, -4});
    _title->FontPath = "Fonts/Stavrel";
    _title->SetFontSize(36);
    _title->SetColor(Palette::AlmostBlack);
    _title->SetText(LangLibrary::GetText("Avatar.Title"));
    _title->Load();

    _items = &Control<CarrouselMenu>("Menu", panel, MenuPosition);
    _items->SetColliderSize({Help::TargetScreenSize().x, 200});
    _items->SetDistanceStep(180);
    _items->ScaleStep = 0.2f;
    _items->ScaleToAlpha = 1;
    _items->DeadZone = 8;
    _items->ChildsZMargin = Depth(Part::Top);
    _items->Load();

    // Masks cover the carousel's overflow on both sides. On a screen 640 wide the panel is 608 and
    // the right mask's centre lies at (608 + 1000) / 2 - 16 = 788. Given a mask one unit wide
    // before scaling, it covers 288 to 1288 and so begins 16 inside the panel's edge at 304.
    for (const float side : {1.0f, -1.0f}) {
        Mask& mask = Mask::Create(panel);
        mask.Object().transform().SetLocalPosition(
            MenuPosition + platform::Vector3{side * ((size.x + 1000) / 2 - 16), 0, 0});
        mask.Object().transform().SetLocalScale({1000, 300, 0.8f});
        mask.Object().SetName(side > 0 ? "RightMask" : "LeftMask");
    }

    _rightArrow = &Control<KSprite>("RightArrow", _items->Object(), {260, 0, 0.9f});
    _rightArrow->Load(Atlases::Dialogs, "Arrow");
    _leftArrow = &Control<KSprite>("LeftArrow", _items->Object(), {-260, 0, 0.9f});
    _leftArrow->Load(Atlases::Dialogs, "Arrow");
    // A negative x scale mirrors the shared arrow sprite to point left.
    _leftArrow->Object().transform().SetLocalScale({-1, 1, 1});
    _faceBack = &Control<KSprite>("FaceBack", _items->Object(), {0, 0, 0.1f});
    _faceBack->Load(Atlases::Dialogs, "AvatarBack");
    // The z offsets of FaceBack and Face, 0.1 and -0.1, cancel out, so the face lies in the menu's
    // own plane. A part's depth is thus the same number under the face as under the menu.
    _face = &Control<KSprite>("Face", _faceBack->Object(), {0, 0, -0.1f});
    _face->Load(Atlases::Gameplay, "Face");

    _topButton = &PartButton("TopButton", "TopIcon", -150, Part::Top);
    _centerButton = &PartButton("CenterButton", "CenterIcon", 0, Part::Center);
    _bottomButton = &PartButton("BottomButton", "BottomIcon", 150, Part::Bottom);
    // Top starts as the active part, and SwitchPartTo returns early for the active part, so its
    // button is highlighted by hand.
    _topButton->SetNormalColor(Palette::LightYellow);
    _topButton->SetColor(Palette::LightYellow);

    const int skins = static_cast<int>(Palette::SkinColors.size());
    for (int j = 0; j < skins; ++j) {
        const std::string name = "Color" + std::to_string(j);
        KSpriteButton& button = Control<KSpriteButton>(name.c_str(), panel, SkinButtonPosition(j));
        button.CollectionPath = Atlases::Dialogs;
        button.NormalSpritePath = "SkinColor";
        button.SetNormalColor(Palette::SkinColors[static_cast<std::size_t>(j)]);
        button.Load();
        // The index is captured by value, so each button keeps its own colour number.
        button.OnPressed.Add([this, j](KButton&) { SwitchSkinTo(j, true); });
        _skinColorButtons.push_back(&button);
    }
    _skinSelector = &Control<KSprite>("SkinSelector", panel, SkinButtonPosition(_skinColor));
    _skinSelector->Load(Atlases::Dialogs, "SkinSelector");
    // SkinButtonPosition is relative to the panel, so the selector's move actions have to work in
    // local coordinates.
    _skinSelector->SetActionsLocalMode(true);

    _randomAvatarButton = &Control<DialogButton>("RandomAvatarButton", panel, {0, -250, -0.1f});
    _randomAvatarButton->Load(LangLibrary::GetText("Avatar.Random"), DialogButton::Resource::None, -1,
                              Palette::ButtonsBlue);
    _randomAvatarButton->OnPressed.Add([this](KButton&) { SetRandom(); });
    _saveButton = &Control<DialogButton>("SaveButton", panel, {0, -350, -0.1f});
    _saveButton->Load(LangLibrary::GetText("Avatar.Save"), DialogButton::Resource::None, -1, Palette::MoneyGreen);
    _saveButton->OnPressed.Add([this](KButton&) { Save(); });

    _closeButton = &Control<KSpriteButton>("CloseButton", panel, {});
    _closeButton->CollectionPath = Atlases::Gameplay;
    _closeButton->NormalSpritePath = "CloseButton";
    _closeButton->SetNormalColor(Palette::Gray);
    _closeButton->Load();
    // The position depends on the button's size, so it is set after loading. With a 608 wide panel
    // and a button 40 wide, x = 304 - 25 - 40 = 239.
    const platform::Vector2 close = _closeButton->Size();
    _closeButton->transform().SetLocalPosition(
        {size.x / 2 - 25 - close.x, size.y / 2 - 25 - close.y, -0.1f});
    _closeButton->OnPressed.Add([this](KButton&) { InvokeClosing(DefaultCloseAnswer); });

    // Comes after the face, the menu and the masks, all of which it uses. The skin is then set
    // without animation, so the dialog opens in its final state.
    BuildElements();
    SwitchSkinTo(_skinColor, false);
    KGUI::Load();
}

// Parents the button to _back, which must exist by now. The part is captured by value for the
// press handler.
KSpriteButton& AvatarDialog::PartButton(const char* name, const char* icon, float x, Part part) {
    KSpriteButton& button = Control<KSpriteButton>(name, _back->Object(), {x, -10, -0.1f});
    button.CollectionPath = Atlases::Dialogs;
    button.NormalSpritePath = "PartBack";
    button.Load();
    Control<KSprite>("Icon", button.Object(), {0, 10, -0.1f}).Load(Atlases::Dialogs, icon);
    button.OnPressed.Add([this, part](KButton&) { SwitchPartTo(part); });
    return button;
}

// Creates the sprites of all three layers under the face, then hands the Top layer to the
// carousel. Sprites are created once; later switches only show, hide and reparent them.
void AvatarDialog::BuildElements() {
    const std::array<std::vector<std::string_view>, 3> tables{Names(AvatarParts::Top), Names(AvatarParts::Center),
                                                              Names(AvatarParts::Bottom)};
    for (std::size_t layer = 0; layer < tables.size(); ++layer) {
        // Relies on the Part values following the order of the tables: Top 0, Center 1, Bottom 2.
        // _elements is indexed the same way.
        const Part part = static_cast<Part>(layer);
        for (std::size_t i = 0; i < tables[layer].size(); ++i) {
            const std::string name(tables[layer][i]);
            KSprite& element = Control<KSprite>(name.c_str(), _face->Object(), {0, 0, Depth(part)});
            element.Load(Atlases::Gameplay, name);
            // All Top variants are shown, since the carousel displays them. Of the other layers
            // only the chosen one is: with _center at 2, just the third Center sprite is active.
            element.Object().SetActive(part == Part::Top || static_cast<int>(i) == Value(part));
            _elements[layer].push_back(&element);
            // Remembered for OnDestroy, which must find the sprite under whichever parent it has
            // by then.
            _created.emplace_back(&element.Object());
        }
    }
    std::vector<platform::SceneObject*> masked;
    for (KSprite* element : _elements[0]) {
        masked.push_back(&element->Object());
    }
    std::vector<KGUI*> items(_elements[0].begin(), _elements[0].end());
    _items->AddChilds(items);
    _items->SetSelection(_top);
    // Added after the first SetSelection, so that call doesn't reach it. The handler reads
    // _activePart when it fires, so this single one serves all three layers.
    _items->SelectedChanged.Add([this](KGUI&, int index) { Value(_activePart) = index; });
    for (Mask* mask : _back->Object().GetComponentsInChildren<Mask>()) {
        mask->SetTargets(masked);
    }
}

// The index must be valid for Palette::SkinColors; it isn't checked here.
void AvatarDialog::SwitchSkinTo(int index, bool animate) {
    _skinColor = index;
    // Running actions are stopped first, or a quick second press would leave two animations
    // pulling at the same position and colour.
    _skinSelector->StopAllActions();
    _face->StopAllActions();
    const platform::Color color = Palette::SkinColors[static_cast<std::size_t>(index)];
    if (animate) {
        _skinSelector->RunAction(std::make_shared<ActionPositionTo>(SkinButtonPosition(index), SkinTime));
        _skinSelector->RunAction(std::make_shared<ActionColorTo>(color, SkinTime));
        _face->RunAction(std::make_shared<ActionColorTo>(color, SkinTime));
        return;
    }
    _skinSelector->transform().SetLocalPosition(SkinButtonPosition(index));
    _skinSelector->SetColor(color);
    _face->SetColor(color);
}

// Puts the active layer back on the face and fills the carousel with the new one. Going from Top
// to Center with _top at 3, Top sprite 3 stays visible at x = 0, the other Top sprites are hidden,
// and all Center sprites appear in the menu with number _center selected.
void AvatarDialog::SwitchPartTo(Part part) {
    if (part == _activePart) {
        return;
    }
    std::vector<KSprite*>& released = _elements[static_cast<std::size_t>(_activePart)];
    for (std::size_t i = 0; i < released.size(); ++i) {
        platform::Transform& at = released[i]->transform();
        if (static_cast<int>(i) == Value(_activePart)) {
            // The carousel may have left the chosen sprite off centre, so x is reset while height
            // and depth stay.
            const platform::Vector3 local = at.LocalPosition();
            at.SetLocalPosition({0, local.y, local.z});
        } else {
            released[i]->Object().SetActive(false);
        }
    }
    ButtonOf(_activePart)->SetNormalColor(platform::Color::White());
    ButtonOf(_activePart)->SetColor(platform::Color::White());
    ButtonOf(_activePart)->SetState(KButton::States::Normal());
    // The sprites go back under the face and have to survive this, because _elements uses them
    // again at the next switch.
    _items->Clear(false, &_face->Object());

    // Set before the new selection, since the selection handler writes to the value of the active
    // part; otherwise the new index could land in the old layer.
    _activePart = part;
    // Updated before the sprites are added, so the carousel works with the depth of the new layer.
    _items->ChildsZMargin = Depth(part);
    std::vector<KSprite*>& taken = _elements[static_cast<std::size_t>(part)];
    std::vector<platform::SceneObject*> masked;
    for (KSprite* element : taken) {
        element->Object().SetActive(true);
        masked.push_back(&element->Object());
    }
    _items->AddChilds(std::vector<KGUI*>(taken.begin(), taken.end()));
    _items->SetSelection(Value(part));
    // The masks have to follow the layer that is now in the carousel.
    for (Mask* mask : _back->Object().GetComponentsInChildren<Mask>()) {
        mask->SetTargets(masked);
    }
    ButtonOf(part)->SetNormalColor(Palette::LightYellow);
    ButtonOf(part)->SetColor(Palette::LightYellow);
    ButtonOf(part)->SetState(KButton::States::Normal());
}

// Hides the old sprites while the working values still point at them, then draws new values and
// shows the matching sprites. The active layer is skipped in both loops, as its variants all stay
// visible and the carousel jumps instead.
void AvatarDialog::SetRandom() {
    for (const Part part : {Part::Top, Part::Center, Part::Bottom}) {
        if (part != _activePart) {
            _elements[static_cast<std::size_t>(part)][static_cast<std::size_t>(Value(part))]->Object().SetActive(false);
        }
    }
    RandomGenerator& random = Help::Random();
    // Each range is the number of sprites built, so an index always fits _elements. The skin is
    // drawn last, unlike in Avatar::LoadRandom, so equal generator states give different faces.
    _top = random.Next(static_cast<int>(_elements[0].size()));
    _center = random.Next(static_cast<int>(_elements[1].size()));
    _bottom = random.Next(static_cast<int>(_elements[2].size()));
    for (const Part part : {Part::Top, Part::Center, Part::Bottom}) {
        if (part != _activePart) {
            KSprite& shown = *_elements[static_cast<std::size_t>(part)][static_cast<std::size_t>(Value(part))];
            shown.Object().SetActive(true);
            // A sprite shown now may still hold a place from an earlier stay in the carousel, so
            // it is put back at the face's centre.
            shown.transform().SetLocalPosition({0, 0, Depth(part)});
        }
    }
    _items->JumpTo(Value(_activePart));
    SwitchSkinTo(random.Next(static_cast<int>(Palette::SkinColors.size())), true);
}

// Writes the values before closing, so close handlers already see the new face on the player.
void AvatarDialog::Save() {
    Player& player = Player::RealPlayer();
    player.SetAvatarSkinColor(_skinColor);
    player.SetAvatarTop(_top);
    player.SetAvatarCenter(_center);
    player.SetAvatarBottom(_bottom);
    InvokeClosing(DialogResult::Positive);
}

const std::vector<KSprite*>& AvatarDialog::Elements(Part part) const {
    return _elements[static_cast<std::size_t>(part)];
}

// Destroys the part sprites through the recorded handles, whether they hang under the face or the
// carousel, before the base class cleans up.
void AvatarDialog::OnDestroy() {
    for (const auto& created : _created) {
        platform::DestroyImmediate(created.Get());
    }
    _created.clear();
    BaseAnimationDialog::OnDestroy();
}

// Returns a reference, so callers can write the choice as well as read it. Top is handled after
// the switch, which gives every path a return value.
int& AvatarDialog::Value(Part part) {
    switch (part) {
        case Part::Center:
            return _center;
        case Part::Bottom:
            return _bottom;
        case Part::Top:
            break;
    }
    return _top;
}

KSpriteButton* AvatarDialog::ButtonOf(Part part) const {
    switch (part) {
        case Part::Center:
            return _centerButton;
        case Part::Bottom:
            return _bottomButton;
        case Part::Top:
            break;
    }
    return _topButton;
}

// Uses Avatar's own offsets, so the parts overlap in the preview as they do in the finished
// avatar.
float AvatarDialog::Depth(Part part) {
    switch (part) {
        case Part::Center:
            return Avatar::CENTER_OFFSET;
        case Part::Bottom:
            return Avatar::BOTTOM_OFFSET;
        case Part::Top:
            break;
    }
    return Avatar::TOP_OFFSET;
}

// Centres a row with a spacing of 80 on the panel. With five colours x runs -160, -80, 0, 80, 160;
// with four it runs -120, -40, 40, 120.
platform::Vector3 AvatarDialog::SkinButtonPosition(int index) const {
    const int n = static_cast<int>(Palette::SkinColors.size());
    return {static_cast<float>(index * 80 - (n - 1) * 40), -130, -0.1f};
}

}  // namespace Alpha
