/*
 * Runs a camera's image through its effects and draws a texture through a material off the screen.
 * Apply reads the camera's rectangle back from the device, passes it from effect to effect between
 * two textures that trade places, and draws the last result over the rectangle. Blit, which an
 * effect may call meanwhile, draws into an offscreen device over a bendable grid and reads the
 * pixels back. Both fill the same draw list, so neither may count on its contents across a call to
 * the other.
 */
#include "platform/render/ImageEffectPass.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ImageEffect.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/material_programs.hpp"

#include <algorithm>
#include <exception>

namespace platform {

namespace {

// Quads across and down the blit's grid: enough for a smooth ripple on a phone screen.
constexpr int GridCells = 32;
constexpr int QuadCorners[6] = {0, 1, 2, 0, 2, 3};

// What Blit falls back on when it cannot draw: the material is ignored, and a null source leaves
// the destination as it was.
void CopyPixels(const std::shared_ptr<Texture>& source, Texture& destination) {
    if (source) {
        destination.MutablePixels() = source->Pixels();
        destination.Apply();
    }
}

// A texture of the size, reusing `texture` when it has it already.
void KeepSized(std::shared_ptr<Texture>& texture, int width, int height) {
    // A texture that is reused keeps its old pixels; nothing clears it here.
    if (!texture || texture->Width() != width || texture->Height() != height) {
        texture = std::make_shared<Texture>(width, height);
    }
}

}  // namespace

ImageEffectPass::ImageEffectPass(RenderDevice& device) : _device(device) {}

ImageEffectPass::~ImageEffectPass() = default;

// Tries a 1 by 1 offscreen once and remembers the answer, for failure as well as success.
bool ImageEffectPass::Supported() {
    if (!_supported) {
        _supported = _device.CreateOffscreen(1, 1) != nullptr;
    }
    return *_supported;
}

// Tells only whether an effect is active; it does not ask Supported, so Apply may still leave the
// image alone.
bool ImageEffectPass::HasEffects(const Camera& camera) {
    const auto effects = camera.Object().GetComponents<ImageEffect>();
    return std::any_of(effects.begin(), effects.end(), [](const ImageEffect* e) { return e->IsActiveAndEnabled(); });
}

void ImageEffectPass::Apply(const Camera& camera, RectInt area) {
    std::vector<ImageEffect*> effects;
    for (ImageEffect* effect : camera.Object().GetComponents<ImageEffect>()) {
        if (effect->IsActiveAndEnabled()) {
            effects.push_back(effect);
        }
    }
    if (effects.empty() || !Supported()) {
        return;
    }
    // Cuts the area to the device. With x = -10 and width 100 on a device 50 wide, left is 0 and
    // the right edge 90 becomes 50, so the width is 50. Clamping the far edge from `left` up keeps
    // the width from going negative for an area wholly outside.
    const int left = std::clamp(area.x, 0, _device.Width());
    const int top = std::clamp(area.y, 0, _device.Height());
    const RectInt shown{left, top, std::clamp(area.x + area.width, left, _device.Width()) - left,
                        std::clamp(area.y + area.height, top, _device.Height()) - top};
    if (shown.width == 0 || shown.height == 0) {
        return;
    }
    KeepSized(_source, shown.width, shown.height);
    _source->MutablePixels() = _device.ReadPixels(shown);
    _source->Apply();
    for (ImageEffect* effect : effects) {
        // After a swap this is the texture an earlier step read from, so an effect finds old
        // pixels in it and has to write the whole image.
        KeepSized(_destination, shown.width, shown.height);
        try {
            effect->OnRenderImage(_source, *_destination);
        } catch (const std::exception& error) {
            // The frame goes on with the image as it was before this effect.
            Log::Exception(error);
            continue;
        }
        // Only a finished effect gets here, so `_source` holds the latest good image, both for the
        // next effect and for the final draw.
        std::swap(_source, _destination);
    }
    const auto x0 = static_cast<float>(shown.x);
    const auto y0 = static_cast<float>(shown.y);
    const auto x1 = static_cast<float>(shown.x + shown.width);
    const auto y1 = static_cast<float>(shown.y + shown.height);
    const Color32 white{255, 255, 255, 255};
    const RenderVertex quad[4] = {{x0, y0, white, 0, 0}, {x1, y0, white, FarTextureEdge, 0},
                                  {x1, y1, white, FarTextureEdge, FarTextureEdge}, {x0, y1, white, 0, FarTextureEdge}};
    // Filled only after the effects have run, since a Blit made by one of them clears and refills
    // this list.
    _list.Clear();
    _list.AddTriangles(_source.get(), _list.AddVertices(quad), QuadCorners);
    _device.SetClip(shown);
    // Takes the camera's own image away first, so that none of it is left beneath the result.
    _device.Clear({0, 0, 0, 255}, shown);
    _device.Draw(_list);
}

// True when the material was drawn, false when the pixels were at most copied.
bool ImageEffectPass::Blit(const std::shared_ptr<Texture>& source, Texture& destination, const Material& material) {
    const int width = destination.Width();
    const int height = destination.Height();
    if (!source || width <= 0 || height <= 0 || !Supported()) {
        CopyPixels(source, destination);
        return false;
    }
    if (!_offscreen || _offscreen->Width() != width || _offscreen->Height() != height) {
        _offscreen = _device.CreateOffscreen(width, height);
    }
    // A small offscreen working does not promise one of this size. The null is kept, so the next
    // call tries again.
    if (!_offscreen) {
        CopyPixels(source, destination);
        return false;
    }
    // The main texture is set on a copy, as the caller's material must not change.
    Material pass(material);
    pass.SetMainTex(source);
    _list.Clear();
    // The picture as it is under the program's, so that the seams a software device leaves
    // between the grid's cells show the picture instead of nothing.
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const Color32 white{255, 255, 255, 255};
    const RenderVertex quad[4] = {{0, 0, white, 0, 0}, {w, 0, white, FarTextureEdge, 0},
                                  {w, h, white, FarTextureEdge, FarTextureEdge}, {0, h, white, 0, FarTextureEdge}};
    _list.AddTriangles(source.get(), _list.AddVertices(quad), QuadCorners);
    // The braces are evaluated from left to right, so Grid has brought `_gridPoints` up to date
    // before it is passed on. Added after the quad, the program's triangles lie over it.
    FindMaterialProgram(pass.Shader())({Grid(width, height), pass, _gridPoints}, _list);
    // The offscreen is reused between calls of one size, so the last blit's clip and pixels must
    // go first.
    _offscreen->SetClip(std::nullopt);
    _offscreen->Clear({0, 0, 0, 0}, {0, 0, width, height});
    _offscreen->Draw(_list);
    destination.MutablePixels() = _offscreen->ReadPixels({0, 0, width, height});
    destination.Apply();
    return true;
}

// Builds the grid again only when the size changes, which ends the life of the mesh returned
// before. `_gridPoints` holds the device point of each vertex at the same index.
const Mesh& ImageEffectPass::Grid(int width, int height) {
    const auto columns = static_cast<std::size_t>(GridCells + 1);
    // The last point is the lower right corner, so it tells the size the grid was built for. The
    // count, 33 * 33 = 1089, is checked first because back() needs a point to be there.
    if (_grid && _gridPoints.size() == columns * columns && _gridPoints.back() == Vector2(static_cast<float>(width), static_cast<float>(height))) {
        return *_grid;
    }
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    _gridPoints.clear();
    for (int row = 0; row <= GridCells; ++row) {
        for (int column = 0; column <= GridCells; ++column) {
            const float u = static_cast<float>(column) / GridCells;
            const float down = static_cast<float>(row) / GridCells;
            // Device points from the upper left; uvs from the lower left.
            _gridPoints.push_back({u * static_cast<float>(width), down * static_cast<float>(height)});
            vertices.push_back({_gridPoints.back().x, _gridPoints.back().y, 0});
            uvs.push_back({u, 1.0f - down});
        }
    }
    const int stride = GridCells + 1;
    for (int row = 0; row < GridCells; ++row) {
        for (int column = 0; column < GridCells; ++column) {
            // The cell's upper left vertex. Row 1, column 2 gives k = 35 with corners 35, 36, 69
            // and 68; as 1 + 2 is odd, its triangles are 35, 36, 68 and 36, 69, 68.
            const int k = row * stride + column;
            // The diagonals alternate, so that no two triangles make an upright rectangle a
            // software device would copy as a block, ignoring how the uvs bend across it.
            if ((row + column) % 2 == 0) {
                triangles.insert(triangles.end(), {k, k + 1, k + stride + 1, k, k + stride + 1, k + stride});
            } else {
                triangles.insert(triangles.end(), {k, k + 1, k + stride, k + 1, k + stride + 1, k + stride});
            }
        }
    }
    _grid = std::make_unique<Mesh>("ImageEffectGrid");
    _grid->SetVertices(std::move(vertices));
    _grid->SetUv(std::move(uvs));
    _grid->SetTriangles(std::move(triangles));
    return *_grid;
}

}  // namespace platform
