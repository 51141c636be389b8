/*
 * Runs the rulers' popups as a loop through a single routine handle. Show starts Coroutine, which
 * waits and calls ShowPopup; the callback given to the popup starts Coroutine again with a new
 * delay. If no line can be drawn, the loop ends there until Show is called again.
 */
#include "map/screen/MapPopupMessages.hpp"

#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/World.hpp"
#include "map/screen/WorldMap.hpp"
#include "map/screen/map_popups.hpp"
#include "map/screen/ruler_popup.hpp"
#include "screens/gameplay/avatar/AvatarMessage.hpp"

#include <vector>

namespace Alpha {
namespace {

std::vector<Region>* WorldRegions() {
    GameSession* session = GameSession::Current();
    return session != nullptr ? &session->World().Regions : nullptr;
}

}  // namespace

void MapPopupMessages::Show() {
    std::vector<Region>* regions = WorldRegions();
    if (regions == nullptr) {
        return;
    }
    _map.StartRoutine(Coroutine(FirstPopupDelay(*regions, Help::Random())), _routine);
}

platform::Routine MapPopupMessages::Coroutine(float delay) {
    if (delay > 0.0f) {
        co_await platform::WaitSeconds(delay);
    }
    // The flag is asked again after each further delay, so a popup can come up to one delay after
    // the lesson ends.
    while (Player::RealPlayer().WarTutorialEnabled()) {
        co_await platform::WaitSeconds(delay);
    }
    ShowPopup();
}

void MapPopupMessages::ShowPopup() {
    std::vector<Region>* regions = WorldRegions();
    if (regions == nullptr) {
        return;
    }
    const PopupLine line = DrawPopupLine(FindPopupCandidates(*regions), Help::Random());
    _message.Reset();
    if (line.Speaker == nullptr) {
        return;
    }
    AvatarMessage& message = CreateRulerPopup(line);
    _message = platform::WeakHandle<AvatarMessage>(&message);
    // The popups are the map's: while the map lives, so do they.
    const platform::WeakHandle<WorldMap> map(&_map);
    message.ShowPopup([map, this] {
        // This object belongs to the map, so the map's handle must be tested before any member is
        // used.
        if (map.Get() == nullptr) {
            return;
        }
        _message.Reset();
        _map.StartRoutine(Coroutine(NextPopupDelay(Help::Random())), _routine);
    });
}

void MapPopupMessages::Hide() {
    if (_routine.IsRunning()) {
        _map.StopRoutine(_routine);
    }
    _routine.Reset();
    // The handle is weak, so a popup already gone is simply skipped.
    if (AvatarMessage* message = _message.Get()) {
        message->HidePopup(nullptr);
    }
    _message.Reset();
}

}  // namespace Alpha
