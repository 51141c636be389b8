#pragma once

#include "game/root/SceneComponent.hpp"

namespace Alpha {

class KText;
class TurnsChangedEvent;

// Keeps the turns counter's text on the session's turn.
class TurnsUpdater : public SceneComponent {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTurnsChanged(const TurnsChangedEvent& e);

    KText* _text = nullptr;
};

}  // namespace Alpha
