#pragma once

#include "platform/engine/RectInt.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/CachedLayer.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/ImageEffectPass.hpp"
#include "platform/render/KeptDrawings.hpp"
#include "platform/render/WorldMatrices.hpp"
#include "platform/render/draw_order.hpp"
#include "platform/render/material_programs.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Camera;
class Engine;
class PictureSeams;
class RenderDevice;
class Renderer;
class Texture;

// Draws the running engine's frame onto a device. It installs itself as the engine's
// render hook, so the frame is drawn inside Engine::Step after LateUpdate, before the
// end-of-frame routines (which may therefore read the finished frame back); presenting it
// is the main loop's call. Per frame: the screen takes the device's size; each enabled
// camera, in order of depth, clears its pixel rectangle when it clears with a colour, then
// draws the renderers of its layers in drawing order (draw_order.hpp) through their
// materials' programs, and then its enabled image effects (ImageEffect) replace what it
// drew. The frame starts black, so whatever no camera covers stays black.
class RenderSystem {
public:
    struct FrameStats {
        int cameras = 0;
        int renderers = 0;
        int triangles = 0;
        int batches = 0;
    };

    RenderSystem(Engine& engine, RenderDevice& device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the running engine, or null.
    static RenderSystem* Current() { return s_current; }

    void RenderFrame();
    // A window's frame that would draw what the last frame drawn drew is not drawn again
    // (the game's scenes still run): the screen shows it still. What moved less than half a
    // pixel since counts as unmoved, so a slow drift is drawn only as it moves on screen.
    void SetSkipUnchangedFrames(bool skip) { _skipUnchanged = skip; }
    // The last RenderFrame was skipped so: nothing new needs presenting.
    bool FrameUnchanged() const { return _unchanged; }
    // On the screen, what the frame's cameras draw first and keep drawing alike is kept
    // off-screen and copied back (CachedLayer); on by default. The picture is the same either
    // way. Switched off, the kept layer waits unused.
    void SetKeepStillLayers(bool keep) { _keepStill = keep; }
    // Per camera drawn on the screen by the last frame, how many of its list's items came
    // from the kept layer, and how many moving ones among them were drawn over its copy.
    const std::vector<int>& KeptItems() const { return _keptItems; }
    const std::vector<int>& LiftedItems() const { return _liftedItems; }
    // Whether the last frame drawn on the screen was drawn whole; if not, it was drawn again
    // only within these rectangles over the last one, kept whole (CachedLayer).
    bool DrewWhole() const { return !_keepStill || _layer.DrewWhole(); }
    const std::vector<RectInt>& RedrawnAreas() const { return _layer.Redrawn(); }
    // A run nobody watches (headless) draws a frame only when its pixels are read - a
    // screenshot, a texture filled from the screen - and then draws the scene as it stands.
    // Drawing is nearly all the time such a run takes.
    void SetDrawOnDemand(bool onDemand) { _onDemand = onDemand; }
    // Draws the camera once into its target texture (Camera::TargetTexture), whether it is
    // enabled or not, on an off-screen device of the texture's size, and reads the pixels
    // back into the texture. False, with nothing drawn, when the camera has no target or the
    // device cannot draw off-screen.
    bool RenderToTargetTexture(const Camera& camera);
    // The same into the device's own copy of the target where the device keeps one
    // (RenderDevice::DrawIntoTexture): nothing is read back, the texture's memory copy is
    // left unmade, and its Version() grows so that what drew it sees it changed. Where the
    // device cannot, as RenderToTargetTexture. With `opaque`, the camera clears with its
    // colour made opaque and the picture is shown so: every pixel opaque, read back too.
    // With `read`, what was drawn is then read back and handed to it in bands of rows from
    // the top, so that no second copy of the picture's size is made.
    bool RenderToDeviceTexture(const Camera& camera, bool opaque,
                               const std::function<void(const Image& band)>& read = {});
    // Where the kept layer's pictures' regions of one colour meet (CachedLayer::KnowSeams).
    void KnowSeams(const Texture& picture, std::weak_ptr<const PictureSeams> seams) {
        _layer.KnowSeams(picture, std::move(seams));
    }
    // The triangles RenderToTargetTexture would draw for the camera now (a target kept
    // across frames tells so whether its picture would change).
    void BuildTargetList(const Camera& camera, DrawList& list);
    // Lets go of the kept layer's still part and its target, of a screen's size: what it holds
    // is leaving the screen's layers (CachedLayer::LetKeptGo).
    void LetKeptLayerGo() { _layer.LetKeptGo(); }
    // Lets go of the off-screen device RenderToTargetTexture keeps for its next draw of the
    // same size (a picture drawn once in a while need not hold one of its size meanwhile).
    void ReleaseOffscreen();
    // Pixels of the frame drawn so far, for a rectangle in screen pixels from the lower
    // left; the part outside the screen is left out.
    Image ReadScreenPixels(RectInt area);

    RenderDevice& Device() { return _device; }
    // The cameras' post-processing, and Graphics::Blit.
    ImageEffectPass& Effects() { return _effects; }
    const FrameStats& LastFrame() const { return _stats; }

private:
    // Stands until the next call.
    const std::vector<Renderer*>& ActiveRenderers() const;
    // The camera's pixel rectangle on a device of that height, from its upper left.
    static RectInt DeviceArea(const Camera& camera, int height);
    void OnFrame();
    // The camera's triangles on a device of that height, in drawing order.
    void BuildList(const Camera& camera, const std::vector<Renderer*>& renderers, int height, DrawList& list);
    // A shader's program and what is known of it (material_programs.hpp), looked up by name
    // once: the map's regions, each with a material of its own, alternate with others in the
    // drawing order.
    struct ShaderProgram {
        std::string shader;
        MaterialProgram program = nullptr;
        bool follows = false;
        bool keeps = false;
        bool within = false;
    };
    const ShaderProgram& ProgramOf(const std::string& shader);
    // Opaque: cleared with the camera's colour made opaque.
    void DrawCamera(const Camera& camera, const DrawList& list, RenderDevice& device, bool opaque);
    static bool Drawable(const std::shared_ptr<Texture>& target);
    // Draws the camera off-screen and reads the pixels back into its target; with `opaque`,
    // every pixel read back made opaque.
    bool ReadBackInto(const Camera& camera, bool opaque);
    // Whether the cameras' lists (in _lists) from `first` on, those drawn, draw what the last
    // frame drawn drew; remembers them when not.
    bool SameAsLastFrame(const std::vector<const Camera*>& cameras, std::size_t first);

    // What a camera drew besides its list, to tell an unchanged frame.
    struct FrameCamera {
        RectInt area;
        bool clears = false;
        Color32 background;
        bool effects = false;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> textures;
        friend bool operator==(const FrameCamera&, const FrameCamera&) = default;
    };

    static inline RenderSystem* s_current = nullptr;

    Engine& _engine;
    RenderDevice& _device;
    // Kept between off-screen draws of one size.
    std::unique_ptr<RenderDevice> _offscreen;
    ImageEffectPass _effects;
    // One list per camera drawn on the screen, and the last frame's.
    std::vector<DrawList> _lists;
    std::vector<DrawList> _lastLists;
    // An item being built (BuildList), kept to reuse its storage.
    DrawList _item;
    std::vector<FrameCamera> _lastCameras;
    // Per camera drawn, what later cameras paint over opaquely.
    std::vector<std::vector<RectInt>> _hidden;
    CachedLayer _layer;
    bool _keepStill = true;
    std::vector<int> _keptItems;
    std::vector<int> _liftedItems;
    std::vector<DrawItem> _items;
    std::vector<Vector2> _points;
    // The world matrices met while building a list, held in slots reused from list to list
    // rather than an allocation for each (hundreds a frame).
    WorldMatrices _world;
    KeptDrawings _drawings;
    // Every shader met, and the one met last.
    std::vector<ShaderProgram> _programs;
    std::size_t _lastProgram = 0;
    FrameStats _stats;
    bool _onDemand = false;
    // The device holds the scene as the last step left it.
    bool _frameDrawn = false;
    bool _skipUnchanged = false;
    bool _unchanged = false;
};

}  // namespace platform
