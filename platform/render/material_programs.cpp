#include "platform/render/material_programs.hpp"

#include "platform/io/Log.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/generated_textures.hpp"
#include "platform/render/map_dots_program.hpp"
#include "platform/render/water_program.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace platform {

namespace {

constexpr int RampSize = 128;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color VertexColor(const Mesh& mesh, std::size_t i) {
    const auto& colors = mesh.Colors();
    return colors.size() == mesh.Vertices().size() ? colors[i] : Color::White();
}

Vector2 VertexUv(const Mesh& mesh, std::size_t i) {
    const auto& uv = mesh.Uv();
    return uv.size() == mesh.Vertices().size() ? uv[i] : Vector2{};
}

// Texture coordinates as the device takes them: from the texture's top, and clamped to
// the texture's edges (NaN reads as 0). The device refuses a whole draw call when any of
// its vertices' coordinates lies outside [0, 1], and meshes such as the rectangle mesh
// give uvs from -1 to 1 over a plain texture. The far edge stays just inside the
// texture (FarTextureEdge).
float ClampedCoordinate(float value) {
    return value > 0.0f ? std::min(value, FarTextureEdge) : 0.0f;
}

RenderVertex DeviceVertex(Vector2 point, Color color, Vector2 uv) {
    return {point.x, point.y, Color32::FromColor(color), ClampedCoordinate(uv.x),
            ClampedCoordinate(1.0f - uv.y)};
}

// Emits the triangles (the whole mesh's unless given), each vertex coloured by
// `shade(index, vertexColour)`.
template <class Shade>
void EmitMesh(const ProgramInput& in, const Texture* texture, DrawList& out, Shade shade,
              std::span<const int> triangles) {
    thread_local std::vector<RenderVertex> vertices;
    vertices.clear();
    const std::size_t count = in.points.size();
    vertices.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        vertices.push_back(
            DeviceVertex(in.points[i], shade(i, VertexColor(in.mesh, i)), VertexUv(in.mesh, i)));
    }
    const int base = out.AddVertices(vertices);
    out.AddTriangles(texture, base, triangles);
}

template <class Shade>
void EmitMesh(const ProgramInput& in, const Texture* texture, DrawList& out, Shade shade) {
    EmitMesh(in, texture, out, shade, in.mesh.Triangles());
}

void DrawSprite(const ProgramInput& in, DrawList& out) {
    const Color tint = in.material.Color();
    EmitMesh(in, in.material.MainTex().get(), out, [&](std::size_t, Color c) { return Multiply(c, tint); });
}

void DrawText(const ProgramInput& in, DrawList& out) {
    const float alpha = in.material.GetFloat("_AlphaColor", 1.0f);
    EmitMesh(in, in.material.MainTex().get(), out, [&](std::size_t, Color c) {
        c.a *= alpha;
        return c;
    });
}

void DrawPolygon(const ProgramInput& in, DrawList& out) {
    const Color tint = in.material.Color();
    EmitMesh(in, nullptr, out, [&](std::size_t, Color c) { return Multiply(c, tint); });
}

void DrawRadialGradient(const ProgramInput& in, DrawList& out) {
    const Texture* ramp = in.material.DerivedTexture([](const Material& m) {
        return GeneratedTexture(RampSize, RampSize,
                                [inner = m.GetColor("_color1"), outer = m.GetColor("_color2"),
                                 spread = m.GetFloat("_spread")] { return RadialRamp(RampSize, inner, outer, spread); });
    });
    const float opacity = in.material.GetFloat("_opacity", 1.0f);
    EmitMesh(in, ramp, out, [&](std::size_t, Color c) {
        c.a *= opacity;
        return c;
    });
}

void DrawHole(const ProgramInput& in, DrawList& out) {
    const Texture* hole = in.material.DerivedTexture(
        [](const Material&) { return GeneratedTexture(RampSize, RampSize, [] { return SoftHole(RampSize); }); });
    const Color tint = in.material.Color();
    EmitMesh(in, hole, out, [&](std::size_t, Color c) { return Multiply(c, tint); });
}

// The strip lies behind the face (it is offset away from the camera), so its triangles are
// drawn first and the face covers the part of it that falls inside the outline.
void DrawRegion(const ProgramInput& in, DrawList& out) {
    const Color low = in.material.GetColor("_color1");
    const Color high = in.material.GetColor("_color2");
    const Color edge = in.material.GetColor("_edgeColor");
    const float opacity = in.material.GetFloat("_opacity", 1.0f);
    const auto& normals = in.mesh.Normals();
    const bool hasNormals = normals.size() == in.mesh.Vertices().size();
    const auto isStrip = [&](std::size_t i) { return hasNormals && normals[i].x > 0.5f; };
    const std::vector<int>& triangles = in.mesh.Triangles();
    std::vector<int> ordered;
    ordered.reserve(triangles.size());
    for (const bool strip : {true, false}) {
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const bool allStrip = isStrip(static_cast<std::size_t>(triangles[t])) &&
                                  isStrip(static_cast<std::size_t>(triangles[t + 1])) &&
                                  isStrip(static_cast<std::size_t>(triangles[t + 2]));
            if (allStrip == strip) {
                ordered.insert(ordered.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t),
                               triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
            }
        }
    }
    EmitMesh(
        in, nullptr, out,
        [&](std::size_t i, Color) {
            Color c = isStrip(i) ? edge : Lerp(low, high, std::clamp(VertexUv(in.mesh, i).y, 0.0f, 1.0f));
            c.a *= opacity;
            return c;
        },
        ordered);
}

// A vertex of a triangle being cut up, with the attributes that vary across it.
struct ClipVertex {
    float x, y, u, v;
    Color color;
};

ClipVertex Between(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
            Lerp(a.color, b.color, t)};
}

// Keeps the part of the convex polygon where `side` is not negative (side is linear in
// the attributes, so the cut points interpolate exactly).
template <class Side>
void ClipPolygon(std::vector<ClipVertex>& polygon, Side side) {
    thread_local std::vector<ClipVertex> kept;
    kept.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipVertex& a = polygon[i];
        const ClipVertex& b = polygon[(i + 1) % polygon.size()];
        const float sa = side(a);
        const float sb = side(b);
        if (sa >= 0.0f) {
            kept.push_back(a);
        }
        if ((sa >= 0.0f) != (sb >= 0.0f)) {
            kept.push_back(Between(a, b, sa / (sa - sb)));
        }
    }
    polygon.swap(kept);
}

// The corners of the mesh's triangle that starts at index `t`.
void TriangleCorners(const ProgramInput& in, std::size_t t, std::vector<ClipVertex>& corners) {
    corners.clear();
    for (std::size_t k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(in.mesh.Triangles()[t + k]);
        const Vector2 uv = VertexUv(in.mesh, i);
        corners.push_back({in.points[i].x, in.points[i].y, uv.x, uv.y, VertexColor(in.mesh, i)});
    }
}

// Emits a convex piece as a fan, each corner made into a device vertex by `vertex`.
template <class MakeVertex>
void EmitPiece(const std::vector<ClipVertex>& piece, const Texture* texture, DrawList& out,
               MakeVertex vertex) {
    thread_local std::vector<RenderVertex> vertices;
    thread_local std::vector<int> fan;
    vertices.clear();
    fan.clear();
    for (const ClipVertex& c : piece) {
        vertices.push_back(vertex(c));
    }
    for (int k = 1; k + 1 < static_cast<int>(piece.size()); ++k) {
        fan.insert(fan.end(), {0, k, k + 1});
    }
    out.AddTriangles(texture, out.AddVertices(vertices), fan);
}

// Whole periods of a repeating pattern one triangle may be cut into: uvs far outside the
// usual range (a mistaken scale) cost a bounded amount of work instead of a frame's time.
constexpr float MaxPeriodsPerTriangle = 256.0f;

// The whole periods from `first` that reach up to `high` (in periods), at most
// MaxPeriodsPerTriangle; none when either is not finite.
float PeriodCount(float first, float high) {
    if (!std::isfinite(first) || !std::isfinite(high)) {
        return 0.0f;
    }
    return std::clamp(std::ceil(high) - first, 0.0f, MaxPeriodsPerTriangle);
}

void UvRange(const std::vector<ClipVertex>& corners, float ClipVertex::*axis, float& low, float& high) {
    low = corners.front().*axis;
    high = low;
    for (const ClipVertex& c : corners) {
        low = std::min(low, c.*axis);
        high = std::max(high, c.*axis);
    }
}

// A texture that repeats over the uvs: each triangle is cut along the whole uv lines and
// each cell's piece drawn with its uvs moved into the unit square.
void DrawCamouflage(const ProgramInput& in, DrawList& out) {
    const Texture* pattern = in.material.DerivedTexture(
        [](const Material&) { return GeneratedTexture(RampSize, RampSize, [] { return Camouflage(RampSize); }); });
    const Color tint = in.material.Color();
    const auto& uvs = in.mesh.Uv();
    if (std::all_of(uvs.begin(), uvs.end(), [](Vector2 uv) {
            return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f;
        })) {
        EmitMesh(in, pattern, out, [&](std::size_t, Color c) { return Multiply(c, tint); });
        return;
    }
    std::vector<ClipVertex> corners;
    std::vector<ClipVertex> piece;
    for (std::size_t t = 0; t + 2 < in.mesh.Triangles().size(); t += 3) {
        TriangleCorners(in, t, corners);
        float uLow = 0.0f;
        float uHigh = 0.0f;
        float vLow = 0.0f;
        float vHigh = 0.0f;
        UvRange(corners, &ClipVertex::u, uLow, uHigh);
        UvRange(corners, &ClipVertex::v, vLow, vHigh);
        const float uFirst = std::floor(uLow);
        const float vFirst = std::floor(vLow);
        const float uCount = PeriodCount(uFirst, uHigh);
        const float vCount = PeriodCount(vFirst, vHigh);
        for (float j = 0.0f; j < vCount; j += 1.0f) {
            for (float i = 0.0f; i < uCount; i += 1.0f) {
                const float u0 = uFirst + i;
                const float v0 = vFirst + j;
                piece = corners;
                ClipPolygon(piece, [&](const ClipVertex& c) { return c.u - u0; });
                ClipPolygon(piece, [&](const ClipVertex& c) { return u0 + 1.0f - c.u; });
                ClipPolygon(piece, [&](const ClipVertex& c) { return c.v - v0; });
                ClipPolygon(piece, [&](const ClipVertex& c) { return v0 + 1.0f - c.v; });
                if (piece.size() < 3) {
                    continue;
                }
                EmitPiece(piece, pattern, out, [&](const ClipVertex& c) {
                    return DeviceVertex({c.x, c.y}, Multiply(c.color, tint), {c.u - u0, c.v - v0});
                });
            }
        }
    }
}

void DrawDashedRibbon(const ProgramInput& in, DrawList& out) {
    const Material& m = in.material;
    const Color left = m.GetColor("_color1");
    const Color right = m.GetColor("_color2");
    const float shown = m.GetFloat("_colorFactor");
    const float shift = m.GetFloat("_shift");
    const float dash = 1.0f / (1.0f + std::max(m.GetFloat("_spread", 1.0f), 0.0f));
    const float opacity = m.GetFloat("_opacity", 1.0f);
    std::vector<ClipVertex> corners;
    std::vector<ClipVertex> piece;
    for (std::size_t t = 0; t + 2 < in.mesh.Triangles().size(); t += 3) {
        TriangleCorners(in, t, corners);
        ClipPolygon(corners, [&](const ClipVertex& c) { return shown - c.color.a; });
        if (corners.size() < 3) {
            continue;
        }
        float low = 0.0f;
        float high = 0.0f;
        UvRange(corners, &ClipVertex::u, low, high);
        // Dash k covers u from k + shift to k + shift + dash.
        const float first = std::floor(low - shift);
        const float count = PeriodCount(first, high - shift);
        for (float k = 0.0f; k < count; k += 1.0f) {
            const float start = first + k + shift;
            piece = corners;
            ClipPolygon(piece, [&](const ClipVertex& c) { return c.u - start; });
            ClipPolygon(piece, [&](const ClipVertex& c) { return start + dash - c.u; });
            if (piece.size() < 3) {
                continue;
            }
            EmitPiece(piece, nullptr, out, [&](const ClipVertex& c) {
                Color color = Lerp(left, right, std::clamp(c.v, 0.0f, 1.0f));
                color.a *= opacity;
                return RenderVertex{c.x, c.y, Color32::FromColor(color), 0.0f, 0.0f};
            });
        }
    }
}

const std::map<std::string, MaterialProgram, std::less<>>& Programs() {
    static const std::map<std::string, MaterialProgram, std::less<>> programs{
        {"Sprites/Default", DrawSprite},
        {"TextLabel/Alpha", DrawText},
        {"Materials/PolygonMesh", DrawPolygon},
        {"Materials/RadialGradient", DrawRadialGradient},
        {"Materials/Hole", DrawHole},
        {"Materials/MapRocketCurve", DrawDashedRibbon},
        {"Materials/MapRegionView", DrawRegion},
        {"Materials/MapDots", DrawMapDots},
        {"Materials/Camouflage", DrawCamouflage},
        {"ImageEffects/ScreenWater", DrawScreenWater},
    };
    return programs;
}

}  // namespace

bool HasMaterialProgram(const std::string& shader) {
    return Programs().contains(shader);
}

bool DrawsFromItsInputs(const std::string& shader) {
    return shader != "ImageEffects/ScreenWater";
}

bool KeepsItsDrawing(const std::string& shader) {
    return shader == "Materials/MapRegionView" || shader == "Materials/MapRocketCurve" || shader == "Materials/MapDots";
}

bool DrawsWithinItsPoints(const std::string& shader) {
    return shader == "Materials/MapRocketCurve";
}

bool PutProgramItem(MaterialProgram program, const ProgramInput& input, std::uint64_t producer, DrawList& list,
                    int at, DrawList& scratch) {
    scratch.Clear();
    program(input, scratch);
    scratch.EndItem(producer);
    if (!scratch.ItemPaints(0)) {
        return false;
    }
    list.PutItem(at, scratch, 0);
    return true;
}

MaterialProgram FindMaterialProgram(const std::string& shader) {
    const auto& programs = Programs();
    if (const auto it = programs.find(shader); it != programs.end()) {
        return it->second;
    }
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(shader).second) {
        Log::Warning("Renderer: no material program for shader '" + shader + "'; drawn as Sprites/Default");
    }
    return DrawSprite;
}

}  // namespace platform
