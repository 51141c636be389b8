#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "ui/controls/KIconButton.hpp"

#include <memory>

namespace platform {
class SceneObject;
}

namespace Alpha {

class Faction;
class KText;
class RectMesh;
class Triangle;

// The square button of one faction of a region: coloured by its loyalty (a military colour
// under camouflage while at war), its emblem and name, a status mark (war or assassination
// attempt), a corner counter (turns to a plot's outbreak or left in jail), the jail mark and,
// on request, its reputation as a row of crosses shown by flipping it over. The audience
// screen shows six of them; the battle's card picker shows them disabled, without status
// animations.
class FactionButton : public KIconButton {
public:
    static constexpr float SIZE = 200.0f;
    static constexpr const char* JailClickSfx = "Audio/SFX/ui_faction_jail_click";
    static constexpr const char* ThreatSfx = "Audio/SFX/ui_faction_threat";

    Alpha::Faction* Faction = nullptr;
    KSprite* Status = nullptr;
    // The colour setter also whitens the icon with the colour's alpha.
    bool ColorAffectOnIcon = false;
    // Status marks drop in with their sound, and the attempt tutorial may start.
    bool StatusAnimations = true;

    // Raises NotSupportedError: a faction button needs its faction.
    void Load() override;
    // Building the button of a faction released this turn records the release (its jail
    // counter goes from 0 to -1), so the release is shown only once.
    void Load(Alpha::Faction& shown);

    void CreateStatusIcon(const std::string& name);
    // A right triangle in the upper-right corner with `count` on it.
    void LoadCounter(int count, platform::Color color);
    // The look of a faction blocked by a recent audience: the timer icon, and grey unless the
    // colour warns (red or green).
    void SetInactive();
    void ShowReputation();
    void HideReputation();

    platform::Color Color() const override;
    void SetColor(platform::Color color) override;

    bool IsWar() const { return _isWar; }
    bool ReputationMode() const { return _repMode; }
    KSprite* JailMark() const { return _overlayIcon.Get(); }
    Triangle* CounterTriangle() const { return _triangle; }
    KText* CounterText() const { return _disorder; }
    platform::SceneObject* ReputationRoot() const { return _repRoot; }

protected:
    void OnInactivePress() override;

private:
    void LoadWarLook();
    void LoadStatus();
    void LoadJail();
    void BuildReputationFace();
    void TurnToReputation();
    void TurnBack();
    void ScaleBack();

    Triangle* _triangle = nullptr;
    KText* _disorder = nullptr;
    platform::WeakHandle<KSprite> _overlayIcon;
    bool _overlayReady = false;
    RectMesh* _camouflage = nullptr;
    bool _isWar = false;
    KSprite* _smallIcon = nullptr;
    platform::SceneObject* _repRoot = nullptr;
    bool _repMode = false;
    const States* _oldState = &States::Normal();
    platform::Color _oldColor;
};

}  // namespace Alpha
