#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/render/DrawList.hpp"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
class Camera;
class PictureSeams;
class Mesh;
class SceneObject;
class Texture;
}  // namespace platform

namespace Alpha {

// A drifting map kept in one off-screen picture. The drifting object (with all it holds
// now) moves to a layer the root camera does not draw and is drawn into a picture larger
// than the view by the part of the drift's reach ahead of it, as it stands at the drift's
// centre; each frame a quad on the object of this component shows the picture where the
// drift has taken it, in whole pixels, under what is drawn over the map (what is added to
// the object later stays on the screen's layers). The picture is drawn again when what it
// holds would draw differently (colours, sizes, text, textures' new pixels), when the
// screen's size or camera changes, when the drift leaves that part, and when the device
// lost its pictures; once what it holds changes, it is drawn as it stands (its picture let
// go) until it holds still for a frame, so that a fade or a tween is not drawn into the
// picture frame after frame. The picture is drawn into the device's own copy of it where the device
// keeps one (RenderSystem::RenderToDeviceTexture), so that it is held once, not read back
// and uploaded; no picture is held while a scene switch is under way; only where its regions of one colour meet is read back (PictureSeams), so that
// the screen's kept layer draws again only where a move by a pixel changes what it shows. Without a render system that draws off-screen the object is drawn as it
// stands.
class MapDriftPicture : public platform::Component {
public:
    // The most picture pixels beyond the screen on each side: a picture of the whole reach
    // at 640x1136 (1244x1260 pixels, 6.3 MB) is held as one of 772x1260 (3.9 MB), drawn
    // again about every 128 pixels of the drift's path (every 5-12 seconds).
    static constexpr int WindowMargin = 64;

    // Keeps `drifting`, with what it holds now, in the picture from the second frame on (the
    // first draws it as it stands); `reach`: how far it goes from the drift's centre along
    // each axis, in world units. Nothing is kept while no render system draws.
    void Hold(platform::SceneObject& drifting, platform::Vector2 reach);
    // Where the drifting object stands from the drift's centre now, in world units.
    void SetOffset(platform::Vector2 fromCentre) { _fromCentre = fromCentre; }
    // Device pixels per world unit on each axis of the screen's camera (the first frame's
    // too, so that the picture takes over where that frame drew); zero while no picture can
    // be kept, when the drift should not be moved to whole pixels.
    platform::Vector2 PixelsPerUnit() const;
    // Whether the last frame showed the picture, and how often it was drawn.
    bool Showing() const { return _showing; }
    int Redraws() const { return _redraws; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // What the picture was drawn from.
    struct Drawn {
        platform::Rect screenView;
        platform::Rect screenPixels;
        // The drifting object's world place.
        platform::Vector2 at;
        // Its place in its parent, and the offset in whole pixels the picture's view was set for.
        platform::Vector3 local;
        int offsetX = 0;
        int offsetY = 0;
        std::uint64_t resets = 0;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> textures;
    };

    bool CanKeep() const;
    // Held, on the picture's layer, and able to draw it.
    bool Keeping() const;
    // Moves what the drifting object holds onto the picture's layer, and back.
    void MoveToPicture();
    // Moves it back and forgets what it holds.
    void Release();
    // Moves it back to be drawn as it stands, what it holds kept.
    void MoveBack();
    // Lets the picture go and draws what it holds as it stands until it holds still.
    void Settle(const platform::Camera& screen);
    // Lets the picture go (and the device's copy) and draws what it holds as it stands.
    void LetPictureGo();
    static bool SceneSwitching();
    // The picture camera's view for the drifting object `offset` pixels from the centre.
    platform::Rect PictureView(int offsetX, int offsetY) const;
    // Whether the picture drawn is to be shown so on this screen, that far from the centre.
    bool PlacedAlike(const platform::Camera& screen, int offsetX, int offsetY) const;
    // Whether what it holds (on the picture's layer) draws as the picture drew it (into _list).
    bool HoldsAlike(const platform::Camera& screen, int offsetX, int offsetY);
    // The same, told from the drifting object set back to where it stood as the picture was
    // drawn: when only the drift moved it, its list comes out as then, bit for bit.
    bool HoldsAsDrawn(const platform::Camera& screen, int offsetX, int offsetY);
    // Whether it draws, seen through the picture's view for `offset`, as the picture drew it.
    bool DrawsAsDrawn(const platform::Camera& screen, int offsetX, int offsetY);
    // Whether what it holds draws as in the last frame; remembers how it draws now.
    bool HoldsAsLastFrame(const platform::Camera& screen, int offsetX, int offsetY);
    bool Redraw(const platform::Camera& screen, int offsetX, int offsetY);
    void Place(int offsetX, int offsetY);
    // Where along one axis the picture's window is centred, in pixels from the drift's
    // centre, for the drift `offset` pixels from it and going the way of `moving`: ahead of
    // it by the window's margin (it crosses twice the margin before the picture is drawn
    // again), within the drift's reach of `reach` pixels.
    static int WindowAt(int offset, float moving, int reach, int margin);
    // The list's batches' textures, by id and version, into `stamps`.
    static void Stamps(const platform::DrawList& list, std::vector<std::pair<std::uint64_t, std::uint64_t>>& stamps);

    platform::WeakHandle<platform::SceneObject> _drifting;
    std::vector<std::pair<platform::WeakHandle<platform::SceneObject>, int>> _layers;
    platform::Vector2 _reach;
    platform::Vector2 _fromCentre;
    std::shared_ptr<platform::Texture> _picture;
    // Where the picture's regions of one colour meet (none when it could not be read back).
    std::shared_ptr<const platform::PictureSeams> _seams;
    std::shared_ptr<platform::Mesh> _quad;
    platform::WeakHandle<platform::Camera> _camera;
    // Picture pixels beyond the screen on each side, and the offset from the drift's centre
    // they are centred on.
    int _marginX = 0;
    int _marginY = 0;
    int _windowX = 0;
    int _windowY = 0;
    // Where the drift stood from its centre in the last frame, and how far it moved in this
    // one, in world units.
    platform::Vector2 _lastFromCentre;
    platform::Vector2 _moving;
    // Drawn and still to be shown; off-screen drawing failed, for good.
    bool _valid = false;
    bool _failed = false;
    bool _moved = false;
    int _sortingOrder = 0;
    float _farthest = 0.0f;
    Drawn _drawn;
    platform::DrawList _drawnList;
    platform::DrawList _list;
    // Whether _list, under that stamp, was found the same as _drawnList under that one.
    struct Compared {
        std::uint64_t list = 0;
        std::uint64_t drawn = 0;
        bool same = false;
    };
    Compared _compared;
    // Where the quad stands, since the picture was last drawn.
    bool _placed = false;
    int _placedX = 0;
    int _placedY = 0;
    bool _showing = false;
    int _redraws = 0;
    int _framesBeforePicture = 0;
    // What it holds changed since the picture was drawn, and how it drew in the last frame.
    bool _settling = false;
    platform::DrawList _lastList;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _lastTextures;
    // The textures of the list just built, kept to reuse its storage.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _stamps;
    platform::Color _lastBackground;
};

}  // namespace Alpha
