#include "battle/hall/BattleResultPanel.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {
namespace {

// Between the art and the title, and between the title and the description.
constexpr float Gap = 24.0f;
// Where the middle of the whole result stands in the hall: high enough that the adviser's
// lesson after a first win or loss, speaking from the screen's lower part, leaves the
// description readable.
constexpr float MiddleY = 130.0f;
// Room between the texts and the edges of the plate behind them.
constexpr float PlatePadding = 16.0f;
// The plate's colour at rest: opaque, so that the backdrop's flying missiles and their
// paths never run through the texts.
constexpr platform::Color PlateColor{0.45f, 0.04f, 0.04f, 1.0f};

KText& AddText(platform::SceneObject& parent, const char* name, platform::Vector3 at, const char* font, int size,
               const std::string& text) {
    KText& label = AddChildControl<KText>(parent, name, at);
    label.FontPath = font;
    label.SetFontSize(size);
    label.SetColor(Palette::WhiteTransparent);
    label.SetText(text);
    return label;
}

}  // namespace

void BattleResultPanel::Show(platform::SceneObject& hall, const std::string& art, const std::string& title,
                             const std::string& description) {
    _art = &AddChildControl<KSprite>(hall, "Art", {0, 10, -0.1f});
    _art->SetColor(Palette::WhiteTransparent);
    _art->Load(Atlases::Dialogs, art);
    _plate = &AddChildControl<KSlicedSprite>(hall, "Plate", {0, 0, -0.5f});
    _plate->SetColor({PlateColor.r, PlateColor.g, PlateColor.b, 0});
    _plate->Load(Atlases::Gameplay, "Rect");
    _title = &AddText(hall, "ResultTitle", {0, -40, -1}, "Fonts/Stavrel", 60, title);
    _title->Load();
    _description = &AddText(hall, "ResultText", {0, -100, -1}, "Fonts/MyriadPro", 36, description);
    _description->SetVerticalAlignment(VerticalAlignment::Bottom);
    _description->SetMaxWidth(Help::TargetScreenSize().x * 0.8f);
    _description->Load();
    Stack();
    Animations::ApplyColor(*_art, platform::Color{1, 1, 1, 1}, 0.2f);
    Animations::ApplyColor(*_plate, PlateColor, 0.4f);
    Animations::ApplyColor(*_title, platform::Color{1, 1, 1, 1}, 0.4f);
    Animations::ApplyColor(*_description, platform::Color{1, 1, 1, 1}, 0.6f);
}

void BattleResultPanel::Stack() {
    // The texts stand under the art, never over it: the arts keep their lower part for
    // their own scenery, and a text over it would not read.
    const float art = _art->Size().y;
    const float title = _title->Size().y;
    const float description = _description->Size().y;
    const float top = MiddleY + (art + Gap + title + Gap + description) / 2.0f;
    _art->transform().SetLocalPosition({0, top - art / 2.0f, -0.1f});
    const float titleTop = top - art - Gap;
    _title->transform().SetLocalPosition({0, titleTop - title / 2.0f, -1});
    // The description hangs from its anchor.
    _description->transform().SetLocalPosition({0, titleTop - title - Gap, -1});
    // Behind both texts, as wide as the art or the widest text.
    const float width =
        std::max(_art->Size().x, std::max(_title->Size().x, _description->Size().x) + 2 * PlatePadding);
    const float height = title + Gap + description + 2 * PlatePadding;
    _plate->SetSize({width, height});
    _plate->transform().SetLocalPosition({0, titleTop + PlatePadding - height / 2.0f, -0.5f});
}

void BattleResultPanel::Hide(std::function<void()> faded) {
    if (_art == nullptr) {
        if (faded) {
            faded();
        }
        return;
    }
    Animations::ApplyColor(*_art, Palette::WhiteTransparent, 0.2f);
    Animations::ApplyColor(*_plate, {PlateColor.r, PlateColor.g, PlateColor.b, 0}, 0.4f);
    Animations::ApplyColor(*_title, Palette::WhiteTransparent, 0.4f);
    Animations::ApplyColor(*_description, Palette::WhiteTransparent, 0.6f, std::move(faded));
}

}  // namespace Alpha
