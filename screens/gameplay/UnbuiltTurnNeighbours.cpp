/*
 * Keeps a turn running when a neighbour has not been installed: the calls log an error and return,
 * and Show passes control straight to the callback it was given.
 */
#include "screens/gameplay/UnbuiltTurnNeighbours.hpp"

#include "platform/io/Log.hpp"

namespace Alpha {

void UnbuiltTurnNeighbours::EndGame(bool revolution) {
    (void)revolution;
    platform::Log::Error("Gameplay: the end of the game is not built yet; the game goes on");
}

void UnbuiltTurnNeighbours::SaveStates() {
    platform::Log::Error("Gameplay: no state saver is installed; the end of turn is not saved");
}

void UnbuiltTurnNeighbours::LoadLeadersData() {
    platform::Log::Error("Gameplay: the friends' score table is not built yet");
}

// The arrived callback is dropped without being called, so nothing that waits for the card's
// arrival runs.
void UnbuiltTurnNeighbours::FlyIn(const Faction& faction, std::function<void(CardView&)> arrived) {
    (void)faction;
    (void)arrived;
    platform::Log::Error("Gameplay: the reward card's flight is not built yet; no reward card is dealt");
}

void UnbuiltTurnNeighbours::Load(CardType reward) {
    (void)reward;
    platform::Log::Error("Gameplay: the card splash is not built yet; the reward card is not dealt");
}

void UnbuiltTurnNeighbours::Load(CardView& cardView, const Faction& faction) {
    (void)cardView;
    (void)faction;
    platform::Log::Error("Gameplay: the card splash is not built yet; the reward card is not dealt");
}

void UnbuiltTurnNeighbours::Show(std::function<void()> beforeClose) {
    // Runs the callback before returning, so what follows the splash goes on within the same call.
    // An empty function is skipped because calling it would throw.
    if (beforeClose) {
        beforeClose();
    }
}

}  // namespace Alpha
