// The cost of one headless frame (engine step plus software drawing) of the demo scene, of
// 1,000 sprites and of 300 text labels, at the design resolution; beside each of the last two
// its floor: the same quads (positions, colours, uvs, textures) drawn straight through
// SDL_RenderGeometry, split along the diagonal SDL's software renderer copies as one
// rectangle, with no engine in between. The ratios are printed at the end.

#include "app/DemoScene.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/RenderDevice.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Texture.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "platform/sprites/Sprite.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "platform/sprites/SpriteCollection.hpp"
#include "platform/sprites/TextMesh.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Times scenes stepped through a headless engine, and the same geometry replayed without it.
// HeadlessFrame wraps its off-screen target's device in a CapturingDevice and steps once while
// being built, so a draw list is captured before timing starts. PlainQuads turns that list into
// vertices, indices and textures of its own, and RunPlainQuads times nothing but drawing them.
// FloorReporter gathers CPU times by benchmark name, and main prints the ratios once the runs are
// over, pairing a frame with its floor by the name suffix PlainQuads.
constexpr int kWidth = 640;
constexpr int kHeight = 1136;

// Passes everything to the SDL device and keeps a copy of the last list drawn, so a floor
// can draw the very same quads without the engine.
class CapturingDevice final : public RenderDevice {
public:
    explicit CapturingDevice(RenderDevice& device) : _device(device) {}

    int Width() const override { return _device.Width(); }
    int Height() const override { return _device.Height(); }
    void Clear(Color32 color, RectInt area) override { _device.Clear(color, area); }
    void SetClip(std::optional<RectInt> area) override { _device.SetClip(area); }
    void Draw(const DrawList& list) override {
        // The copy is taken inside the engine's step, so its cost is part of the timed frame. A
        // second Draw in the same frame would replace the first list.
        _last = list;
        _device.Draw(list);
    }
    Image ReadPixels(RectInt area) override { return _device.ReadPixels(area); }
    void Present() override { _device.Present(); }

    // The reference shows whatever the next Draw puts there, so a reader that needs a fixed list
    // must copy it.
    const DrawList& Last() const { return _last; }

private:
    RenderDevice& _device;
    DrawList _last;
};

// An engine drawing off-screen at 640 x 1136 a scene made by `build`.
class HeadlessFrame {
public:
    // The step at the end leaves LastList filled for PlainQuads and keeps the work of the very
    // first frame out of the timed loop.
    explicit HeadlessFrame(const std::function<void(SceneObject&)>& build)
        : target(kWidth, kHeight), device(target.Device()), engine(Options()), renderer(engine, device) {
        engine.Time().SetFixedStep(1.0f / 60.0f);
        // Assets must be registered before the scene is loaded, since the build functions load
        // atlases and fonts from these resources.
        RegisterSdlAssets(engine.Resources());
        engine.Scenes().RegisterScene("Bench", build);
        engine.Scenes().LoadScene("Bench");
        Step();
    }

    void Step() {
        engine.Step();
        target.Device().Present();
    }

    const RenderSystem& Renderer() const { return renderer; }
    const DrawList& LastList() const { return device.Last(); }

private:
    // Runs while the engine member is being initialised, so it may touch only members declared
    // above the engine, such as files.
    EngineOptions Options() {
        EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        options.assetRoot = REGIME_BUILT_ASSET_DIR;
        return options;
    }

    // Members are built from top to bottom and destroyed in reverse. The device needs the target,
    // the engine's options point at files, and the renderer needs both the engine and the device,
    // so changing this order would hand out objects not yet built.
    SdlSession sdl;
    SdlSurfaceTarget target;
    CapturingDevice device;
    MemoryFileSystem files;
    Engine engine;
    RenderSystem renderer;
};

void AddCamera(SceneObject& root) {
    SceneObject& camera = SceneObject::Create("Camera", &root);
    camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<SpriteCamera>();
}

void Run(benchmark::State& state, HeadlessFrame& frame) {
    for (auto _ : state) {
        frame.Step();
    }
    // The counters are the last frame's figures, not sums over the iterations.
    state.counters["triangles"] = frame.Renderer().LastFrame().triangles;
    state.counters["batches"] = frame.Renderer().LastFrame().batches;
}

// The quads of a captured list, drawn by a software renderer of their own onto a surface of
// the same size: one SDL_RenderGeometry call per batch, each quad's four vertices indexed as
// two triangles sharing the upper-left to lower-right diagonal.
class PlainQuads {
public:
    // Uploads the textures and rebuilds the indices here, so that Draw has nothing left to do but
    // submit. The vertices are copied, so later frames of the engine cannot change them.
    explicit PlainQuads(const DrawList& list) : _vertices(list.Vertices()) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        // SDL blends geometry without a texture by the renderer's draw mode and textured geometry
        // by the texture's own mode, which TextureOf sets.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        for (const DrawBatch& batch : list.Batches()) {
            Batch plain{TextureOf(batch.texture), {}};
            // Every quad of the sprite kit and the text mesh takes four consecutive vertices.
            int lowest = static_cast<int>(_vertices.size());
            // With no indices highest stays at -1 and the loop that adds quads does not run.
            int highest = -1;
            for (int i = 0; i < batch.indexCount; ++i) {
                const int index = list.Indices()[static_cast<std::size_t>(batch.firstIndex + i)];
                lowest = std::min(lowest, index);
                highest = std::max(highest, index);
            }
            // The batch's indices serve just to find its range of vertices. A range of 8 to 15
            // gives quads starting at 8 and 12, and a tail of fewer than four vertices is left
            // out.
            for (int first = lowest; first + 3 <= highest; first += 4) {
                AddQuad(first, plain.indices);
            }
            _batches.push_back(std::move(plain));
        }
    }
    // Textures go before the renderer they belong to, since destroying an SDL renderer also frees
    // its textures. The surface goes last because the renderer draws into it.
    ~PlainQuads() {
        for (const auto& [texture, uploaded] : _textures) {
            SDL_DestroyTexture(uploaded);
        }
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    PlainQuads(const PlainQuads&) = delete;
    PlainQuads& operator=(const PlainQuads&) = delete;

    void Draw() {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        // The array is passed to SDL without conversion, so RenderVertex must keep the memory
        // layout of SDL_Vertex: position, colour, then texture coordinate.
        const auto* vertices = reinterpret_cast<const SDL_Vertex*>(_vertices.data());
        for (const Batch& batch : _batches) {
            SDL_RenderGeometry(_renderer, batch.texture, vertices, static_cast<int>(_vertices.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
        // SDL may queue drawing commands until the present, so this call brings the rasterising
        // itself inside the timed iteration.
        SDL_RenderPresent(_renderer);
    }

    int Quads() const {
        std::size_t indices = 0;
        for (const Batch& batch : _batches) {
            indices += batch.indices.size();
        }
        // AddQuad writes six indices per quad, so 6,000 indices count as 1,000 quads.
        return static_cast<int>(indices / 6);
    }

private:
    // The texture is null for untextured batches and otherwise borrowed from _textures, which
    // keeps it until the destructor.
    struct Batch {
        SDL_Texture* texture;
        std::vector<int> indices;
    };

    SDL_Texture* TextureOf(const Texture* texture) {
        if (texture == nullptr) {
            return nullptr;
        }
        // A new map entry starts as null, which marks a texture not yet uploaded. The reference
        // writes the handle straight into the map, so batches sharing a texture share one upload.
        SDL_Texture*& uploaded = _textures[texture];
        if (uploaded == nullptr) {
            uploaded = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         texture->Width(), texture->Height());
            SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
            // The engine's filter is carried over because linear sampling costs more than nearest,
            // and the floor has to pay the same price.
            SDL_SetTextureScaleMode(uploaded, texture->FilterMode() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                                         : SDL_ScaleModeLinear);
            // The last argument is the length of a row in bytes: four per RGBA32 pixel, with no
            // padding between rows.
            SDL_UpdateTexture(uploaded, nullptr, texture->Pixels().Data(), texture->Width() * 4);
        }
        return uploaded;
    }

    // Orders the corners by x + y. An upright quad from (0, 0) to (10, 5) has the sums 0, 5, 10
    // and 15, so the first and last are opposite ends of the wanted diagonal. The two in the
    // middle may come in either order, as in a square where their sums are equal, and both
    // triangles still share that diagonal.
    void AddQuad(int first, std::vector<int>& indices) const {
        int corners[4] = {first, first + 1, first + 2, first + 3};
        // Upper left first, lower right last (device y grows downwards).
        std::sort(std::begin(corners), std::end(corners), [this](int a, int b) {
            const RenderVertex& va = _vertices[static_cast<std::size_t>(a)];
            const RenderVertex& vb = _vertices[static_cast<std::size_t>(b)];
            return va.x + va.y < vb.x + vb.y;
        });
        indices.insert(indices.end(),
                       {corners[0], corners[1], corners[3], corners[0], corners[3], corners[2]});
    }

    std::vector<RenderVertex> _vertices;
    std::vector<Batch> _batches;
    std::map<const Texture*, SDL_Texture*> _textures;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

void RunPlainQuads(benchmark::State& state, HeadlessFrame& frame) {
    // Built before the loop, so uploads and indexing are not timed.
    PlainQuads quads(frame.LastList());
    for (auto _ : state) {
        quads.Draw();
    }
    state.counters["quads"] = quads.Quads();
}

// This scene has no floor of its own, so it appears in the table but not among the ratios.
void BM_DemoSceneFrame(benchmark::State& state) {
    HeadlessFrame frame([](SceneObject& root) { app::BuildDemoScene(root, {}); });
    Run(state, frame);
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond);

void BuildThousandSprites(SceneObject& root) {
    AddCamera(root);
    const auto atlas = Engine::Get().Resources().Load<SpriteCollection>("Atlases/Demo/Demo");
    const char* names[] = {"Emblem", "Arrow", "Tile", "Bar"};
    for (int i = 0; i < 1000; ++i) {
        SceneObject& object = SceneObject::Create("Sprite", &root);
        // Forty rows of 25: the last sprite, 999, sits at column 24 and row 39, which is (624,
        // 1092), still within 640 x 1136.
        object.transform().SetLocalPosition(
            {static_cast<float>(i % 25) * 26.0f, static_cast<float>(i / 25) * 28.0f, 0.0f});
        auto& sprite = object.AddComponent<Sprite>();
        sprite.SetSprite(atlas, names[i % 4]);
        sprite.SetScale({0.4f, 0.4f, 1.0f});
    }
}

void BuildThreeHundredLabels(SceneObject& root) {
    AddCamera(root);
    const auto font = Engine::Get().Resources().Load<DynamicFont>("Fonts/MyriadPro");
    for (int i = 0; i < 300; ++i) {
        SceneObject& object = SceneObject::Create("Label", &root);
        // Four columns of 75 rows going down from y 1136: the last row is at 1136 - 74 * 15 = 26.
        object.transform().SetLocalPosition(
            {static_cast<float>(i % 4) * 160.0f, 1136.0f - static_cast<float>(i / 4) * 15.0f, 0.0f});
        auto& label = object.AddComponent<TextMesh>();
        label.SetFont(font);
        label.SetFontSize(14);
        // The number makes each label's text different, and the two words bring in glyphs of both
        // the Latin and the Cyrillic alphabet.
        label.SetText("Label " + std::to_string(i) + " Ярлык");
    }
}

void BM_ThousandSprites(benchmark::State& state) {
    HeadlessFrame frame(BuildThousandSprites);
    Run(state, frame);
}
BENCHMARK(BM_ThousandSprites)->Unit(benchmark::kMillisecond);

void BM_ThousandSpritesPlainQuads(benchmark::State& state) {
    // The engine steps just once here, in the constructor, to supply the list that is replayed.
    HeadlessFrame frame(BuildThousandSprites);
    RunPlainQuads(state, frame);
}
BENCHMARK(BM_ThousandSpritesPlainQuads)->Unit(benchmark::kMillisecond);

void BM_ThreeHundredLabels(benchmark::State& state) {
    HeadlessFrame frame(BuildThreeHundredLabels);
    Run(state, frame);
}
BENCHMARK(BM_ThreeHundredLabels)->Unit(benchmark::kMillisecond);

void BM_ThreeHundredLabelsPlainQuads(benchmark::State& state) {
    HeadlessFrame frame(BuildThreeHundredLabels);
    RunPlainQuads(state, frame);
}
BENCHMARK(BM_ThreeHundredLabelsPlainQuads)->Unit(benchmark::kMillisecond);

// Keeps the best CPU time of every benchmark over its repetitions (the least disturbed by
// other load) and prints each frame against its floor.
class FloorReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Leaves out aggregate rows such as the mean and the median, which would otherwise mix
            // with single repetitions, and runs that ended in an error.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const auto [entry, added] =
                    _seconds.try_emplace(run.run_name.str(), run.GetAdjustedCPUTime());
                if (!added) {
                    entry->second = std::min(entry->second, run.GetAdjustedCPUTime());
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nframe CPU time / the same quads straight through SDL (the floor)\n");
        for (const char* name : {"BM_ThousandSprites", "BM_ThreeHundredLabels"}) {
            const auto frame = _seconds.find(name);
            const auto floor = _seconds.find(std::string(name) + "PlainQuads");
            // A benchmark left out by a filter flag or failed in all its runs has no entry, and
            // its ratio is then not printed.
            if (frame != _seconds.end() && floor != _seconds.end()) {
                // Adding 3 skips the prefix BM_ in the printed name.
                std::printf("  %-22s %.2f\n", name + 3, frame->second / floor->second);
            }
        }
    }

private:
    // Times per iteration in the unit each benchmark was registered with, milliseconds here. A
    // ratio needs both of its benchmarks in the same unit.
    std::map<std::string, double> _seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FloorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
