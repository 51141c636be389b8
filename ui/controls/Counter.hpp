#pragma once

#include "platform/engine/SceneObject.hpp"
#include "ui/controls/KGUI.hpp"

#include <string>

namespace Alpha {

class KCounterText;
class KSprite;

// An icon left of a counting number kept up to date by an updater of the owner's choice:
// the HUD's money, coins and turns.
class Counter : public KGUI {
public:
    // Gap between the icon's right edge and the number's left edge.
    static constexpr float OFFSET = 7.0f;

    // Builds the number and the icon, then adds the updater T to the number's object.
    template <class T>
    T& Load(platform::Color textColor, const std::string& iconName) {
        Build(textColor, iconName);
        T& updater = TextObject().AddComponent<T>();
        _isLoaded = true;
        return updater;
    }
    // Refused: the counter needs its colour, icon and updater.
    void Load() override;

    // The number's colour.
    platform::Color Color() const override;
    // The number and the icon take the alpha.
    void SetColor(platform::Color color) override;

    KCounterText* Text() const { return _text; }
    KSprite* Icon() const { return _icon; }

private:
    void Build(platform::Color textColor, const std::string& iconName);
    platform::SceneObject& TextObject() const;

    KCounterText* _text = nullptr;
    KSprite* _icon = nullptr;
};

}  // namespace Alpha
