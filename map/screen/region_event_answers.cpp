/*
 * Turns a region's pending events into queued dialogs and carries out the player's answers. Ask
 * passes each answer to a handler supplied by the caller, together with the faction's id, and War
 * and Passion then change the region, its events and the player's counters. Both look the faction
 * up again by id, because an answer comes later than the question and the faction may have left
 * the region by then.
 */
#include "map/screen/region_event_answers.hpp"

#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/turn/TurnRules.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "core/world/passion_answer.hpp"
#include "core/world/reputation_pattern.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/turn/queue_dialog.hpp"

#include <algorithm>
#include <memory>

namespace Alpha::RegionEventAnswers {
namespace {

constexpr int CrushedReputation = 5;

// Returns a borrowed pointer, since the region's shared pointers keep ownership. Null entries are
// passed over, and an unknown id gives null.
Faction* FactionOf(Region& region, int id) {
    const auto found = std::find_if(region.Factions.begin(), region.Factions.end(),
                                    [id](const std::shared_ptr<Faction>& f) { return f != nullptr && f->Id == id; });
    return found != region.Factions.end() ? found->get() : nullptr;
}

// The shown event itself, the first of its kind for the faction.
void RemoveShown(Region& region, RegionEvent::Types type, int faction) {
    // Erases a single event: if a faction has two pending passions, the second stays in the list
    // and can be asked about later.
    const auto shown = std::find_if(region.Events.begin(), region.Events.end(), [&](const RegionEvent& e) {
        return e.Type == type && e.Faction == faction;
    });
    if (shown != region.Events.end()) {
        region.Events.erase(shown);
    }
}

}  // namespace

void War(Region& region, int faction, DialogResult result) {
    // Done for every answer, since Ask would otherwise queue the same war dialog again the next
    // time.
    region.RemoveEvent(RegionEvent::Types::WarStarted, faction);
    if (result == DialogResult::Positive) {
        return;
    }
    // Crushing the revolt resets the faction if it is still present; the war event and the
    // profile's count are dealt with either way.
    if (Faction* f = FactionOf(region, faction)) {
        f->SetReputation(CrushedReputation);
        f->ActiveTrouble.reset();
    }
    region.RemoveEvent(RegionEvent::Types::War, faction);
    Player& player = Player::RealPlayer();
    player.SetRevoltsCrushed(player.RevoltsCrushed() + 1);
}

bool Passion(Region& region, int faction, DialogResult result) {
    // Returns before anything is touched, so the same passion can be asked about again.
    if (result == DialogResult::Cancel) {
        return false;
    }
    Player& player = Player::RealPlayer();
    // Any result but Positive counts as declining here, as Cancel has already returned. The type
    // needs its Alpha:: prefix because plain Answer means the handler type in this namespace.
    Alpha::Answer passion = Help::GetPassionAnswer(result == DialogResult::Positive);
    Help::ApplyReputationPattern(region, passion.Reputation, false);
    if (result == DialogResult::Positive) {
        player.SetPopularPassionsAccepted(player.PopularPassionsAccepted() + 1);
        AchievementProgress::IncreaseBy("TrueLeader", 1);
    } else {
        player.SetPopularPassionsDeclined(player.PopularPassionsDeclined() + 1);
    }
    if (Faction* f = FactionOf(region, faction)) {
        f->PopularPassion = 0;
    }
    RemoveShown(region, RegionEvent::Types::PopularPassion, faction);
    // Runs after the passion is zeroed and its event removed, so the rules work from the settled
    // state.
    if (Gameplay* root = Gameplay::Instance()) {
        root->Rules().UpdateFactionsEvents(region);
    }
    return true;
}

bool Ask(Region& region, const Answer& onWar, const Answer& onPassion) {
    bool queued = false;
    // Walks a copy, so a change to the region's events while dialogs are being queued cannot
    // invalidate the loop.
    for (const RegionEvent& event : std::vector<RegionEvent>(region.Events)) {
        const int faction = event.Faction;
        Faction* asked = FactionOf(region, faction);
        // An event whose faction is not in the region gets no dialog and does not count towards
        // the result.
        if (asked == nullptr) {
            continue;
        }
        if (event.Type == RegionEvent::Types::WarStarted) {
            // The handler and the id are captured by value, because the dialog is answered after
            // this call's references have gone.
            QueueDialog(Dialogs::StartWar(*asked, [onWar, faction](DialogResult result) { onWar(faction, result); }));
            queued = true;
        } else if (event.Type == RegionEvent::Types::PopularPassion) {
            QueueDialog(Dialogs::PopularPassion(
                *asked, [onPassion, faction](DialogResult result) { onPassion(faction, result); }, -1));
            queued = true;
        }
    }
    return queued;
}

}  // namespace Alpha::RegionEventAnswers
