#pragma once

#include "platform/render/DrawList.hpp"
#include "platform/render/RenderDevice.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct ObjectLife;
class Texture;

// The render device over an SDL renderer (a window's, or the software renderer of an
// off-screen surface). Textures are uploaded when first drawn and again when their
// Version() changes; uploads of textures that have gone are released at Present(). On SDL's
// software renderer, triangles too large for its texture interpolation are drawn in pieces.
// Does not own the renderer.
class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int Width() const override;
    int Height() const override;
    void Clear(Color32 color, RectInt area) override;
    void SetClip(std::optional<RectInt> area) override;
    void Draw(const DrawList& list) override;
    Image ReadPixels(RectInt area) override;
    void Present() override;
    // An SdlOffscreenDevice; none, with the reason logged, when SDL cannot make it.
    std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height) override;

    int UploadedTextureCount() const { return static_cast<int>(_textures.size()); }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::shared_ptr<const ObjectLife> life;
    };

    SDL_Texture* Prepare(const Texture& texture);
    void ReleaseGone();

    SDL_Renderer* _renderer;
    bool _software = false;
    std::map<std::uint64_t, Upload> _textures;
    // The pieces of a batch cut for the software renderer, kept to reuse their storage.
    std::vector<RenderVertex> _pieces;
    std::vector<int> _pieceIndices;
};

}  // namespace platform
