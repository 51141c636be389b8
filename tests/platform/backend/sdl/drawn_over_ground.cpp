/*
 * Draws a patterned ground onto a surface target, reads it back, then draws one textured quad over
 * it under the clip and reads again, so that a caller can compare the two images pixel by pixel.
 */
#include "tests/platform/backend/sdl/drawn_over_ground.hpp"

#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/render/DrawList.hpp"
#include "tests/platform/backend/sdl/SoftwareDrawingTestSupport.hpp"

namespace platform::test {

DrawnOverGround DrawOverGround(const Texture& texture, int width, int height, Color32 tint, const SDL_Rect& source,
                               const SDL_Rect& destination, const std::optional<RectInt>& clip) {
    Texture ground(width, height);
    ground.SetPixels32(Pattern(width, height, false, 5));
    ground.SetFilterMode(FilterMode::Point);
    SdlSurfaceTarget target(width, height);
    DrawGround(target.Device(), ground);
    // Read from the target rather than taken from the pattern, so that both images have passed
    // through the same device.
    DrawnOverGround result{target.Device().ReadPixels({0, 0, width, height}), {}};
    DrawList list;
    const SDL_Rect& d = destination;
    const SDL_Rect& t = source;
    const auto across = static_cast<float>(texture.Width());
    const auto down = static_cast<float>(texture.Height());
    // Texel edges become fractions of the texture: a source of x 2 and width 4 in a texture 8 wide
    // spans 0.25 to 0.75.
    AddQuad(list, &texture,
            Corners(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.x + d.w),
                    static_cast<float>(d.y + d.h), t.x / across, t.y / down, (t.x + t.w) / across, (t.y + t.h) / down,
                    tint));
    target.Device().SetClip(clip);
    target.Device().Draw(list);
    target.Device().SetClip(std::nullopt);
    result.drawn = target.Device().ReadPixels({0, 0, width, height});
    return result;
}

}  // namespace platform::test
