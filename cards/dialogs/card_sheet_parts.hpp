#pragma once

// The pieces of the card sheet that are drawn and animated alike wherever a copy is shown:
// the faction's rays behind the art, the ability lines, the new-card banner with its
// confetti, the copy icon flying onto the bar and the rank badge moving up.

#include "core/cards/Ability.hpp"
#include "platform/engine/Vector3.hpp"

#include <functional>
#include <string>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class KGUI;
class KSprite;
class KText;

// Eight "Ray" sprites 45 degrees apart, tinted by the faction, on an object "Rays".
KGUI& CreateCardRays(platform::SceneObject& parent, int faction, int layer);
// A quarter turn every 1.5 s, without end.
void StartRaysTurning(KGUI& rays);

// The ability's text; the summoning ones name their token's health and attack at `level`.
std::string AbilityLine(Ability ability, int level);
// The big icon of the abilities that have one, as a child of their line; null otherwise.
KSprite* AbilityIcon(Ability ability, KText& line, int layer);

// The red "NewCard" banner, flat until it grows.
platform::SceneObject& CreateNewCardBanner(platform::SceneObject& parent, platform::Vector3 local, int layer);
void GrowBanner(platform::SceneObject& banner, std::function<void()> grown);
// The confetti below the banner, brought to the front after half a second; null when the
// effect is missing.
platform::SceneObject* LaunchConfetti(platform::SceneObject& banner, int layer);
// Confetti outliving its sheet: drawn with the scene and kept in front.
void KeepConfettiFalling(platform::SceneObject& confetti);

// The charge burst on the icon, then the release burst.
void PlayChargeAndRelease(platform::SceneObject& icon);
// After 2 s the invisible icon turns white and settles to its size, then `shown`.
void ShowCopyIcon(KSprite& icon, std::function<void()> shown);
// The next rank swells, flies onto the badge and bounces back to size while the old rank
// fades, then `moved`.
void MoveRankOnto(KSprite& next, KSprite& rank, std::function<void()> moved);
void FadeAndDestroy(KSprite& sprite, float delay);

// A scene asset by path (an effect) as a child of `parent` at `local` on the parent's
// layer; null (logged) when the asset is missing.
platform::SceneObject* CreateEffect(const char* path, platform::SceneObject& parent, platform::Vector3 local);

}  // namespace Alpha
