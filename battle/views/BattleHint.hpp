#pragma once

#include "ui/controls/KGUI.hpp"

#include <string>

namespace platform {
class TapGesture;
}

namespace Alpha {

class KMesh;
class KText;

// A yellow strip with a line or a few lines of text that grows in, stays LifeTime seconds
// unless tapped or refreshed, and shrinks away; the battle shows it when an attack is
// refused and when the player idles. While it closes it refuses Refresh, so the next hint
// is a new one.
class BattleHint final : public KGUI {
public:
    static constexpr float LifeTime = 3.0f;

    // Refused: a hint needs its text.
    void Load() override;
    // At the world `position`: the text wrapped at 70 % of the screen width on a strip 80 %
    // wide and 40 taller than the text; then it animates in.
    void Load(const std::string& text, platform::Vector3 position);
    // False while closing; else the new text, a strip fitted to it and a new life.
    bool Refresh(const std::string& text);

    // The strip's colour; setting takes only the alpha, for the strip and the text.
    platform::Color Color() const override;
    void SetColor(platform::Color color) override;

    void AnimateIn();
    // Fades and flattens in 0.25 s, then the object goes.
    void AnimateOut();

    bool Closing() const { return _closing; }
    float TimeLeft() const { return _lifeTime; }
    KMesh* Strip() const { return _back; }
    KText* Text() const { return _text; }

protected:
    void Update() override;

private:
    void FitStrip();

    KMesh* _back = nullptr;
    KText* _text = nullptr;
    platform::TapGesture* _tap = nullptr;
    float _lifeTime = LifeTime;
    bool _closing = false;
};

}  // namespace Alpha
