#include "battle/views/CardViews.hpp"

#include "battle/rules/Card.hpp"
#include "battle/views/CardView.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"

#include <optional>
#include <utility>

namespace Alpha {
namespace {

// Keeps alive the card that a view made for a screen outside the battle shows: the view
// points at its card, so the card lives as long as the view's object.
class ShownCard final : public platform::Component {
public:
    Card& Keep(Card card) { return _card.emplace(std::move(card)); }

private:
    std::optional<Card> _card;
};

}  // namespace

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

KGUI& CardViews::CreateView(CardType type, bool battle, bool available, int sortingLayer, bool restoreEffects,
                            bool forceUnlock) {
    Card card = Card::FromProfile(type);
    CardView& view = Create(card, battle, available, sortingLayer, restoreEffects, forceUnlock);
    // Moved, the card tells its view where it lives now.
    view.Object().AddComponent<ShownCard>().Keep(std::move(card));
    return view;
}

}  // namespace Alpha
