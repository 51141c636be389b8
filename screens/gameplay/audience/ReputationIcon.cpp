#include "screens/gameplay/audience/ReputationIcon.hpp"

#include "core/world/Faction.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>
#include <string>

namespace Alpha {
namespace {

constexpr float Shade = 0.05f;

platform::Color WithAlpha(platform::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

platform::Color SquareColor(int total) {
    if (total <= 3) {
        return Palette::Red;
    }
    return total <= 10 ? Palette::Teal : Palette::LightGreen;
}

// The gain stands in the square's lower right corner. The display face drawn for
// "Fonts/Stavrel" puts its digits flush on the pen's box, with no side bearing below or to
// the right, so at the corner itself they ran over the square's rounded edge; they stand
// this far in instead.
constexpr float GainInset = 8.0f;

}  // namespace

void ReputationIcon::Load() {
    throw platform::NotSupportedError("Loading ReputationIcon without parameters doesn't supported!");
}

void ReputationIcon::Load(const Faction& faction, int reputation, bool isShade) {
    const int value = std::max(reputation, 0);
    MoveLocal(*this, {0, 0, -0.1f});
    KSprite::Load(Atlases::Gameplay, faction.KeyName + "Small");

    _mesh = &AddChildControl<KSlicedSprite>(Object(), "Back", {0, 0, 0.1f});
    _mesh->Load(Atlases::Gameplay, "Rect");
    _mesh->SetSize({SIZE, SIZE});
    platform::Color square = SquareColor(faction.Reputation() + value);
    if (isShade) {
        square = {square.r + Shade, square.g + Shade, square.b + Shade, square.a};
    }
    _mesh->SetColor(square);

    _text = &AddChildControl<KText>(Object(), "Text", {SIZE / 2 - GainInset, -SIZE / 2 + GainInset, -4});
    _text->FontPath = "Fonts/Stavrel";
    _text->SetHorizontalAlignment(HorizontalAlignment::Right);
    _text->SetVerticalAlignment(VerticalAlignment::Top);
    _text->SetFontSize(40);
    _text->SetColor(platform::Color::White());
    _text->SetText(value != 0 ? "+" + std::to_string(value) : "0");
    _text->Load();
}

platform::Color ReputationIcon::Color() const {
    return KSprite::Color();
}

void ReputationIcon::SetColor(platform::Color color) {
    KSprite::SetColor(WithAlpha(platform::Color::White(), color.a));
    if (_mesh != nullptr) {
        _mesh->SetColor(WithAlpha(_mesh->Color(), color.a));
    }
    if (_text != nullptr) {
        _text->SetColor(WithAlpha(_text->Color(), color.a));
    }
}

}  // namespace Alpha
