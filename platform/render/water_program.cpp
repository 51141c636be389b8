#include "platform/render/water_program.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/material_programs.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// How far the film moves the picture at full flow, wet and strength 1, in uv: a strength
// of 0.08 moves it by up to 0.8 % of the screen, a few pixels, so that the cards' numbers
// and texts under the rain still read.
constexpr float FlowReach = 0.2f;

// The picture at (u, v), as one that repeats, blended between its four nearest texels;
// white without a picture.
Color SampleWrapped(const Texture* texture, float u, float v) {
    if (texture == nullptr || texture->Width() == 0 || texture->Height() == 0) {
        return Color::White();
    }
    const int w = texture->Width();
    const int h = texture->Height();
    const float x = u * static_cast<float>(w) - 0.5f;
    const float y = v * static_cast<float>(h) - 0.5f;
    const float x0 = std::floor(x);
    const float y0 = std::floor(y);
    const float fx = x - x0;
    const float fy = y - y0;
    const auto texel = [&](float tx, float ty) {
        const int i = ((static_cast<int>(tx) % w) + w) % w;
        const int j = ((static_cast<int>(ty) % h) + h) % h;
        return texture->GetPixel(i, j);
    };
    const auto mix = [](Color a, Color b, float t) {
        return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    return mix(mix(texel(x0, y0), texel(x0 + 1, y0), fx), mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), fx), fy);
}

}  // namespace

void DrawScreenWater(const ProgramInput& in, DrawList& out) {
    const Material& m = in.material;
    const std::shared_ptr<Texture> image = m.MainTex();
    const std::shared_ptr<Texture> flows = m.GetTexture("_Splat");
    const std::shared_ptr<Texture> mask = m.GetTexture("_Flow");
    const float intensity = m.GetFloat("_Intens");
    Engine* engine = Engine::Current();
    const float scroll =
        engine != nullptr ? static_cast<float>(engine->Time().ScaledTime()) * m.GetFloat("_Speed") : 0.0f;
    const auto& uvs = in.mesh.Uv();
    thread_local std::vector<RenderVertex> vertices;
    vertices.clear();
    for (std::size_t i = 0; i < in.points.size(); ++i) {
        Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{};
        if (intensity != 0.0f) {
            const Color flow = SampleWrapped(flows.get(), uv.x, uv.y + scroll);
            const float wet = SampleWrapped(mask.get(), uv.x, uv.y).r;
            uv.x += (flow.r - 0.5f) * FlowReach * wet * intensity;
            uv.y += (flow.g - 0.5f) * FlowReach * wet * intensity;
        }
        vertices.push_back({in.points[i].x, in.points[i].y, Color32{255, 255, 255, 255},
                            std::clamp(uv.x, 0.0f, FarTextureEdge), std::clamp(1.0f - uv.y, 0.0f, FarTextureEdge)});
    }
    out.AddTriangles(image.get(), out.AddVertices(vertices), in.mesh.Triangles());
}

}  // namespace platform
