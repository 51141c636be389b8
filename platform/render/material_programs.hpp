#pragma once

#include "platform/engine/Vector2.hpp"

#include <cstdint>
#include <span>
#include <string>

namespace platform {

class DrawList;
class Material;
class Mesh;

// What a material program draws: a mesh with its material, the mesh's vertices already
// placed in device pixels (from the upper left).
struct ProgramInput {
    const Mesh& mesh;
    const Material& material;
    std::span<const Vector2> points;
};

// SDL2 has no shaders, so each shader name is a small program that turns the material's
// properties and the mesh's colours and uvs into coloured, possibly textured triangles.
// The programs, by shader name:
//   "Sprites/Default"           main texture (none: untextured) x vertex colour x "_Color"
//   "TextLabel/Alpha"           main texture x vertex colour, alpha x "_AlphaColor" (1 unset);
//                               its effect keywords (ALPHASCALEFX, ALPHAARISESCALEFX) draw
//                               the same
//   "Materials/PolygonMesh"     vertex colour x "_Color", untextured
//   "Materials/RadialGradient"  a radial ramp from "_color1" (centre) to "_color2" over
//                               the uvs, "_spread" narrowing the centre, alpha x "_opacity"
//   "Materials/Hole"            "_Color" x vertex colour, alpha 0 at uv centre rising to 1
//                               at distance 0.5
//   "Materials/MapRocketCurve"  dashes one unit of u long, shifted by "_shift", each
//                               1 / (1 + "_spread") of its period drawn, only where the
//                               vertex alpha (the curve fraction) is below "_colorFactor";
//                               "_color1" on the left side blending to "_color2" on the
//                               right (v), alpha x "_opacity"
//   "Materials/MapRegionView"   faces (normal not along +x) blend "_color1" at the bottom
//                               to "_color2" at the top of their uvs; strip vertices (normal
//                               along +x) take "_edgeColor" and are drawn first, behind
//                               the faces; alpha x "_opacity"
//   "Materials/MapDots"         a grid of round dots over the uvs (map_dots_program.hpp)
//   "Materials/Camouflage"      a tiled camouflage over the uvs x "_Color" x vertex colour;
//                               it repeats once per unit of uv
//   "ImageEffects/ScreenWater"  the main texture with its uvs moved by a water film
//                               (water_program.hpp)
// Other textures are clamped at their edges: uvs outside [0, 1] read the border texels.
// An unknown shader draws as "Sprites/Default", logged once per name.
using MaterialProgram = void (*)(const ProgramInput& input, DrawList& out);

MaterialProgram FindMaterialProgram(const std::string& shader);
// Whether the shader has a program of its own.
bool HasMaterialProgram(const std::string& shader);
// Whether what the shader's program draws depends on nothing but the mesh, the material and
// the points (not the screen water's, which reads the game's time and its textures' pixels).
bool DrawsFromItsInputs(const std::string& shader);
// Whether what the shader's program draws is worth keeping while the mesh, the material and
// the points stay the same (KeptDrawings): it depends on nothing else, and costs more than
// copying it (the map's regions, rocket curves and dots).
bool KeepsItsDrawing(const std::string& shader);
// Whether the shader's program draws only within the triangles of the mesh's points (and
// makes nothing as it draws, as a texture): one whose points all lie outside the camera's
// pixels paints none of them, and need not be drawn.
bool DrawsWithinItsPoints(const std::string& shader);
// Makes item `at` of `list` (at most its ItemCount()) the program's drawing, ended with
// `producer` (DrawList::PutItem), drawn into `scratch` first; unless it paints nothing
// (DrawList::ItemPaints), when the list is left as it stands, under its stamp, and the answer
// is false.
bool PutProgramItem(MaterialProgram program, const ProgramInput& input, std::uint64_t producer, DrawList& list,
                    int at, DrawList& scratch);

}  // namespace platform
