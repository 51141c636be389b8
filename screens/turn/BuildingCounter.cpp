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

void BuildingCounter::Load(Building& building, int regionId) {
    (void)regionId;
    KSprite::Load(Atlases::Gameplay, GetSpriteName(building));
    _text = &AddChildControl<KText>(Object(), "Text", {30, -3, -4});
    _text->SetLayer(Layer());
    _text->SetSortingOrder(SortingOrder());
    _text->FontPath = "Fonts/Stavrel";
    _text->SetFontSize(42);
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
    if (_text != nullptr) {
        platform::Color ink = _text->Color();
        ink.a = color.a;
        _text->SetColor(ink);
    }
}

}  // namespace Alpha
