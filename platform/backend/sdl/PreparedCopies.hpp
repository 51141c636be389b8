#pragma once

#include "platform/engine/Color32.hpp"
#include "platform/engine/RectInt.hpp"

#include <cstdint>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

struct SDL_Texture;

namespace platform {

// Copies that SDL's software renderer draws the long way, kept ready at the size they are
// drawn at. A stretched copy with blending or a tint goes through a scratch surface of its
// size each time (the texels stretched into it, then blended), and a tinted copy through a
// generic blitter several times as slow as a plain one. A copy drawn again alike (the same
// texture version, texels, size and tint) is kept in a texture of its own, its texels
// stretched and tinted, then copied 1:1: as they are when opaque, by the plain blend when
// see-through. A copy is kept from its second showing on (a frame drawn again after the
// screen was read, before the next frame, shows it no more), up to a budget of pixels,
// while it is drawn within KeepFrames frames: a frame drawn only where it changed leaves out the
// copies elsewhere, which the next frame drawn whole needs as they were. Beyond the budget,
// the copies not to be drawn in this frame give way first, the least recently drawn first:
// those drawn in neither this frame nor the last, and those of the last frame that came
// before where this frame has come to (frames drawn alike draw their copies in one order);
// then those worth less than the new one: what making it again in every frame
// would cost, per pixel (its cost a pixel times its showings in a frame), the least worth
// first. A copy worth no more than those it would displace is not kept (made for each
// drawing instead), so that a frame drawn whole again and again keeps one steady set rather
// than making copies, letting them go and making them again. See-through triangles drawn
// again alike are kept so too, as the picture of their box with straight alpha. Owns the
// textures it keeps.
class PreparedCopies {
public:
    // How many frames a copy, or the note that it was seen once, outlives its last drawing.
    static constexpr std::uint64_t KeepFrames = 30;

    struct Key {
        std::uint64_t texture = 0;
        std::uint64_t version = 0;
        RectInt source;
        int width = 0;
        int height = 0;
        // Baked into the copy.
        Color32 tint;
        bool opaque = false;
        // For triangles kept as one copy (the box on the screen they fill as `source`): their
        // vertices' bytes, corner after corner.
        std::vector<std::uint32_t> mesh;
        // For a see-through copy kept blended over the opaque drawing right under it, as one
        // opaque copy: that drawing, as words (SdlQuadDrawing::DrawVeiled).
        std::vector<std::uint32_t> under;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Destroys a texture it no longer keeps (SDL_DestroyTexture, or a test's stand-in).
    explicit PreparedCopies(std::function<void(SDL_Texture*)> destroy) : _destroy(std::move(destroy)) {}
    ~PreparedCopies();
    PreparedCopies(const PreparedCopies&) = delete;
    PreparedCopies& operator=(const PreparedCopies&) = delete;

    // The copy kept for the key; otherwise, from its second showing on (in this frame, the
    // screen not read since the first; or in an earlier frame, within KeepFrames), what `make` makes of
    // it (none when it cannot, or when it would go beyond `budget` pixels beside the copies
    // that do not give way to it). `cost` is what making it costs a pixel, against other copies.
    // With `running` above one, it is made only from a showing in the running-th of frames
    // drawn one after another that show it: a drawing that needs only a part of it (a clip
    // that cuts it) is worth making it whole for only where such drawings come frame after
    // frame, not for a picture kept off-screen drawn again in a part once in a while, nor for
    // one that changes size every other frame (a piece sliding off at the screen's edge), made
    // whole for the parts of its second frame alone.
    SDL_Texture* Find(const Key& key, std::int64_t budget, int cost, const std::function<SDL_Texture*()>& make,
                      int running = 1);
    // The copy kept for the key, if it is (then drawn in this frame); none else, and the key
    // not noted as seen.
    SDL_Texture* Kept(const Key& key);
    // Whether a copy is kept for the key; it is not shown by asking.
    bool Keeps(const Key& key) const;
    // The copy kept for `kept`, kept from now on for `as` instead (the caller makes its texels
    // those of `as`'s copy) and drawn in this frame; none where none is kept.
    SDL_Texture* Take(const Key& kept, const Key& as);
    // Pixels were read back (a screenshot; a picture drawn into a texture): what the frame
    // draws again after it, before the frame ends, does not show the copies seen before it
    // again (a copy that lasts is made in the next frame).
    void NoteRead() { ++_reads; }
    // Lets go of the copies (kept or seen) not drawn in the last KeepFrames frames, the one
    // that ends among them.
    void EndFrame();
    // Whether the frames that ended last asked for no copy for as long as a copy outlives its
    // drawing (a screen read headless after frames left undrawn): nothing kept is left, and
    // the next frame stands alone.
    bool Idle() const { return _unasked >= KeepFrames; }
    // Lets go of the copies of textures that are gone.
    void Forget(const std::function<bool(std::uint64_t texture)>& gone);
    std::int64_t KeptPixels() const;

private:
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        std::uint64_t lastFrame = 0;
        // Reads of the screen before its first showing in the frame it was last drawn in.
        std::uint64_t firstRead = 0;
        int cost = 1;
        // Its showings in the frame it was last drawn in, and in the frame it was drawn in before.
        int shown = 0;
        int shownBefore = 0;
        // Where its first showing came in the frame it was last drawn in: the copies handed out
        // in that frame before it, and it.
        std::uint64_t firstAt = 0;
        // The frames drawn one after another that drew it, up to the one it was last drawn in.
        int running = 1;
    };
    // Copies seen once and not kept: enough to tell a frame's repeats among them.
    static constexpr std::size_t MaxSeen = 64;

    void Drop(std::size_t index);
    // Notes that the entry is drawn in this frame; Show, a showing of it there too.
    void NoteFrame(Entry& entry) const;
    void Show(Entry& entry) const;
    // What making the entry again in each frame would cost a pixel.
    static std::int64_t Worth(const Entry& entry);
    // Not to be drawn in this frame, as far as the last tells: drawn neither in it nor in this
    // one, or in the last only before where this frame has come to.
    bool Stale(const Entry& entry) const;
    // Whether the copy for `wanted` fits within the budget beside the copies that do not give
    // way to it; if so, drops those that do, in their order, until it fits beside the rest.
    bool MakeRoom(const Entry& wanted, std::int64_t budget);

    std::function<void(SDL_Texture*)> _destroy;
    std::vector<Entry> _entries;
    std::uint64_t _clock = 0;
    // The clock when this frame began.
    std::uint64_t _frameStart = 0;
    // Frames ended.
    std::uint64_t _frame = 0;
    // Reads of the screen.
    std::uint64_t _reads = 0;
    // Frames ended one after another that asked for no copy; none drawn yet counts as idle.
    std::uint64_t _unasked = KeepFrames;
};

}  // namespace platform
