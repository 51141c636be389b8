#pragma once

#include <functional>
#include <string>

namespace platform {
class SceneObject;
}

namespace Alpha {

class KSlicedSprite;
class KSprite;
class KText;

// The battle's result over the emptied hall: the art and two texts, on an opaque plate, fade
// in one after another, and out again before the way back.
class BattleResultPanel {
public:
    // "Art", "ResultTitle" and "ResultText" under `hall`, fading to white.
    void Show(platform::SceneObject& hall, const std::string& art, const std::string& title,
              const std::string& description);
    // The three fade out; `faded` runs when the description has.
    void Hide(std::function<void()> faded);

    KSprite* Art() const { return _art; }
    KText* Title() const { return _title; }
    KText* Description() const { return _description; }
    KSlicedSprite* Plate() const { return _plate; }

private:
    // The art, the title and the description one under the other, centred as a whole, the
    // plate behind the two texts.
    void Stack();

    KSprite* _art = nullptr;
    KText* _title = nullptr;
    KText* _description = nullptr;
    KSlicedSprite* _plate = nullptr;
};

}  // namespace Alpha
