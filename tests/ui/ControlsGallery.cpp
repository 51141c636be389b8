/*
 * Builds one scene that shows the interface controls side by side, in rows on a 640 x 1136
 * background. The button rows repeat one control across three columns in its normal, pressed and
 * disabled looks, and single controls fill the rest. Each helper creates the objects, sets their
 * properties, loads them and then applies what has to follow loading. The captions, title and
 * counter depend on one flag, so the gallery can be built without setting any font.
 */
#include "tests/ui/ControlsGallery.hpp"

#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KCounterText.hpp"
#include "ui/controls/KIconButton.hpp"
#include "ui/controls/KMesh.hpp"
#include "ui/controls/KProgressBar.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSlicedButton.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/meshes/RectIcon.hpp"
#include "ui/meshes/Triangle.hpp"

#include <array>
#include <string>

namespace Alpha::test {
namespace {

using States = KButton::States;

// Paired by index with Columns: the normal look is on the left, the pressed one in the middle, the
// disabled one on the right.
const std::array<const States*, 3> Looks{&States::Normal(), &States::Pressed(), &States::Disabled()};
// The columns are 205 apart, so buttons 180 wide leave gaps of 25.
constexpr std::array<float, 3> Columns{115.0f, 320.0f, 525.0f};

// Places the new object before its component is added, so the component finds the final position
// from the start.
template <class T>
T& Add(const std::string& name, platform::Vector3 position) {
    platform::SceneObject& object = platform::SceneObject::Create(name);
    object.transform().SetPosition(position);
    return object.AddComponent<T>();
}

// Called before Load, so that font and text are set by then. Without text the button's font
// settings are left untouched.
void Label(KButton& button, bool showText, const std::string& text) {
    if (showText) {
        button.FontPath = "Fonts/MyriadPro";
        button.FontSize = 30;
        button.SetText(text);
    }
}

void SimpleRow(bool showText) {
    for (std::size_t i = 0; i < Looks.size(); ++i) {
        auto& button = Add<KSimpleButton>("Simple", {Columns[i], 1010, 0});
        button.SetSize({180, 80});
        Label(button, showText, Looks[i]->Value());
        button.Load();
        button.SetState(*Looks[i]);
    }
}

void IconRow() {
    auto& icon = Add<KIconButton>("IconButton", {Columns[0], 880, 0});
    icon.SetNormalColor(Palette::Teal);
    icon.SetSize({120, 120});
    icon.CollectionPath = Atlases::Gameplay;
    icon.IconName = "CoinsIcon";
    icon.Load();
    // Starts at 1 because the icon button already fills the first column.
    for (std::size_t i = 1; i < 3; ++i) {
        auto& combo = Add<KComboButton>("Combo", {Columns[i], 880, 0});
        combo.SetNormalColor(Palette::MoneyGreen);
        combo.SetSize({120, 120});
        combo.CollectionPath = Atlases::Gameplay;
        combo.IconName = "HintDot";
        // The last one is pressed before Load, unlike the other rows, where the state is set after
        // it.
        if (i == 2) {
            combo.SetState(States::Pressed());
        }
        combo.Load();
    }
}

// Serves both sprite buttons and sliced ones. T needs the paths, colour and state calls used here,
// and is never named by the arguments, so the caller has to spell it out.
template <class T>
void SpriteRow(const std::string& sprite, float y, bool sliced, bool showText) {
    for (std::size_t i = 0; i < Looks.size(); ++i) {
        auto& button = Add<T>(sprite, {Columns[i], y, 0});
        button.CollectionPath = Atlases::Gameplay;
        button.NormalSpritePath = sprite;
        button.DisabledColor = Palette::LightGray;
        // A sliced button is stretched to a given size before loading; a plain one keeps the
        // sprite's proportions and is scaled to 0.7 after loading.
        if (sliced) {
            button.SetSize({180, 90});
        }
        Label(button, showText, Looks[i]->Value());
        button.Load();
        if (!sliced) {
            button.SetInternalScale(0.7f);
        }
        button.SetState(*Looks[i]);
    }
}

void ShapesRow() {
    auto& mesh = Add<KMesh>("Mesh", {115, 380, 0});
    mesh.Load({180, 70}, Palette::Gold);
    auto& icon = platform::SceneObject::Create("RectIcon").AddComponent<RectIcon>();
    icon.transform().SetPosition({320, 380, 0});
    icon.Build(platform::Vector3{100, 100, 0}, Palette::DarkTeal, Atlases::Gameplay, "HintDot");
    auto& triangle = platform::SceneObject::Create("Pointer").AddComponent<Triangle>();
    triangle.transform().SetPosition({525, 340, 0});
    triangle.Build({-40, 80}, {40, 80}, Palette::Red);
}

}  // namespace

void BuildControlsGallery(bool showText) {
    // Centred at (320, 568), it covers x from 0 to 640 and y from 0 to 1136. The larger z and the
    // sorting order of -10 keep it behind the controls.
    auto& back = Add<KMesh>("Background", {320, 568, 5});
    back.SetSortingOrder(-10);
    back.Load({640, 1136}, Palette::LightGray);

    SimpleRow(showText);
    IconRow();
    // This row gets no captions, whatever showText says.
    SpriteRow<KSpriteButton>("BackButton", 740, false, false);
    SpriteRow<KSlicedButtonEx>("Back", 600, true, showText);

    auto& bar = Add<KProgressBar>("Progress", {320, 480, 0});
    bar.SetColor(Palette::SoftGray);
    bar.Load(Atlases::Gameplay, "ProgressBar");
    bar.SetBarColor(Palette::MoneyGreen);
    bar.SetValue(0.65f);

    ShapesRow();

    auto& panel = Add<KSlicedSprite>("Panel", {320, 200, 0});
    panel.SetColor(Palette::ButtonsBlue);
    panel.Load(Atlases::Gameplay, "Rect");
    panel.SetSize({560, 150});

    // The texts are at z = -1, in front of the controls at 0. The counter shares the panel's
    // centre, (320, 200), and so appears on top of it.
    if (showText) {
        auto& title = Add<KText>("Title", {320, 1100, -1});
        title.FontPath = "Fonts/MyriadPro";
        title.SetFontSize(40);
        title.SetColor(Palette::AlmostBlack);
        title.SetText("Controls");
        title.Load();
        auto& counter = Add<KCounterText>("Counter", {320, 200, -1});
        counter.FontPath = "Fonts/Stavrel";
        counter.SetFontSize(48);
        counter.SetColor(Palette::AlmostBlack);
        counter.Load();
        counter.SetValue(1250);
    }
}

}  // namespace Alpha::test
