/*
 * Maps a texture's instance id to the SDL texture that stands for it. Prepare serves a draw: it
 * returns the held upload while its version matches and otherwise fills it again. InView can start
 * a page's reload earlier, into the locked memory of a new SDL texture, and Arrive ends that
 * reload before the upload is drawn, replaced or destroyed. EndFrame advances the present count
 * that lastUsed is measured against, which decides when idle pages are dropped.
 */
#include "platform/backend/sdl/SdlUploads.hpp"

#include "platform/backend/sdl/texel_format.hpp"
#include "platform/backend/sdl/trim_heap.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace platform {

SdlUploads::~SdlUploads() {
    for (auto& [id, upload] : _textures) {
        // A reload may still be writing into the texture's memory, so it is waited for before the
        // texture goes.
        Arrive(upload);
        SDL_DestroyTexture(upload.texture);
    }
}

// A texel of alpha 128 under white modulation gives none, while a modulation of alpha 128 gives a
// fill of alpha 128 * 128 / 255 = 64.
std::optional<Color32> SdlUploads::ModulatedSolid(const Upload& upload, Color32 modulation) {
    if (!upload.solid) {
        return std::nullopt;
    }
    // Rounds down: 200 times 128 is 25600, and over 255 that gives 100. A factor of 255 leaves the
    // channel as it is.
    const auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); };
    const Color32 t = *upload.solid;
    const Color32 fill{times(t.r, modulation.r), times(t.g, modulation.g), times(t.b, modulation.b),
                       times(t.a, modulation.a)};
    // SDL blends an unmodulated see-through copy with a rounding of its own, which a fill
    // does not match; opaque or modulated copies come out as the fill.
    const bool modulated = modulation != Color32{255, 255, 255, 255};
    return fill.a == 255 || modulated ? std::optional(fill) : std::nullopt;
}

bool SdlUploads::Opaque(const Upload& upload, RectInt source, Color32 modulation) {
    // Modulating the colour cannot make a texel see-through, so only the modulation's alpha counts
    // beside the blocks.
    return modulation.a == 255 && upload.opaque.Opaque(source);
}

SdlUploads::Upload* SdlUploads::Prepare(const Texture& texture) {
    if (!texture.IsAlive() || texture.Width() == 0 || texture.Height() == 0) {
        return nullptr;
    }
    // A first use adds an empty entry here, whose null texture makes the code below create one.
    Upload& upload = _textures[texture.InstanceId()];
    upload.id = texture.InstanceId();
    upload.used = true;
    upload.owner = &texture;
    upload.lastUsed = _presents;
    // InView noted the version as it started the reload, so once the page has arrived the check
    // below returns it without another upload, unless the texture has changed since.
    if (upload.arriving) {
        Arrive(upload);
    }
    if (upload.texture != nullptr && upload.version == texture.Version()) {
        return &upload;
    }
    // An unloaded page comes back on the software renderer by writing straight into the
    // texture's own memory, which only a streaming texture lends: no second copy of it.
    const bool intoDevice = _software && texture.Unloaded();
    if (texture.Unloaded()) {
        ++_remade.atDraw;
    }
    // A target that was drawn into is replaced too, as its access is not that of an upload.
    if (upload.texture == nullptr || upload.width != texture.Width() || upload.height != texture.Height() ||
        intoDevice || upload.drawnInto) {
        SDL_DestroyTexture(upload.texture);
        upload.drawnInto = false;
        upload.texture =
            Make(texture, _software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, "create a texture");
        if (upload.texture == nullptr) {
            // No entry without an SDL texture is left behind, and the next draw tries again.
            _textures.erase(texture.InstanceId());
            return nullptr;
        }
    }
    upload.linear = texture.FilterMode() != FilterMode::Point;
    SDL_SetTextureScaleMode(upload.texture, upload.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    void* lent = nullptr;
    int pitch = 0;
    // The order matters: the blocks are read from the texels as reloaded, before ConvertWritten
    // turns them to the drawing format, and SDL gets the memory back only when both are done.
    if (intoDevice && SDL_LockTexture(upload.texture, nullptr, &lent, &pitch) == 0) {
        const PixelRegion into{static_cast<std::uint8_t*>(lent), texture.Width(), texture.Height(),
                               static_cast<std::size_t>(pitch)};
        texture.ReloadInto(into);
        upload.opaque = OpaqueBlocks(into);
        ConvertWritten(into, _format, _converted);
        upload.texels = Image();
        SDL_UnlockTexture(upload.texture);
    }
    upload.width = texture.Width();
    upload.height = texture.Height();
    upload.name = texture.Name();
    // A texture whose memory copy was released after its upload changed only its filter.
    if (!texture.Released()) {
        UpdateTexels(upload.texture, texture.Pixels().Data(), texture.Width(), texture.Height(), _converted);
        if (_software) {
            upload.opaque = OpaqueBlocks(texture.Pixels());
            upload.solid = texture.Width() == 1 && texture.Height() == 1
                               ? std::optional(texture.Pixels().GetPixel(0, 0))
                               : std::nullopt;
            // KeptTexels is 4096: a 64x64 texture keeps a copy, a 65x64 one (4160) does not.
            upload.texels = texture.Width() * texture.Height() <= KeptTexels ? texture.Pixels() : Image();
        }
        // Comes last, since the upload, the opaque blocks and the kept copy above are read from
        // the memory this may let go.
        texture.ReleaseUnlessReadable();
    }
    upload.version = texture.Version();
    upload.life = texture.Life();
    return &upload;
}

// `what` completes the logged sentence after "cannot", so it begins with a bare verb.
SDL_Texture* SdlUploads::Make(const Texture& texture, int access, const char* what) {
    SDL_Texture* made = SDL_CreateTexture(_renderer, _format, access, texture.Width(), texture.Height());
    if (made == nullptr) {
        Log::Error(std::string("SDL renderer: cannot ") + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

void SdlUploads::InView(const Texture& texture) {
    if (const auto held = _textures.find(texture.InstanceId()); held != _textures.end()) {
        held->second.lastUsed = _presents;
    }
    if (!_software || !texture.IsAlive() || !texture.Unloaded()) {
        return;
    }
    // Made and locked before the map is touched, so a failure here leaves the held upload as it
    // was and the page to Prepare.
    SDL_Texture* made = Make(texture, SDL_TEXTUREACCESS_STREAMING, "create a texture");
    void* lent = nullptr;
    int pitch = 0;
    if (made == nullptr || SDL_LockTexture(made, nullptr, &lent, &pitch) != 0) {
        SDL_DestroyTexture(made);
        return;
    }
    const PixelRegion into{static_cast<std::uint8_t*>(lent), texture.Width(), texture.Height(),
                           static_cast<std::size_t>(pitch)};
    // An empty function means that the texture cannot be reloaded elsewhere; the new SDL texture
    // is then thrown away. Otherwise it stays locked until Arrive.
    std::function<void()> arriving = texture.ReloadIntoElsewhere(into);
    if (!arriving) {
        SDL_UnlockTexture(made);
        SDL_DestroyTexture(made);
        return;
    }
    Upload& upload = _textures[texture.InstanceId()];
    // An earlier reload may still be writing into the texture about to be destroyed.
    Arrive(upload);
    SDL_DestroyTexture(upload.texture);
    upload.texture = made;
    upload.arriving = std::move(arriving);
    ++_remade.ahead;
    upload.lent = into;
    upload.id = texture.InstanceId();
    upload.owner = &texture;
    upload.life = texture.Life();
    upload.lastUsed = _presents;
    upload.drawnInto = false;
    upload.width = texture.Width();
    upload.height = texture.Height();
    upload.name = texture.Name();
    // What was kept of the earlier texels no longer holds. The opaque blocks are taken in Arrive,
    // once the new texels are there.
    upload.solid = std::nullopt;
    upload.texels = Image();
    upload.linear = texture.FilterMode() != FilterMode::Point;
    SDL_SetTextureScaleMode(made, upload.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The upload counts as this version from now on, though Current refuses it until it has
    // arrived.
    upload.version = texture.Version();
}

bool SdlUploads::Loaded(const Texture& texture) {
    if (!_software) {
        return false;
    }
    // Multiplied as long long, so that large sides cannot overflow an int. A 1024x1024 page is
    // just within the limit; a 2048x1024 one waits, and the answer is true for both.
    if (static_cast<long long>(texture.Width()) * texture.Height() <= MadeAtLoadTexels) {
        InView(texture);
    }
    return true;
}

void SdlUploads::Arrive(Upload& upload) {
    // With nothing on its way this does nothing, so callers need not check first.
    if (!upload.arriving) {
        return;
    }
    // The field is emptied before the wait runs, so the upload is waited for once. Only after the
    // wait are the lent texels complete enough to be read, converted and unlocked.
    std::exchange(upload.arriving, nullptr)();
    upload.opaque = OpaqueBlocks(upload.lent);
    ConvertWritten(upload.lent, _format, _converted);
    upload.lent = {};
    SDL_UnlockTexture(upload.texture);
}

SdlUploads::Upload* SdlUploads::DrawInto(const Texture& texture, bool opaque) {
    if (!texture.IsAlive() || texture.Width() <= 0 || texture.Height() <= 0) {
        return nullptr;
    }
    Upload& upload = _textures[texture.InstanceId()];
    // A target of the right size is kept with what was drawn on it; an upload, or a target of
    // another size, is replaced.
    if (!upload.drawnInto || upload.width != texture.Width() || upload.height != texture.Height()) {
        Arrive(upload);
        SDL_DestroyTexture(upload.texture);
        upload.texture = Make(texture, SDL_TEXTUREACCESS_TARGET, "make a texture to draw into");
        if (upload.texture == nullptr) {
            _textures.erase(texture.InstanceId());
            return nullptr;
        }
        upload.drawnInto = true;
        upload.width = texture.Width();
        upload.height = texture.Height();
        upload.name = texture.Name();
    }
    upload.id = texture.InstanceId();
    upload.owner = &texture;
    upload.life = texture.Life();
    // At this version Prepare returns the target as it is. Once the version changes, `drawnInto`
    // makes it create an ordinary upload instead.
    upload.version = texture.Version();
    upload.lastUsed = _presents;
    upload.solid = std::nullopt;
    upload.opaque = opaque ? OpaqueBlocks(upload.width, upload.height) : OpaqueBlocks();
    upload.linear = texture.FilterMode() != FilterMode::Point;
    SDL_SetTextureScaleMode(upload.texture, upload.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return &upload;
}

const SdlUploads::Upload* SdlUploads::Current(const Texture& texture) const {
    const auto upload = _textures.find(texture.InstanceId());
    // A page still arriving does not count: this method is const and does not wait for it.
    return upload != _textures.end() && upload->second.texture != nullptr && !upload->second.arriving &&
                   upload->second.version == texture.Version()
               ? &upload->second
               : nullptr;
}

bool SdlUploads::Gone(std::uint64_t id) const {
    const auto upload = _textures.find(id);
    // An id with no upload here counts as gone too, even if its texture is alive.
    return upload == _textures.end() || !upload->second.life || !upload->second.life->alive;
}

bool SdlUploads::OpaqueTriangles(const DrawList& list, std::span<const int> indices, const Upload* upload) {
    float u0 = 1.0f;
    float v0 = 1.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // Gathers the box around the texture coordinates. The whole box must be opaque, so a triangle
    // over opaque texels can still be refused for a see-through one in the box's other half.
    for (const int index : indices) {
        const RenderVertex& vertex = list.Vertices()[static_cast<std::size_t>(index)];
        if (vertex.color.a != 255) {
            return false;
        }
        u0 = std::min(u0, vertex.u);
        v0 = std::min(v0, vertex.v);
        u1 = std::max(u1, vertex.u);
        v1 = std::max(v1, vertex.v);
    }
    if (upload == nullptr) {
        return true;
    }
    // Texture coordinates beyond the texture are left to blending, however SDL reads them.
    if (u0 < 0.0f || v0 < 0.0f || u1 > 1.0f || v1 > 1.0f) {
        return false;
    }
    const auto w = static_cast<float>(upload->width);
    const auto h = static_cast<float>(upload->height);
    // Rounds outwards to whole texels and keeps at least one: at width 64, u from 0.1 to 0.5
    // covers columns 6 to 31, and u of 1 alone covers column 63.
    const int left = std::clamp(static_cast<int>(std::floor(u0 * w)), 0, upload->width - 1);
    const int top = std::clamp(static_cast<int>(std::floor(v0 * h)), 0, upload->height - 1);
    const int right = std::clamp(static_cast<int>(std::ceil(u1 * w)), left + 1, upload->width);
    const int bottom = std::clamp(static_cast<int>(std::ceil(v1 * h)), top + 1, upload->height);
    return upload->opaque.Opaque({left, top, right - left, bottom - top});
}

void SdlUploads::ResetUsed() {
    for (auto& [id, upload] : _textures) {
        upload.used = false;
        upload.copied = false;
    }
}

void SdlUploads::NoteShown(const std::set<std::uint64_t>& ids) {
    for (const std::uint64_t id : ids) {
        // Looked up with find, so an id whose upload was dropped adds no empty entry.
        if (const auto upload = _textures.find(id); upload != _textures.end()) {
            upload->second.lastUsed = _presents;
            upload->second.copied = true;
        }
    }
}

void SdlUploads::LoseDevice() {
    for (auto& [id, upload] : _textures) {
        Arrive(upload);
        SDL_DestroyTexture(upload.texture);
        // A released texture comes back from its source; with none, its pixels are gone.
        if (upload.life && upload.life->alive && upload.owner->Released() && !upload.owner->Unload()) {
            Log::Error("SDL renderer: texture '" + upload.name + "' was lost with the device and cannot be made again");
        }
    }
    // With the map empty, the next Prepare of a texture starts from a new entry.
    _textures.clear();
}

void SdlUploads::EndFrame() {
    ++_presents;
    DropUploads([this](std::uint64_t, const Upload& upload) {
        const bool alive = upload.life && upload.life->alive;
        // `owner` is followed only while the texture is alive. Unload() both asks and acts, so it
        // comes after the age test: an upload last used at count 100 is tried at 701, as 601 >
        // 600, and stays if Unload() refuses.
        return !alive || (_presents - upload.lastUsed > UnloadAfterIdleFrames && upload.owner->Unload());
    });
    if (_presents % TrimHeapEveryFrames == 0) {
        TrimHeap();
    }
}

void SdlUploads::UnloadUnusedBut(const std::set<std::uint64_t>& keep, bool sparingLastFrame) {
    // EndFrame has advanced the count since the last frame, so that frame's uploads are 1 behind.
    // Sparing 1 keeps them; sparing 0 keeps only those used since the last present. Textures that
    // have gone are left to EndFrame.
    const std::uint64_t spared = sparingLastFrame ? 1 : 0;
    DropUploads([&](std::uint64_t id, const Upload& upload) {
        return upload.life && upload.life->alive && _presents - upload.lastUsed > spared && !keep.contains(id) &&
               upload.owner->Unload();
    });
}

// `drop` is called in the middle of the walk over the map, so it must not add or remove entries
// itself.
void SdlUploads::DropUploads(const std::function<bool(std::uint64_t id, const Upload& upload)>& drop) {
    for (auto entry = _textures.begin(); entry != _textures.end();) {
        if (!drop(entry->first, entry->second)) {
            ++entry;
            continue;
        }
        Arrive(entry->second);
        SDL_DestroyTexture(entry->second.texture);
        entry = _textures.erase(entry);
    }
}

}  // namespace platform
