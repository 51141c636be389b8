#pragma once

#include "platform/backend/sdl/OpaqueBlocks.hpp"
#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/PixelRegion.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct ObjectLife;
class Texture;

// The textures an SDL renderer holds for ours: uploaded when first drawn and again when
// their Version() changes, released once their texture has gone. A texture's memory copy
// is released once uploaded unless the texture is readable. The upload of a released,
// reloadable texture (an atlas page) that no list has used for UnloadAfterIdleFrames
// presents is dropped and the texture unloaded, to be made again when next drawn. After a
// loss of the device every upload is made again when next drawn. Gives the heap's freed
// memory back now and then (TrimHeap).
class SdlUploads {
public:
    // Ten seconds at 60 frames a second: a screen and the dialogs over it, or a screen left
    // for a moment and come back to, do not decode their atlases again.
    static constexpr std::uint64_t UnloadAfterIdleFrames = 600;
    // Once a second at 60 frames a second, the memory freed in the heap is given back
    // (TrimHeap), whatever freed it: uploads, copies kept ready and textures' memory copies let
    // go here, and what nothing here hears of (a scene's objects as it closes, a font's page).
    // Not more often: a trim gives back too the pages of each frame's scratch buffers, which
    // the next frame then takes from the system again.
    static constexpr std::uint64_t TrimHeapEveryFrames = 60;
    // A particle's dot, a ramp: a few kilobytes each.
    static constexpr int KeptTexels = 64 * 64;
    // The most texels of an atlas page made ahead as soon as it is loaded (Loaded): 4 MB,
    // three times the main menu's page. SDL clears a texture's memory as it makes it, on the
    // drawing thread: 5-9 ms for a 12 MB page, which a scene often loads for screens it shows
    // only later (the gameplay page under the menu's hidden buttons); that time, and the
    // memory held meanwhile, is not spent until a screen holds the page (InView) or draws it.
    static constexpr int MadeAtLoadTexels = 1024 * 1024;

    struct Upload {
        std::uint64_t id = 0;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t version = 0;
        std::shared_ptr<const ObjectLife> life;
        OpaqueBlocks opaque;
        std::string name;
        bool used = false;
        // Shown through a copy of an off-screen target drawn with it since ResetUsed().
        bool copied = false;
        // The one texel of a 1x1 texture, which a stretched copy would take the long way.
        std::optional<Color32> solid;
        // On the software renderer, the texels of a texture of at most KeptTexels, which
        // see-through triangles of it are painted from (software_mesh.hpp) rather than filled
        // by SDL; else none.
        Image texels;
        bool linear = false;
        // The texture, while life says it is alive, and the present count when a list last
        // used it.
        const Texture* owner = nullptr;
        std::uint64_t lastUsed = 0;
        // A target drawn into (DrawInto) rather than uploaded.
        bool drawnInto = false;
        // While an unloaded page comes back off the drawing thread (InView): the wait for
        // it, and the texture's memory lent for it, locked until then.
        std::function<void()> arriving;
        PixelRegion lent;
    };

    // On the software renderer, the texels' opaque blocks are kept for drawing, and textures
    // are made streaming, so that copies of them can be painted straight onto the screen
    // (SdlScreenCopy). Textures and targets are made in `format` (DrawingFormat), what is
    // uploaded converted to it.
    SdlUploads(SDL_Renderer* renderer, bool software, std::uint32_t format)
        : _renderer(renderer), _software(software), _format(format) {}
    ~SdlUploads();
    SdlUploads(const SdlUploads&) = delete;
    SdlUploads& operator=(const SdlUploads&) = delete;

    // The texture's upload, made or made again as needed; none when there is nothing to draw
    // or SDL cannot make it.
    Upload* Prepare(const Texture& texture);
    // A texture the screen holds counts as used now. On the software renderer, an unloaded
    // texture that can be made again off the drawing thread starts coming back now, straight
    // into the memory of its upload, which its next Prepare waits for; any other is left to
    // Prepare. For a page a screen is about to draw: its decode runs while the frame before
    // the drawing does.
    void InView(const Texture& texture);
    // An atlas page just loaded, still to be made: on the software renderer, one of at most
    // MadeAtLoadTexels is made ahead as InView makes it, its decode running while its scene
    // is built, and a bigger one is left to InView or its draw; answers whether either is so
    // (elsewhere SDL's memory is not written into, and the page is left to its texture).
    bool Loaded(const Texture& texture);
    // A target made (or kept) as the texture's upload, standing for it at its Version() now,
    // to be drawn into; wholly opaque for drawing with `opaque`. None when SDL cannot make it.
    Upload* DrawInto(const Texture& texture, bool opaque);
    // The texture's upload if it is up to date, else none.
    const Upload* Current(const Texture& texture) const;
    // Whether the texture of the instance id has gone.
    bool Gone(std::uint64_t id) const;
    // At Present(): releases the uploads of textures that have gone, unloads idle reloadable
    // ones, and trims the heap when it is due.
    void EndFrame();
    // See SdlRenderDevice::UnloadUnusedBut.
    void UnloadUnusedBut(const std::set<std::uint64_t>& keep, bool sparingLastFrame);
    // Every upload went with the device: released textures are made again from their source.
    void LoseDevice();
    // What a copy of the textures of these ids shows is in use as much as what is drawn.
    void NoteShown(const std::set<std::uint64_t>& ids);

    std::uint32_t Format() const { return _format; }
    int Count() const { return static_cast<int>(_textures.size()); }
    // How many unloaded pages were made again: at their draw, on the drawing thread, and
    // brought back ahead of it (InView).
    struct Remade {
        std::uint64_t atDraw = 0;
        std::uint64_t ahead = 0;
    };
    Remade RemadePages() const { return _remade; }
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [id, upload] : _textures) {
            visit(upload);
        }
    }
    // No upload used since.
    void ResetUsed();

    // What a copy of a 1x1 texture modulated so paints, where SDL's copy paints exactly that.
    static std::optional<Color32> ModulatedSolid(const Upload& upload, Color32 modulation);
    // Whether a copy of the texels with the modulation paints them over what lies beneath.
    static bool Opaque(const Upload& upload, RectInt source, Color32 modulation);
    // Whether every vertex is opaque and so is every texel the triangles read.
    static bool OpaqueTriangles(const DrawList& list, std::span<const int> indices, const Upload* upload);

private:
    // The upload's SDL texture made for the texture's size with that access, or none (logged).
    SDL_Texture* Make(const Texture& texture, int access, const char* what);
    // Waits for a page coming back into the upload, turns it to the format, and gives its
    // memory back to SDL.
    void Arrive(Upload& upload);
    // Destroys the uploads that `drop` names (of textures gone, or alive and unloaded by it).
    void DropUploads(const std::function<bool(std::uint64_t id, const Upload& upload)>& drop);

    SDL_Renderer* _renderer;
    bool _software;
    std::uint32_t _format;
    // Texels converted to the format on their way to SDL.
    std::vector<std::uint8_t> _converted;
    std::map<std::uint64_t, Upload> _textures;
    std::uint64_t _presents = 0;
    Remade _remade;
};

}  // namespace platform
