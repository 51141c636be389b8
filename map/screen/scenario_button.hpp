#pragma once

namespace Alpha {

class KSpriteButton;

// The scenario task button on the HUD's top panel while a scenario game is on the map.
namespace ScenarioButton {

// Made on the top panel at its right end; pressing it shows the running scenario's task.
// With `transparent` it starts invisible, for the map's fade-in. Null (and the fault logged)
// when the HUD has no top panel or no scenario runs.
KSpriteButton* Create(bool transparent);

// Fades the button out and destroys it when the fade ends.
void FadeOutAndDestroy(KSpriteButton& button);

}  // namespace ScenarioButton
}  // namespace Alpha
