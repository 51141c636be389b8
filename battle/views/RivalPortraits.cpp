/*
 * Makes the portrait from a throwaway hero and places it as a child control of the dialog's
 * object.
 */
#include "battle/views/RivalPortraits.hpp"

#include "battle/rules/ArmyHero.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/controls/KText.hpp"
#include "ui/controls/child_control.hpp"

namespace Alpha {

void RivalPortraits::Add(platform::SceneObject& parent, const std::string& name, platform::Vector3 at,
                         std::int32_t strength, const Region& region, int layer, int order) {
    // This hero ends with the call, so nothing may keep a pointer to it.
    const ArmyHero rival(false, strength);
    ArmyHeroView& portrait = AddChildControl<ArmyHeroView>(parent, name, at);
    portrait.Object().SetLayer(layer);
    portrait.Load(rival, &region);
    portrait.SetLayer(layer);
    portrait.SetSortingOrder(order);
    // Smaller z is nearer the viewer.
    MoveLocal(*portrait.HpText, {0.0f, 0.0f, -4.0f});
}

}  // namespace Alpha
