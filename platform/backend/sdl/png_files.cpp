/*
 * Converts between Image and PNG. Writing lays an SDL surface over the picture's pixels and has
 * SDL_image encode it, to a file or through a small stream into a byte vector. Reading has libpng
 * put the rows straight into the caller's region; DecodePng takes the size from the header, makes
 * a picture of that size and leaves the rest to DecodePngInto. EncodePngBytes reports failure by
 * throwing, the others by logging and returning false or none.
 */
#include "platform/backend/sdl/png_files.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <string>

namespace platform {

namespace {

// An SDL surface over the picture's own pixels (no copy); freed by the caller.
SDL_Surface* SurfaceOver(const Image& image) {
    // SDL wants a mutable pointer, though saving only reads. The surface does not own the pixels:
    // the image must outlive it, and freeing it leaves them alone. The pitch of width * 4 takes
    // the rows to lie without gaps.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Data()), image.Width(),
                                              image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
}

// An SDL stream that appends what is written to a byte vector.
SDL_RWops* StreamInto(std::vector<std::uint8_t>& bytes) {
    // The stream only borrows the vector, which must outlive it; closing frees the stream and
    // leaves the bytes.
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Only "where am I" is needed by a writer that never goes back.
        auto* written = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        // The offset is ignored: the position is always the end of what was written, and a seek
        // from the start fails.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(written->size()) : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* written = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        written->insert(written->end(), from, from + size * count);
        // SDL counts objects here, not bytes: 3 objects of 4 bytes append 12 bytes and answer 3.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::vector<std::uint8_t> EncodePngBytes(const Image& image) {
    if (image.Empty()) {
        throw IOError("PNG: cannot encode an empty picture");
    }
    std::vector<std::uint8_t> bytes;
    SDL_Surface* surface = SurfaceOver(image);
    SDL_RWops* stream = StreamInto(bytes);
    // The final 0 tells SDL_image not to close the stream, so it is closed once below, whether or
    // not saving worked.
    const bool ok = surface != nullptr && stream != nullptr && IMG_SavePNG_RW(surface, stream, 0) == 0;
    // Copied before the clean-up, whose SDL calls could replace the error text.
    const std::string reason = ok ? std::string() : IMG_GetError();
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    // SDL_FreeSurface accepts null, so only the stream needs a test.
    SDL_FreeSurface(surface);
    if (!ok) {
        throw IOError("PNG: cannot encode the picture: " + reason);
    }
    return bytes;
}

bool DecodePngInto(std::span<const std::uint8_t> bytes, PixelRegion into) {
    // libpng's own reader writes the rows straight where they belong; SDL_image would
    // decode into a surface of its own first, a second copy of every page.
    png_image png{};
    // libpng checks the version before anything else and wants the rest of the struct zeroed.
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) == 0) {
        Log::Error(std::string("PNG: cannot read the picture: ") + png.message);
        return false;
    }
    // Must come before the read is finished: libpng writes as many rows as the file has and knows
    // nothing of the region's height.
    if (png.width != static_cast<png_uint_32>(into.width) || png.height != static_cast<png_uint_32>(into.height)) {
        Log::Error("PNG: the picture is " + std::to_string(png.width) + " x " + std::to_string(png.height) + ", not " +
                   std::to_string(into.width) + " x " + std::to_string(into.height));
        // Leaving between begin and finish is the one case where libpng's state must be freed by
        // hand; a failed begin and either outcome of finish free it themselves.
        png_image_free(&png);
        return false;
    }
    // Set after begin, which fills in the file's own format; the change is what makes libpng
    // convert to RGBA.
    png.format = PNG_FORMAT_RGBA;
    // The stride counts components, one byte each in this format.
    if (png_image_finish_read(&png, nullptr, into.data, static_cast<png_int_32>(into.stride), nullptr) == 0) {
        Log::Error(std::string("PNG: cannot read the picture: ") + png.message);
        return false;
    }
    return true;
}

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes) {
    const auto size = PngSize(bytes);
    if (!size) {
        Log::Error("PNG: cannot read the picture: no PNG header");
        return std::nullopt;
    }
    // The header's size only shapes the picture; DecodePngInto compares it with what libpng reads.
    // If decoding fails, the partly filled picture is dropped.
    Image image(size->first, size->second);
    if (!DecodePngInto(bytes, CornerOf(image, size->first, size->second))) {
        return std::nullopt;
    }
    return image;
}

bool WritePng(const Image& image, const std::string& path) {
    if (image.Empty()) {
        Log::Error("PNG: cannot write an empty picture to '" + path + "'");
        return false;
    }
    SDL_Surface* surface = SurfaceOver(image);
    const bool ok = surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        // The error text is read before the surface is freed, while it still belongs to the save.
        Log::Error("PNG: cannot write '" + path + "': " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
