#pragma once

#include "platform/engine/SceneObject.hpp"
#include "ui/controls/KSpriteButton.hpp"

#include <functional>
#include <string>

namespace Alpha {

class KSprite;
class KText;

// A sprite button with a small round badge holding a number (the HUD's consul hints): the
// badge is green, grey while the button is disabled.
class CounterButton : public KSpriteButton {
public:
    // Whether Hide was called last.
    bool Hided = false;

    void Load(const std::string& activeSpriteName);
    // Loads, then adds the updater that keeps the number.
    template <class T>
    T& Load(const std::string& activeSpriteName) {
        Load(activeSpriteName);
        return Object().AddComponent<T>();
    }
    // Refused: the button needs its sprite.
    void Load() override;

    void SetState(const States& state) override;
    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    void SetColor(platform::Color color) override;

    // Each flips only from the other state: a second Hide does nothing.
    void Show();
    void Hide(std::function<void()> callBack = {});
    void DisableCounter();

    KSprite* Badge() const { return _icon; }
    KText* Counter() const { return _counter; }

private:
    KSprite* _icon = nullptr;
    KText* _counter = nullptr;
};

}  // namespace Alpha
