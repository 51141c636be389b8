/*
 * Writes the session's turn into the text on its own object, once at the start and again on each
 * change event. Unlike the coins and money, the number is replaced at once without counting.
 */
#include "screens/gameplay/hud/TurnsUpdater.hpp"

#include "core/events/Events.hpp"
#include "core/events/TurnsChangedEvent.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "ui/controls/KText.hpp"

#include <string>

namespace Alpha {

void TurnsUpdater::Start() {
    _text = Object().GetComponent<KText>();
    if (_text == nullptr) {
        return;
    }
    // Subscribed only after the text was found, so OnTurnsChanged can use _text unchecked.
    Events::Instance().AddListener(this, &TurnsUpdater::OnTurnsChanged);
    GameSession* session = GameSession::Current();
    _text->SetText(std::to_string(session != nullptr ? session->Turns() : 0));
}

void TurnsUpdater::OnDestroy() {
    Events::Instance().RemoveListener(this, &TurnsUpdater::OnTurnsChanged);
}

void TurnsUpdater::OnTurnsChanged(const TurnsChangedEvent& e) {
    _text->SetText(std::to_string(e.Turns));
}

}  // namespace Alpha
