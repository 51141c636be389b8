#pragma once

#include "platform/backend/sdl/OcclusionSet.hpp"
#include "platform/backend/sdl/OpaqueBlocks.hpp"
#include "platform/backend/sdl/PreparedCopies.hpp"
#include "platform/backend/sdl/software_quads.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/RenderDevice.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct ObjectLife;
class Texture;

// The render device over an SDL renderer (a window's, or the software renderer of an
// off-screen surface). Textures are uploaded when first drawn and again when their
// Version() changes; uploads of textures that have gone are released at Present(). On SDL's
// software renderer, pairs of triangles that make an axis-aligned quad (software_quads.hpp)
// are cut to the screen and the clip and copied as rectangles, without blending where they
// are opaque (opaque triangles too); the other triangles too large for its texture
// interpolation are drawn in pieces. What lies wholly under a later opaque quad there (of
// the same list, or of the areas SetHidden names) is not drawn, and copies SDL takes the
// long way are made ready at their size, stretched and tinted, kept when drawn again alike
// (PreparedCopies), and then drawn 1:1 only where nothing later covers them; a see-through
// tinted one is so drawn every time, by SDL's plain blend (within two steps of its tinted
// blend in each channel). A texture's memory copy is released once
// uploaded unless the texture is readable: off-screen devices draw through this renderer
// (SdlTargetDevice) and share the uploads.
// The upload of a released, reloadable texture (an atlas page) that no list has used for
// UnloadAfterIdleFrames presents, nor a copy of an off-screen target it was drawn into, is
// dropped and the texture unloaded, to be made again when next drawn, so that atlases no
// screen in view uses do not stay decoded.
// A window that shows the screen at another size than its own (resized later) is drawn
// through a picture of the screen's size, which Present() copies onto it scaled to fit: the
// frame is drawn pixel for pixel as in a window of its size.
// Does not own the renderer.
class SdlRenderDevice : public RenderDevice {
public:
    // Ten seconds at 60 frames a second: a screen and the dialogs over it, or a screen left
    // for a moment and come back to, do not decode their atlases again.
    static constexpr std::uint64_t UnloadAfterIdleFrames = 600;
    // At most once a second at 60 frames a second, after it let go of uploads, copies kept
    // ready or textures' memory copies, the memory freed in the heap is given back (TrimHeap).
    static constexpr std::uint64_t TrimHeapEveryFrames = 60;

    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int Width() const override;
    int Height() const override;
    void Clear(Color32 color, RectInt area) override;
    void SetClip(std::optional<RectInt> area) override;
    void Draw(const DrawList& list) override;
    // On the software renderer (clipped_drawing.hpp), for textures it uploaded; other
    // renderers cannot tell, but for an item the clip does not cut.
    RectInt ClipMustHold(const DrawList& list, int item, RectInt clip) const override;
    // On the software renderer; other renderers cannot tell.
    std::vector<RectInt> Occluders(const DrawList& list) override;
    void SetHidden(std::vector<RectInt> areas) override { _hidden = std::move(areas); }
    Image ReadPixels(RectInt area) override;
    void Present() override;
    // An SdlTargetDevice; none, with the reason logged, when SDL cannot make it.
    std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height) override;
    // Unless the renderer scales a logical size to a window's while drawing.
    bool CanCopyOffscreen() const override;
    // From an SdlTargetDevice of this device.
    bool CopyOffscreen(RenderDevice& offscreen, RectInt area) override;
    std::uint64_t Resets() const override { return _resets; }
    // What SDL said the renderer lost: the pixels of its targets, or its whole device with
    // every texture made on it.
    enum class Loss { Targets, Device };
    // Copies kept ready are let go; after a loss of the device every upload is made again
    // when next drawn, from its texture's memory copy or, for a released one, from its
    // source (an atlas page's file), and off-screen devices make their targets anew.
    void NoteReset(Loss loss);
    // After the window's size changed: drawn through the picture of the screen's size while
    // the window shows the screen scaled, straight onto it again once it has its size.
    void FollowWindow();
    // Where the screen is shown in the window, in the units of the window's size.
    RectInt WindowArea();
    // Grows with each loss of the device.
    std::uint64_t DeviceResets() const { return _deviceResets; }

    // Unloads now the released, reloadable textures (atlas pages) that no list used since the
    // last Present() and that `keep` does not name: at a new scene, the pages only the last
    // one drew go before the new one's are decoded beside them.
    void UnloadUnusedBut(const std::set<std::uint64_t>& keep);

    int UploadedTextureCount() const { return static_cast<int>(_textures.size()); }
    // The textures uploaded now (for memory figures: SDL holds width x height x 4 bytes of
    // each), and whether a list drawn since the last ResetFill() used it.
    struct UploadedTexture {
        std::string name;
        int width = 0;
        int height = 0;
        bool used = false;
    };
    std::vector<UploadedTexture> UploadedTextures() const;

    // What the software renderer was given to fill since the last ResetFill(): quads copied
    // as rectangles (`prepared` of them from a copy kept ready), triangles rasterised, and
    // the pixels both cover (a triangle's area counted only up to its bounding box's visible
    // part).
    struct Fill {
        int copies = 0;
        int prepared = 0;
        int triangles = 0;
        double pixels = 0.0;
    };
    // On the screen itself; what off-screen targets drawn through it filled, apart.
    const Fill& FillSinceReset() const { return _fill; }
    const Fill& OffscreenFillSinceReset() const { return _offscreenFill; }
    void ResetFill();

private:
    friend class SdlTargetDevice;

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
        // The one texel of a 1x1 texture, which a stretched copy would take the long way.
        std::optional<Color32> solid;
        bool linear = false;
        // The texture, while life says it is alive, and the present count when a list last
        // used it.
        const Texture* owner = nullptr;
        std::uint64_t lastUsed = 0;
    };

    // A batch's triangles as the software renderer draws them: a pair that makes an axis
    // quad, or a lone triangle; not drawn when nothing of it is visible or it lies wholly
    // under a later opaque quad.
    struct Part {
        std::size_t batch = 0;
        // Its first index among the list's.
        std::size_t first = 0;
        bool quad = false;
        bool drawn = true;
        AxisQuad axis;
        // Where later opaque quads cover part of a large quad: the rest of it, as
        // _uncovered[cutFirst, cutFirst + cutCount), which a copy of it kept ready (whose
        // pixels do not depend on where it is cut) draws alone.
        bool cut = false;
        std::size_t cutFirst = 0;
        std::size_t cutCount = 0;
    };

    Upload* Prepare(const Texture& texture);
    // Releases the uploads of textures that have gone, and unloads idle reloadable ones.
    void ReleaseGone();
    // Destroys the uploads that `drop` names (of textures gone, or alive and unloaded by it).
    void DropUploads(const std::function<bool(std::uint64_t id, const Upload& upload)>& drop);
    // What a copy of a 1x1 texture modulated so paints, where SDL's copy paints exactly that.
    static std::optional<Color32> ModulatedSolid(const Upload& upload, Color32 modulation);
    // Whether a copy of the texels with the modulation paints them over what lies beneath.
    static bool Opaque(const Upload& upload, RectInt source, Color32 modulation);
    // Fills the rectangle with a colour, blended unless opaque.
    int FillRect(const SDL_Rect& rect, Color32 color);
    // Cuts the list into _parts and leaves out those under `covers` or under a later large
    // opaque quad of the list, which `covers` then holds too.
    void PlanParts(const DrawList& list, OcclusionSet& covers);
    void DrawParts(const DrawList& list);
    void DrawTriangles(const DrawList& list, std::span<const int> indices, const Upload* upload);
    // See-through triangles of one texture that fill enough of their box drawn as one copy
    // of it by SDL's plain blend (unless none of them is `visible`), made from them and kept
    // (PreparedCopies) while they are drawn again alike; false where they are to be drawn
    // as triangles.
    bool DrawPreparedMesh(const DrawList& list, std::span<const int> batch, const Upload* upload, bool visible);
    SDL_Texture* MakePreparedMesh(std::span<const RenderVertex> vertices, std::span<const int> indices,
                                  const Upload* upload, RectInt box);
    void CountFill(const DrawList& list, std::span<const int> indices);
    // Whether every vertex is opaque and so is every texel the triangles read.
    static bool OpaqueTriangles(const DrawList& list, std::span<const int> indices, const Upload* upload);
    void DrawQuad(const Part& part, const Upload* upload);
    // A copy made ready at its size (see PreparedCopies), drawn 1:1 at `destination` (the
    // quad cut to the screen alone); when not `kept`, made for this drawing alone.
    struct Prepared {
        SDL_Texture* texture = nullptr;
        RectInt destination;
        bool kept = false;
    };
    // The copy made ready for the quad of the upload with `tint`, or none where SDL's own
    // copy is to be drawn.
    std::optional<Prepared> PreparedCopy(const Upload& upload, const AxisQuad& quad, Color32 tint);
    // Whether the copy (cut to the screen) is drawn from one made ready rather than by SDL.
    bool MadeReady(const Upload& upload, const QuadCopy& copy, Color32 tint) const;
    // Whether the quad's copy of the upload paints alike cut by a clip.
    bool CopyAlikeClipped(const AxisQuad& quad, const Upload& upload) const;
    SDL_Texture* MakePreparedCopy(const Upload& upload, const QuadCopy& copy, Color32 tint);
    RectInt Screen() const;
    // The screen cut by the clip.
    RectInt Visible() const;
    // Runs `read` with the window itself as the renderer's target (its own sizes, its
    // mapping, its presenting), and the picture a scaled window is drawn through put back.
    template <class F>
    void OnWindow(F&& read);

    SDL_Renderer* _renderer;
    bool _software = false;
    std::optional<RectInt> _clip;
    // Visible() as the list being drawn began.
    RectInt _visible;
    Fill _fill;
    Fill _offscreenFill;
    std::map<std::uint64_t, Upload> _textures;
    std::uint64_t _presents = 0;
    // Something was let go since the heap was last trimmed, at that present.
    bool _heapFreed = false;
    std::uint64_t _trimmedAt = 0;
    std::vector<RectInt> _hidden;
    std::uint64_t _resets = 0;
    std::uint64_t _deviceResets = 0;
    // The picture of the screen a scaled window is drawn through, else none.
    SDL_Texture* _scaled = nullptr;
    PreparedCopies _prepared;
    // Kept to reuse their storage from list to list.
    OcclusionSet _covers;
    std::vector<Part> _parts;
    std::vector<const Upload*> _batchUploads;
    std::vector<RectInt> _uncovered;
    // Where each of the list's items ends among its indices.
    std::vector<std::size_t> _itemEnds;
    std::vector<RectInt> _pieceAreas;
    // The pieces of a batch cut for the software renderer, kept to reuse their storage.
    std::vector<RenderVertex> _pieces;
    std::vector<int> _pieceIndices;
};

}  // namespace platform
