#pragma once

namespace Alpha {

// The scene's touch and its multi-touch (the map's pinch), held off while the map fades,
// strikes, zooms into a region or closes.
void SetMapTouch(bool enabled);
void SetMapMultiTouch(bool enabled);

}  // namespace Alpha
