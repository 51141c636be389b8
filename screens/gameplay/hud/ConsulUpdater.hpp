#pragma once

#include "game/root/SceneComponent.hpp"

namespace Alpha {

class ConsulChangedEvent;
class ConsulStateEvent;
class CounterButton;
class KSprite;
class KText;

// Keeps the consul button in step with the game: its badge shows the consul hints left ("+"
// when none, which also disables the button once the last is spent), and the button changes
// role between the consul hints and the brokers board as the open screen asks, with a flip
// unless it is hidden. Listens from its creation, so add it to a loaded CounterButton.
class ConsulUpdater : public SceneComponent {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnConsulChanged(const ConsulChangedEvent& e);
    void OnConsulState(const ConsulStateEvent& e);
    void ShowCount(int left);

    KText* _text = nullptr;
    CounterButton* _button = nullptr;
    KSprite* _counter = nullptr;
};

}  // namespace Alpha
