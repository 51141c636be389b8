#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Rect.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/PixelRegion.hpp"
#include "platform/render/RenderAsset.hpp"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// How a texture keeps its pixels. RGB24 drops the alpha (pixels read as opaque); Alpha8 is
// the one-channel alpha format, kept here with its colour so that a black shade stays
// black and a white plane white when drawn.
enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32 };

enum class FilterMode { Point, Bilinear };

// A picture the renderer draws with. The pixels live in memory; changes become visible
// when Apply() is called, which the backend notices through Version() and uploads again.
// Pixel coordinates count from the lower left, as uvs do: (0, 0) is the bottom-left
// texel, while the Image inside keeps rows from the top.
// A texture made from a picture is not readable: once a device has uploaded it, its memory
// copy is released (its size stays; its pixels then read as transparent and single-pixel
// writes are lost). A texture made blank to be drawn into is readable, and keeps its copy.
// A texture made from a picture still to come (an atlas page decoding off the main thread)
// knows its size at once and takes its pixels from `pixels` when they are first drawn or
// read; it is not readable either. One that can make its picture again (SetReloadSource)
// may be unloaded by a device that has not drawn it for a while, and is made again when
// next drawn.
class Texture : public RenderAsset {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    explicit Texture(Image image, TextureFormat format = TextureFormat::RGBA32);
    // `pixels` must answer a picture of width x height; any other is logged and drawn as
    // transparent.
    Texture(int width, int height, std::function<Image()> pixels, TextureFormat format = TextureFormat::RGBA32);

    int Width() const { return _released || _pending ? _keptWidth : _image.Width(); }
    int Height() const { return _released || _pending ? _keptHeight : _image.Height(); }
    TextureFormat Format() const { return _format; }
    platform::FilterMode FilterMode() const { return _filterMode; }
    void SetFilterMode(platform::FilterMode mode);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Every pixel to `color`.
    void Fill(Color color);
    // A new size; the pixels become transparent black.
    void Resize(int width, int height);
    // Copies the screen pixels of `source` (screen pixels from the lower left) into this
    // texture with their lower-left corner at (destX, destY). Needs a running renderer;
    // without one nothing is read and an error is logged.
    void ReadPixels(Rect source, int destX, int destY);
    // Every pixel, row after row from the bottom row up (the order of pixel coordinates).
    std::vector<Color32> GetPixels32() const;
    // Replaces every pixel, in the order GetPixels32 gives them; call Apply() afterwards.
    // Raises ArgumentError unless there are exactly Width() x Height() pixels.
    void SetPixels32(const std::vector<Color32>& pixels);
    void Apply() { ++_version; }

    // Readable textures keep their memory copy after an upload (screenshots, pixel reads).
    bool Readable() const { return _readable; }
    void SetReadable(bool readable) { _readable = readable; }
    // Whether the memory copy was released after an upload.
    bool Released() const { return _released; }
    // For devices, once they hold the pixels: releases the memory copy unless readable.
    // The pixels are a cache of what the device holds, hence const.
    void ReleaseUnlessReadable() const;

    // A picture that can be made again (an atlas page, decoded anew from its file's bytes)
    // gives its source here, so that a device may drop its copy while nothing draws it:
    // the source writes the whole picture, Width() x Height(), into the region it is given.
    // Any write to the pixels forgets the source.
    using ReloadSource = std::function<void(PixelRegion into)>;
    // Runs a job off the drawing thread (an atlas page's decode, on the page-decode thread)
    // and answers how to wait for it to be done; waiting twice, or once it is done, is free.
    using Wait = std::function<void()>;
    using Elsewhere = std::function<Wait(std::function<void()> job)>;
    // A picture made only by its source, as an unloaded one is made again: a device writes it
    // straight into its own memory (off the drawing thread where it is in view ahead of its
    // draw), so that no second copy of it is made; else it is made where first drawn or read.
    Texture(int width, int height, ReloadSource source, Elsewhere elsewhere,
            TextureFormat format = TextureFormat::RGBA32);
    // For such a picture that no device writes into its own memory: its source starts now,
    // where the texture has somewhere else to run it, into a memory copy made there, which
    // its first draw or read waits for. Does nothing unless Unloaded() with somewhere else.
    void MakeElsewhereNow() const;
    void SetReloadSource(ReloadSource source, Elsewhere elsewhere = nullptr) {
        _reload = std::move(source);
        _elsewhere = std::move(elsewhere);
    }
    bool Reloadable() const { return static_cast<bool>(_reload); }
    // For a device dropping its copy of a released, reloadable texture: the source makes
    // the pixels again, on the thread that next draws or reads them. Answers false,
    // changing nothing, for any other texture.
    bool Unload() const;
    // Unloaded and not made again since.
    bool Unloaded() const { return _unloaded && _pending; }
    // For a device taking an unloaded texture back: the source writes the picture straight
    // into the device's memory, and the texture stays released (no memory copy is made).
    // Answers false, writing nothing, unless Unloaded().
    bool ReloadInto(PixelRegion into) const;
    // The same, with the source writing off the drawing thread where the texture was given
    // somewhere to run it: answers the wait after which `into` holds the picture, and until
    // then `into` must stay where it is and go unread. Answers none, starting nothing,
    // unless Unloaded() and the texture has somewhere else to run its source.
    Wait ReloadIntoElsewhere(PixelRegion into) const;

    // The pixels as drawn, rows from the top.
    const Image& Pixels() const {
        Resolve();
        return _image;
    }
    // Direct access for code that fills a texture in bulk; call Apply() afterwards. A
    // released texture takes the image given here as its new memory copy.
    Image& MutablePixels() {
        Resolve();
        _released = false;
        Forget();
        return _image;
    }
    // Grows with every Apply, so that uploads of unchanged textures are skipped.
    std::uint64_t Version() const { return _version; }

protected:
    void ReleaseData() override {
        _image = Image();
        _pending = nullptr;
        Forget();
        _released = false;
    }

private:
    Color32 Stored(Color color) const;
    // Takes the pixels still to come, if any.
    void Resolve() const;
    // The picture made by the source, as pixels still to come.
    std::function<Image()> FromSource() const;
    // A write to the pixels: the picture can no longer be made again.
    void Forget() {
        _reload = nullptr;
        _elsewhere = nullptr;
    }

    mutable Image _image;
    mutable std::function<Image()> _pending;
    ReloadSource _reload;
    Elsewhere _elsewhere;
    // Set by Unload; its pending pictures come from _reload.
    mutable bool _unloaded = false;
    mutable bool _released = false;
    // The size while there is no memory copy (released, or pending).
    mutable int _keptWidth = 0;
    mutable int _keptHeight = 0;
    bool _readable;
    TextureFormat _format;
    platform::FilterMode _filterMode = platform::FilterMode::Bilinear;
    std::uint64_t _version = 1;
};

}  // namespace platform
