#pragma once

#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/RenderSystem.hpp"

#include <memory>

namespace Alpha::test {

struct Aspect {
    const char* name;
    int width;
    int height;
};

// A headless engine drawing through the SDL software renderer at one screen shape, over the
// built assets, with the root camera placed and the map's assets registered; the camera
// knows the screen from the first frame on, so the screen metrics read true. Both random
// generators are seeded, so the pictures repeat.
class MapRenderScene {
public:
    explicit MapRenderScene(const Aspect& aspect);
    ~MapRenderScene();

    platform::Engine& Engine() { return *_engine; }
    void Frames(int count);
    platform::Image Picture();

private:
    Aspect _aspect;
    platform::SdlSession _sdl;
    platform::SdlSurfaceTarget _target;
    platform::MemoryFileSystem _files;
    std::unique_ptr<platform::Engine> _engine;
    std::unique_ptr<platform::RenderSystem> _renderer;
};

}  // namespace Alpha::test
