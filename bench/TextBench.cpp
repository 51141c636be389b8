// The text labels' costs, in the game's own font (DejaVu Sans through SDL_ttf): the mesh
// rebuild of a 2,000-character wrapped label with outline and shadow; wrapping per 1,000
// characters; an idle frame of 300 labels, which must allocate nothing; and the rebuild of
// 300 labels of one font when its glyph texture is rebuilt.
#include "bench/allocation_count.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "ui/text/TextLabel.hpp"
#include "ui/text/TextWrapper.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Alpha;

// Words of 2 to 9 letters, Latin and Cyrillic, to about `characters` bytes of text.
std::string Prose(std::size_t characters) {
    static const char* const words[] = {"the",  "region", "asks", "for",  "1 500 000", "coins", "\xD0\xB8",
                                        "\xD0\xBD\xD0\xB0\xD1\x80\xD0\xBE\xD0\xB4", "waits", "patiently"};
    std::string text;
    for (std::size_t i = 0; text.size() < characters; ++i) {
        text += words[i % std::size(words)];
        text += ' ';
    }
    text.resize(characters);
    return text;
}

// An engine on memory files, with a scene and the game's fonts; SDL comes up first.
struct Stage {
    platform::SdlSession sdl;
    platform::MemoryFileSystem files;
    platform::Engine engine{Options(files)};
    std::shared_ptr<platform::DynamicFont> font;

    Stage() {
        engine.Scenes().CreateScene("Bench");
        platform::RegisterSdlAssets(engine.Resources());
        font = engine.Resources().Load<platform::DynamicFont>("Fonts/MyriadPro");
    }
    ~Stage() { TextLabel::CachedMaterials().Reset(); }

    static platform::EngineOptions Options(platform::MemoryFileSystem& files) {
        platform::EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        return options;
    }

    TextLabel& Label(const std::string& text) {
        TextLabel& label = platform::SceneObject::Create("Label").AddComponent<TextLabel>();
        label.SetFont(font);
        label.SetText(text);
        return label;
    }
};

void BM_RebuildWrappedLabel(benchmark::State& state) {
    Stage stage;
    TextLabel& label = stage.Label(Prose(2000));
    label.SetMaxWidth(400);
    label.SetEffect(TextEffect::OutlineAndShadow);
    label.SetOutlineSize(2.0f);
    label.UpdateView(true);
    for (auto _ : state) {
        label.SetDirty(DirtyFlags::Mesh);
        label.UpdateView(false);
        benchmark::DoNotOptimize(label.OwnMesh().get());
    }
    state.SetLabel(std::to_string(label.GetWrappedText()->Count()) + " lines");
}
BENCHMARK(BM_RebuildWrappedLabel)->Unit(benchmark::kMicrosecond);

void BM_WrapThousandCharacters(benchmark::State& state) {
    std::u32string text;
    const std::string prose = Prose(1000);
    text.assign(prose.begin(), prose.end());
    std::vector<float> widths(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        widths[i] = text[i] == U' ' ? 7.0f : 12.0f;
    }
    TextWrapper wrapper;
    TextLabelInfo info;
    for (auto _ : state) {
        wrapper.Wrap(text, widths, {300, INT_MAX, true}, info);
        benchmark::DoNotOptimize(info.TotalCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_WrapThousandCharacters)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOfLabels(benchmark::State& state) {
    Stage stage;
    std::vector<TextLabel*> labels;
    for (int i = 0; i < 300; ++i) {
        TextLabel& label = stage.Label("Label " + std::to_string(i) + " \xD0\xBC\xD0\xB8\xD1\x80");
        label.SetEffect(TextEffect::Outline);
        label.UpdateView(true);
        labels.push_back(&label);
    }
    long allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        // What each label does in its per-frame update.
        for (TextLabel* label : labels) {
            label->UpdateView(true);
        }
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) {
        state.SkipWithError("an idle frame of labels allocated");
    }
}
BENCHMARK(BM_IdleFrameOfLabels)->Unit(benchmark::kMicrosecond);

void BM_TextureRebuildUnderLabels(benchmark::State& state) {
    Stage stage;
    for (int i = 0; i < 300; ++i) {
        stage.Label("Region " + std::to_string(i)).UpdateView(true);
    }
    for (auto _ : state) {
        // Every label of the font rebuilds at once with the new uvs.
        platform::DynamicFont::TextureRebuilt().Raise(*stage.font);
    }
}
BENCHMARK(BM_TextureRebuildUnderLabels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
