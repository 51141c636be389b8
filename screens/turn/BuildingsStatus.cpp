/*
 * Lays out four building counters in a centred row and passes updates and flips on to them. Load
 * picks one counter type for the whole row from the edit mode and keeps the counters as plain KGUI
 * pointers; the remembered mode later tells UpdateValues whether they may be cast back. Load has
 * to come before updating or animating.
 */
#include "screens/turn/BuildingsStatus.hpp"

#include "core/world/Region.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/io/errors.hpp"
#include "ui/animations/Animations.hpp"
#include "screens/turn/BigBuildingCounter.hpp"
#include "screens/turn/BuildingCounter.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {
namespace {

// Returns the common base so that both instantiations have the same signature, which lets Load
// choose between them through one function pointer.
template <class T>
KGUI& AddCounter(platform::SceneObject& parent, const char* name, Building& building, int regionId) {
    T& counter = AddChildControl<T>(parent, name, {});
    counter.SetLayer(parent.Layer());
    counter.Load(building, regionId);
    return counter;
}

}  // namespace

void BuildingsStatus::Load() {
    throw platform::NotSupportedError("Loading BuildingsStatus without parameters doesn't supported!");
}

void BuildingsStatus::Load(Region& region, bool editMode) {
    _editMode = editMode;
    const auto add = editMode ? &AddCounter<BigBuildingCounter> : &AddCounter<BuildingCounter>;
    _bank = &add(Object(), "Bank", *region.Bank, region.Id);
    _agitpropTower = &add(Object(), "AgitpropTower", *region.AgitpropTower, region.Id);
    _oilDerricks = &add(Object(), "OilDerricks", *region.OilDerrick, region.Id);
    _jail = &add(Object(), "Jail", *region.Jail, region.Id);
    KGUI::Load();

    // The bank's width stands for all four. With counters 100 wide the step is 125 and the centres
    // fall at -187.5, -62.5, 62.5 and 187.5.
    const float w = _bank->Size().x + INNER_MARGIN;
    float x = -1.5f * w;
    for (KGUI* counter : {_bank, _agitpropTower, _oilDerricks, _jail}) {
        counter->transform().SetLocalPosition({x, 0, 0});
        x += w;
    }
}

void BuildingsStatus::UpdateValues(const Region& region) {
    // The casts below are valid only for the small counters; in edit mode the pointers refer to
    // BigBuildingCounter objects.
    if (_editMode) {
        return;
    }
    static_cast<BuildingCounter*>(_bank)->UpdateValue(*region.Bank);
    static_cast<BuildingCounter*>(_agitpropTower)->UpdateValue(*region.AgitpropTower);
    static_cast<BuildingCounter*>(_oilDerricks)->UpdateValue(*region.OilDerrick);
    static_cast<BuildingCounter*>(_jail)->UpdateValue(*region.Jail);
}

void BuildingsStatus::AnimateIn(float delay) {
    // The counters start 0.1 apart, from `delay` + 0.1 for the bank to `delay` + 0.4 for the jail.
    float step = 0.1f;
    for (KGUI* counter : {_bank, _agitpropTower, _oilDerricks, _jail}) {
        Animations::HorizontalFlipIn(*counter, delay + step);
        step += 0.1f;
    }
}

void BuildingsStatus::AnimateOut(float delay) {
    float step = 0.1f;
    for (KGUI* counter : {_bank, _agitpropTower, _oilDerricks, _jail}) {
        Animations::HorizontalFlipOut(*counter, delay + step);
        step += 0.1f;
    }
}

platform::Vector2 BuildingsStatus::Size() const {
    // Before Load there is no counter to measure, so the size is the default value.
    if (_bank == nullptr) {
        return {};
    }
    const platform::Vector2 counter = _bank->Size();
    return {counter.x * 4 + 3 * INNER_MARGIN, counter.y + VERTICAL_OFFSET};
}

}  // namespace Alpha
