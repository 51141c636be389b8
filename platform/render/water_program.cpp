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

// The texel at (u, v) of a picture that repeats, as a colour; white without a picture.
Color SampleWrapped(const Texture* texture, float u, float v) {
    if (texture == nullptr || texture->Width() == 0 || texture->Height() == 0) {
        return Color::White();
    }
    const auto wrap = [](float value, int size) {
        const int i = static_cast<int>(std::floor(value * static_cast<float>(size)));
        return ((i % size) + size) % size;
    };
    return texture->GetPixel(wrap(u, texture->Width()), wrap(v, texture->Height()));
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
            uv.x += (flow.r - 0.5f) * 2.0f * wet * intensity;
            uv.y += (flow.g - 0.5f) * 2.0f * wet * intensity;
        }
        vertices.push_back({in.points[i].x, in.points[i].y, Color32{255, 255, 255, 255},
                            std::clamp(uv.x, 0.0f, 1.0f), std::clamp(1.0f - uv.y, 0.0f, 1.0f)});
    }
    out.AddTriangles(image.get(), out.AddVertices(vertices), in.mesh.Triangles());
}

}  // namespace platform
