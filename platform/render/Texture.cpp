/*
 * Moves a texture's picture between three states: held in the memory image, pending behind a
 * function that makes it, or released with only its size kept. Pixel reads first settle a pending
 * picture through Resolve, while devices use the const methods to release the memory copy, unload
 * it and have the source write it again. Pixel writes drop the reload source, since it would bring
 * back the old picture. The pixel methods turn rows counted from the bottom into the image's rows
 * from the top.
 */
#include "platform/render/Texture.hpp"

#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/RenderSystem.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace platform {

Texture::Texture(int width, int height, TextureFormat format)
    : _image(width, height), _readable(true), _format(format) {}

Texture::Texture(Image image, TextureFormat format) : _image(std::move(image)), _readable(false), _format(format) {}

Texture::Texture(int width, int height, std::function<Image()> pixels, TextureFormat format)
    : _pending(std::move(pixels)), _keptWidth(width), _keptHeight(height), _readable(false), _format(format) {}

Texture::Texture(int width, int height, ReloadSource source, Elsewhere elsewhere, TextureFormat format)
    : _reload(std::move(source)), _elsewhere(std::move(elsewhere)), _keptWidth(width), _keptHeight(height),
      _readable(false), _format(format) {
    // Starts out unloaded, so a device may take the picture through ReloadInto without it ever
    // being made in memory here.
    _pending = FromSource();
    _unloaded = true;
}

void Texture::Resolve() const {
    if (!_pending) {
        return;
    }
    const std::function<Image()> source = std::move(_pending);
    // A moved-from function may still test as set, so it is cleared; otherwise Width() and
    // Height() could go on answering the kept size.
    _pending = nullptr;
    _image = source();
    if (_image.Width() != _keptWidth || _image.Height() != _keptHeight) {
        Log::Error("Texture '" + Name() + "': its picture came in " + std::to_string(_image.Width()) + " x " +
                   std::to_string(_image.Height()) + ", not " + std::to_string(_keptWidth) + " x " +
                   std::to_string(_keptHeight) + "; drawn transparent");
        _image = Image(_keptWidth, _keptHeight);
    }
}

void Texture::ReleaseUnlessReadable() const {
    // On a second call the image is already empty, and recording it would turn the kept size into
    // 0 x 0.
    if (_readable || _released) {
        return;
    }
    Resolve();
    _keptWidth = _image.Width();
    _keptHeight = _image.Height();
    _image = Image();
    _released = true;
}

bool Texture::Unload() const {
    if (!_released || !_reload) {
        return false;
    }
    _pending = FromSource();
    _unloaded = true;
    _released = false;
    return true;
}

std::function<Image()> Texture::FromSource() const {
    // Captures copies of the source and size, so a pending picture can still be made after a write
    // has dropped the source.
    return [reload = _reload, width = _keptWidth, height = _keptHeight] {
        Image picture(width, height);
        reload(CornerOf(picture, width, height));
        return picture;
    };
}

void Texture::MakeElsewhereNow() const {
    if (!Unloaded() || !_elsewhere) {
        return;
    }
    // The picture's memory is made where the source runs, not here on the drawing thread.
    auto picture = std::make_shared<Image>();
    Wait made = _elsewhere([reload = _reload, picture, width = _keptWidth, height = _keptHeight] {
        *picture = Image(width, height);
        reload(CornerOf(*picture, width, height));
    });
    _pending = [made = std::move(made), picture] {
        made();
        return std::move(*picture);
    };
    // The job has already been handed over: with the flag down Unloaded() is false, so ReloadInto
    // or a second call does not start the source again.
    _unloaded = false;
}

bool Texture::ReloadInto(PixelRegion into) const {
    if (!Unloaded()) {
        return false;
    }
    // Drops the pending picture unmade; the released flag then keeps Width() and Height() on the
    // kept size.
    _pending = nullptr;
    _unloaded = false;
    _released = true;
    _reload(into);
    return true;
}

Texture::Wait Texture::ReloadIntoElsewhere(PixelRegion into) const {
    if (!Unloaded() || !_elsewhere) {
        return nullptr;
    }
    _pending = nullptr;
    _unloaded = false;
    _released = true;
    return _elsewhere([reload = _reload, into] { reload(into); });
}

void Texture::SetFilterMode(platform::FilterMode mode) {
    if (mode != _filterMode) {
        _filterMode = mode;
        ++_version;
    }
}

Color32 Texture::Stored(Color color) const {
    Color32 stored = Color32::FromColor(color);
    if (_format == TextureFormat::RGB24) {
        stored.a = 255;
    }
    return stored;
}

Color Texture::GetPixel(int x, int y) const {
    Resolve();
    // In a texture 4 high, y = 0 reads image row 3 and y = 3 reads row 0.
    return _image.GetPixel(x, Height() - 1 - y).ToColor();
}

void Texture::SetPixel(int x, int y, Color color) {
    Forget();
    Resolve();
    _image.SetPixel(x, Height() - 1 - y, Stored(color));
}

void Texture::Fill(Color color) {
    Forget();
    // Width() and Height() still answer the kept size here, as the pending and released states are
    // cleared only afterwards. The old pixels are all replaced, so they need not be made first.
    _image = Image(Width(), Height(), Stored(color));
    _pending = nullptr;
    _released = false;
}

void Texture::Resize(int width, int height) {
    Forget();
    _image = Image(width, height);
    _pending = nullptr;
    _released = false;
}

void Texture::ReadPixels(Rect source, int destX, int destY) {
    RenderSystem* renderer = RenderSystem::Current();
    if (renderer == nullptr) {
        Log::Error("Texture: ReadPixels needs a running renderer");
        return;
    }
    // Whole pixels by truncation, as screenshots of world rectangles expect.
    const RectInt rect{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                       static_cast<int>(source.height)};
    const Image pixels = renderer->ReadScreenPixels(rect);
    Image placed = pixels;
    if (_format == TextureFormat::RGB24) {
        for (int y = 0; y < placed.Height(); ++y) {
            for (int x = 0; x < placed.Width(); ++x) {
                Color32 c = placed.GetPixel(x, y);
                c.a = 255;
                placed.SetPixel(x, y, c);
            }
        }
    }
    // destY counts from the bottom; the image's rows from the top.
    Resolve();
    Forget();
    // With height 10, destY 2 and 3 rows read, the block starts at image row 5, and its rows 5 to
    // 7 are y = 4 down to 2.
    _image.Blit(placed, destX, Height() - destY - placed.Height());
}

std::vector<Color32> Texture::GetPixels32() const {
    Resolve();
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()));
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            pixels.push_back(_image.GetPixel(x, Height() - 1 - y));
        }
    }
    return pixels;
}

void Texture::SetPixels32(const std::vector<Color32>& pixels) {
    // Checked before anything changes, so a wrong count leaves the pixels and the reload source as
    // they were.
    if (pixels.size() != static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height())) {
        throw ArgumentError("Texture pixel count does not match its size", "pixels");
    }
    Resolve();
    Forget();
    std::size_t index = 0;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            Color32 pixel = pixels[index++];
            if (_format == TextureFormat::RGB24) {
                pixel.a = 255;
            }
            _image.SetPixel(x, Height() - 1 - y, pixel);
        }
    }
}

}  // namespace platform
