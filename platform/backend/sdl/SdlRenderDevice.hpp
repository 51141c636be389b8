#pragma once

#include "platform/backend/sdl/SdlFill.hpp"
#include "platform/backend/sdl/SdlSoftwareDrawing.hpp"
#include "platform/backend/sdl/SdlUploads.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/RenderDevice.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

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
// blend in each channel). There textures and targets are made in the channel order of the
// screen drawn onto (DrawingFormat: an X window's surface is XRGB8888), which SDL's fast
// blend, tint and stretch paths need. A texture's memory copy is released once
// uploaded unless the texture is readable: off-screen devices draw through this renderer
// (SdlTargetDevice) and share the uploads.
// The upload of a released, reloadable texture (an atlas page) that no list has used for
// UnloadAfterIdleFrames presents, nor a copy of an off-screen target it was drawn into, is
// dropped and the texture unloaded, to be made again when next drawn, so that atlases no
// screen in view uses do not stay decoded.
// A window that shows the screen at another size than its own (resized later) is drawn
// through a picture of the screen's size, which Present() copies onto it scaled to fit: the
// frame is drawn pixel for pixel as in a window of its size. A GL renderer's window is drawn
// through such a picture at any size, so that it is drawn as its off-screen targets are and
// frames can be drawn in part there (under a clip GL paints what it paints without).
// The software renderer keeps the frame drawn on it, on a window's own surface or in its
// picture, or on the off-screen surface it draws onto (KeptFrame): the next frame is drawn
// over it where it differs, and a window's surface drawn straight shows at Present() only
// the areas drawn since the last one.
// Does not own the renderer.
class SdlRenderDevice : public RenderDevice {
public:
    static constexpr std::uint64_t UnloadAfterIdleFrames = SdlUploads::UnloadAfterIdleFrames;
    static constexpr std::uint64_t TrimHeapEveryFrames = SdlUploads::TrimHeapEveryFrames;
    // SDL_PIXELFORMAT_RGBA32 on this machine's byte order: our images' texels.
    static const std::uint32_t RGBA32;

    // `screenFormat`: the pixel format of what the renderer draws onto (an SDL_PixelFormatEnum;
    // a window's surface). On the software renderer textures and targets are made in the
    // format that blends fast onto it (DrawingFormat); on others in RGBA32.
    // `screen`: the surface a software renderer not of a window draws onto, which copies
    // are painted onto straight (SdlScreenCopy).
    explicit SdlRenderDevice(SDL_Renderer* renderer, std::uint32_t screenFormat = RGBA32,
                             SDL_Surface* screen = nullptr);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int Width() const override;
    int Height() const override;
    void Clear(Color32 color, RectInt area) override;
    void SetClip(std::optional<RectInt> area) override;
    void Draw(const DrawList& list) override;
    // On the software renderer (clipped_drawing.hpp), for textures it uploaded; on a GL
    // renderer nothing.
    RectInt ClipMustHold(const DrawList& list, int item, RectInt clip) const override;
    // On the software renderer; other renderers cannot tell.
    std::vector<RectInt> Occluders(const DrawList& list) override;
    std::vector<ItemCover> ItemOccluders(const DrawList& list) override;
    void SetHidden(std::vector<RectInt> areas) override { _hidden = std::move(areas); }
    Image ReadPixels(RectInt area) override;
    void Present() override;
    // An SdlTargetDevice; none, with the reason logged, when SDL cannot make it.
    std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height) override;
    // An SdlTargetDevice drawing into a target texture made as the texture's upload; none,
    // with the reason logged, when SDL cannot make it.
    std::unique_ptr<RenderDevice> DrawIntoTexture(const Texture& texture, bool opaque) override;
    // Unless the renderer scales a logical size to a window's while drawing, or a GL window
    // is drawn without its picture.
    bool CanCopyOffscreen() const override;
    // From an SdlTargetDevice of this device.
    bool CopyOffscreen(RenderDevice& offscreen, RectInt area) override;
    std::uint64_t Resets() const override { return _resets; }
    // The software renderer, onto an off-screen surface or a window, drawn straight or
    // through its picture at its own size or scaled: it loses its frame to a reset or a
    // change of the window's size.
    std::optional<std::uint64_t> KeptFrame() const override;
    // What SDL said the renderer lost: the pixels of its targets, or its whole device with
    // every texture made on it.
    enum class Loss { Targets, Device };
    // Copies kept ready are let go; after a loss of the device every upload is made again
    // when next drawn, from its texture's memory copy or, for a released one, from its
    // source (an atlas page's file), and off-screen devices make their targets anew.
    void NoteReset(Loss loss);
    // The window was uncovered: the system lost what it showed, and the next Present()
    // shows the whole frame again, whether or not it was drawn again.
    void NoteUncovered() { _showWhole = true; }
    // After the window's size changed: drawn through the picture of the screen's size while
    // the window shows the screen scaled (or always, on a GL renderer), straight onto it
    // again once it has its size.
    void FollowWindow();
    // Where the screen is shown in the window, in the units of the window's size.
    RectInt WindowArea();
    // Grows with each loss of the device.
    std::uint64_t DeviceResets() const { return _deviceResets; }

    // Unloads now the released, reloadable textures (atlas pages) that `keep` does not name
    // and that no list used since the last Present(), or with `sparingLastFrame` since the
    // one before: at a new scene, the pages only the last one drew go before the new one's
    // are decoded beside them; between frames, the pages no screen holds.
    void UnloadUnusedBut(const std::set<std::uint64_t>& keep, bool sparingLastFrame = false);
    // A texture the screen in view holds (an active renderer draws with it): it counts as
    // used now, so it is not unloaded for want of draws while it is covered; and an unloaded
    // atlas page starts decoding off the drawing thread, straight into the memory SDL draws
    // it from (the software renderer), its first draw waiting for what is left of it;
    // elsewhere it is decoded when first drawn.
    void InView(const Texture& texture);
    // On the software renderer, a small page as if in view (InView), a big one only once a
    // screen holds it (SdlUploads::Loaded).
    bool MakeAhead(const Texture& texture) override { return _uploads.Loaded(texture); }

    int UploadedTextureCount() const { return _uploads.Count(); }
    // For memory figures: the unloaded pages made again so far, at their draw and ahead of it.
    SdlUploads::Remade RemadePages() const { return _uploads.RemadePages(); }
    // The textures uploaded now (for memory figures: SDL holds width x height x 4 bytes of
    // each), whether a list drawn since the last ResetFill() used it, and whether it was
    // shown since, by a list or by a copy of an off-screen target drawn with it; and whether
    // it is a page brought back ahead of its draw (InView) and not drawn since.
    struct UploadedTexture {
        std::string name;
        int width = 0;
        int height = 0;
        bool used = false;
        bool shown = false;
        bool ahead = false;
    };
    std::vector<UploadedTexture> UploadedTextures() const;

    // What the software renderer was given to fill since the last ResetFill().
    using Fill = SdlFill;
    // On the screen itself; what off-screen targets drawn through it filled, apart.
    const Fill& FillSinceReset() const { return _fill; }
    const Fill& OffscreenFillSinceReset() const { return _offscreenFill; }
    void ResetFill();

private:
    friend class SdlTargetDevice;

    RectInt Screen() const;
    // The screen cut by the clip.
    RectInt Visible() const;
    // Whether lists can be planned for what they cover here (the software renderer, something
    // visible), with Visible() taken for it.
    bool Plans();
    // Runs `read` with the window itself as the renderer's target (its own sizes, its
    // mapping, its presenting), and the picture the window is drawn through put back.
    template <class F>
    void OnWindow(F&& read);
    // Notes what drawing onto the screen itself (not into an off-screen target) reached, for
    // Present() to show.
    void NoteShown(RectInt area);
    // Shows the areas drawn on the window's own surface since the last present.
    void ShowDrawn(SDL_Window* window);

    SDL_Renderer* _renderer;
    bool _software = false;
    std::optional<RectInt> _clip;
    // Visible() as the list being drawn began.
    RectInt _visible;
    Fill _fill;
    Fill _offscreenFill;
    std::vector<RectInt> _hidden;
    std::uint64_t _resets = 0;
    std::uint64_t _deviceResets = 0;
    // The picture of the screen a window is drawn through, else none, and whether the window
    // shows it scaled.
    SDL_Texture* _picture = nullptr;
    bool _scaled = false;
    // Grows with each loss of the frame the window kept (KeptFrame).
    std::uint64_t _framesLost = 0;
    // What was drawn onto the screen since the last Present(), or all of it.
    std::vector<RectInt> _drawn;
    bool _showWhole = true;
    SdlUploads _uploads;
    SdlSoftwareDrawing _drawing;
};

}  // namespace platform
