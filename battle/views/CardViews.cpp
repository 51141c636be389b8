#include "battle/views/CardViews.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"

namespace Alpha {

CardView& CardViews::Create(Card& card, bool battle, bool available, int sortingLayer, bool restoreEffects,
                            bool forceUnlock) {
    platform::SceneObject& object = platform::SceneObject::Create(std::string(CardTypeName(card.GetType())));
    object.SetLayer(sortingLayer);
    object.transform().SetPosition(Help::ScreenCenter() + platform::Vector3{0, 50, -10});
    CardView& view = object.AddComponent<CardView>();
    view.Load(battle, available, card);
    view.SetLayer(sortingLayer);
    // Forcing an unlock changes nothing for a view made here.
    (void)forceUnlock;
    if (restoreEffects) {
        for (const Ability ability : card.Abilities) {
            if (ability == Ability::Taunt) {
                view.ActivateTaunt();
            } else if (ability == Ability::Stealth) {
                view.ActivateStealth();
                view.DeactivateTaunt();
            } else if (ability == Ability::Shield) {
                view.ActivateShield();
            }
        }
        card.Freezed() ? view.ActivateFreeze() : view.DeactivateFreeze();
    }
    return view;
}

KGUI& CardViews::CreateView(Card& card, bool battle, bool available, int sortingLayer, bool restoreEffects,
                            bool forceUnlock) {
    return Create(card, battle, available, sortingLayer, restoreEffects, forceUnlock);
}

}  // namespace Alpha
