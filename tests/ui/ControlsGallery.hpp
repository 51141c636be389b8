#pragma once

namespace Alpha::test {

// Builds, in the current scene, one of every control of the toolkit's control set on a
// light background filling the 640 x 1136 design: simple, icon and combo buttons, sprite,
// sliced and shrinking sliced buttons (each normal, pressed and disabled where it has
// those looks), a filled progress bar, a rectangle control, a rectangle icon, a triangle,
// a sliced panel and a sprite. With `showText` the buttons carry labels and a title and a
// counter are added; without, nothing draws text.
void BuildControlsGallery(bool showText);

}  // namespace Alpha::test
