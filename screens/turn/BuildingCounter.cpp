#include "screens/turn/BuildingCounter.hpp"

#include "core/buildings/Building.hpp"
#include "platform/io/errors.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

void BuildingCounter::Load() {
    throw platform::NotSupportedError("Loading BuildingCounter without parameters doesn't supported!");
}

namespace {

// The level sits in a round badge on the picture's lower right corner, so that its digits
// stay inside the row's gap instead of running into the next picture.
constexpr platform::Vector3 BadgeAt{22, -22, -3};
constexpr float BadgeScale = 0.76f;

}  // namespace

void BuildingCounter::Load(Building& building, int regionId) {
    (void)regionId;
    KSprite::Load(Atlases::Gameplay, GetSpriteName(building));
    _badge = &AddChildControl<KSprite>(Object(), "Badge", BadgeAt);
    _badge->SetLayer(Layer());
    _badge->SetSortingOrder(SortingOrder());
    _badge->Load(Atlases::Gameplay, "ButtonCounter");
    _badge->transform().SetLocalScale({BadgeScale, BadgeScale, 1});
    _text = &AddChildControl<KText>(Object(), "Text", {BadgeAt.x, BadgeAt.y - 3, -4});
    _text->SetLayer(Layer());
    _text->SetSortingOrder(SortingOrder());
    _text->FontPath = "Fonts/Stavrel";
    _text->SetHorizontalAlignment(HorizontalAlignment::Center);
    _text->SetVerticalAlignment(VerticalAlignment::Center);
    _text->SetFontSize(28);
    // Dark: the counters stand on the report's and the region panel's light backs.
    _text->SetColor(Palette::AlmostBlack);
    _text->SetText(std::to_string(building.Level()));
    _text->Load();
}

void BuildingCounter::UpdateValue(const Building& building) {
    SetSpriteName(GetSpriteName(building));
    if (_text != nullptr) {
        _text->SetText(std::to_string(building.Level()));
    }
}

std::string BuildingCounter::GetSpriteName(const Building& building) {
    return building.KeyName + "Small" + (building.Level() < 1 ? "Inactive" : "");
}

void BuildingCounter::SetColor(platform::Color color) {
    KSprite::SetColor(color);
    if (_badge != nullptr) {
        _badge->SetColor({1, 1, 1, color.a});
    }
    if (_text != nullptr) {
        platform::Color ink = _text->Color();
        ink.a = color.a;
        _text->SetColor(ink);
    }
}

}  // namespace Alpha
