// One frame of a fling through a vertical list box of 60 labelled rows (the achievements
// page's shape): the momentum's scroll, which re-selects and lays out every row (squeeze,
// fade, activation), then the engine frame that brings the moved labels up to date.
#include "game/root/root_camera.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/KText.hpp"
#include "ui/text/TextLabel.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Alpha;

struct Stage {
    platform::SdlSession sdl;
    platform::MemoryFileSystem files;
    platform::Engine engine{Options(files)};
    CarrouselListBox* list = nullptr;

    Stage() {
        SceneController::Reset();
        engine.Time().SetFixedStep(1.0f / 60.0f);
        platform::RegisterSdlAssets(engine.Resources());
        RegisterRootCamera(engine.Resources());
        engine.Scenes().CreateScene("Bench");
        Help::ScreenSize();
        list = &platform::SceneObject::Create("List").AddComponent<CarrouselListBox>();
        list->SetOrientation(ScrollOrientation::Vertical);
        list->ScaleStep = 0.3f;
        list->SetColliderSize({640, 900});
        list->SetDistanceStep(80);
        std::vector<KGUI*> rows;
        for (int i = 0; i < 60; ++i) {
            auto& row = platform::SceneObject::Create("Row").AddComponent<KText>();
            row.FontPath = "Fonts/MyriadPro";
            row.SetFontSize(30);
            row.SetText("Achievement " + std::to_string(i + 1));
            row.Load();
            rows.push_back(&row);
        }
        list->AddChilds(rows);
        list->SetSelection(0);
        engine.Step();
    }
    ~Stage() {
        Help::ResetMetrics();
        SceneController::Reset();
        TextLabel::CachedMaterials().Reset();
    }

    static platform::EngineOptions Options(platform::MemoryFileSystem& files) {
        platform::EngineOptions options;
        options.dataDir = "/data";
        options.fileSystem = &files;
        return options;
    }
};

void BM_ListBoxFlingFrame(benchmark::State& state) {
    Stage stage;
    // Up through the middle of the list and back, so every frame moves rows in and out of
    // the view without reaching either end.
    float travelled = 0.0f;
    float step = 12.0f;
    for (auto _ : state) {
        if (travelled + step > 2400.0f || travelled + step < 0.0f) {
            step = -step;
        }
        travelled += step;
        stage.list->Scroll(step);
        stage.engine.Step();
    }
    benchmark::DoNotOptimize(stage.list->SelectedId());
}
BENCHMARK(BM_ListBoxFlingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
