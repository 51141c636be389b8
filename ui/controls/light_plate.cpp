/*
 * Measures a text and builds a sliced sprite around it as its child. The size, alignment, layer,
 * order and opacity are read once, at the call, so the plate does not follow later changes to them
 * by itself.
 */
#include "ui/controls/light_plate.hpp"

#include "platform/engine/SceneObject.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KText.hpp"

namespace Alpha {

KSlicedSprite& AddLightPlate(KText& text, platform::Vector2 padding) {
    const platform::Vector2 size = text.Size();
    platform::SceneObject& object = platform::SceneObject::Create("Plate", &text.Object());
    object.SetLayer(text.Object().Layer());
    // The text's origin is its left edge, its middle or its right edge as it is aligned.
    const float shift = text.HorizontalAlignment() == HorizontalAlignment::Left    ? size.x / 2
                        : text.HorizontalAlignment() == HorizontalAlignment::Right ? -size.x / 2
                                                                                   : 0.0f;
    // A left-aligned text 200 wide gets its plate centred at x 100. Both share one sorting order,
    // so the small z sets the plate behind the text.
    object.transform().SetLocalPosition({shift, 0.0f, 0.05f});
    KSlicedSprite& plate = object.AddComponent<KSlicedSprite>();
    plate.SetSortingOrder(text.SortingOrder());
    plate.SetColor({LightPlateColor.r, LightPlateColor.g, LightPlateColor.b, text.Color().a});
    plate.Load(Atlases::Gameplay, "DialogBack");
    plate.SetBorder(0.5f, 0.5f, 0.5f, 0.5f);
    // Padding counts on both sides: a 200 x 40 text with padding 10 x 5 gets a 220 x 50 plate.
    plate.SetSize({size.x + 2 * padding.x, size.y + 2 * padding.y});
    return plate;
}

}  // namespace Alpha
