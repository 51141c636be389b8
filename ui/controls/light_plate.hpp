#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector2.hpp"

namespace Alpha {

class KSlicedSprite;
class KText;

// The pale rose of the plates: light enough under black, still of the red it stands on.
inline constexpr platform::Color LightPlateColor{1.0f, 0.87f, 0.87f, 1.0f};

// A light rounded plate behind a black text that stands on red (the achievements' titles,
// whose colour is the rule's), so the text reads in its own colour: the gameplay atlas's
// "DialogBack" sliced, in LightPlateColor at the text's opacity, on the text's layer and
// sorting order just behind it, as large as the text plus `padding` each side. It is the
// loaded text's child "Plate"; callers that fade the text fade the plate with it.
KSlicedSprite& AddLightPlate(KText& text, platform::Vector2 padding);

}  // namespace Alpha
