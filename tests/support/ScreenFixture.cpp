/*
 * Builds a whole game screen without a window, feeds it touches and keys, and reads back what it
 * shows, plays and reports. The constructor clears the global singletons, registers the asset
 * loaders, and then creates the scene and the objects that load from them. Input helpers turn
 * world points into screen points, pass them to the root camera's mouse source and step a frame so
 * the screen can react. Queries look objects up by name path, and pictures come from a renderer
 * made on first use. The destructor takes it all down in dependency order.
 */
#include "tests/support/ScreenFixture.hpp"

#include "core/events/Events.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/session/GameSessionCache.hpp"
#include "core/storage/StorageOld.hpp"
#include "framework/core/IHostRunningContext.hpp"
#include "game/root/AdHelper.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "game/root/root_camera.hpp"
#include "game/root/scene_shadow.hpp"
#include "game/root/screen_metrics.hpp"
#include "game/root/sound_manager_asset.hpp"
#include "platform/audio/audio_assets.hpp"
#include "platform/backend/sdl/SdlSession.hpp"
#include "platform/backend/sdl/SdlSurfaceTarget.hpp"
#include "platform/backend/sdl/sdl_assets.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/localization/Localization.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/sdk/game_analytics_asset.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "platform/sprites/SpriteDefinition.hpp"
#include "platform/sprites/SpriteCamera.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/DialogsPoolEffects.hpp"
#include "screens/shell/ICardDialogs.hpp"
#include "screens/shell/IMarketDialogs.hpp"
#include "screens/shell/IRewardDialogs.hpp"
#include "screens/shell/modal_camera.hpp"
#include "services/analytics/GameAnalyticsPlugin.hpp"
#include "tests/platform/sdk/analytics_file.hpp"
#include "tests/support/built_texts.hpp"
#include "tests/support/expect_golden.hpp"
#include "ui/controls/KButton.hpp"
#include "ui/text/TextLabel.hpp"
#include "ui/text/TextLabelBase.hpp"

#include <cmath>

namespace Testing {

namespace {

// Shared by the engine options and AnalyticsEvents(), which must look in the folder the engine
// writes to.
constexpr const char* DataDir = "/data/regime";

// Ends the chain of host extensions: the analytics plugin is run by itself, so there is nothing to
// pass control on to.
class NoHost final : public Ostra::IHostRunningContext {
public:
    void RunNext() override {}
};

platform::EngineOptions Options(platform::MemoryFileSystem& files) {
    platform::EngineOptions options;
    options.dataDir = DataDir;
    options.fileSystem = &files;
    options.assetRoot = BuiltAssetDirectory().string();
    return options;
}

}  // namespace

// A static inside the function is built on first use, so a reset can be registered from another
// file's static initialiser, whatever the initialisation order.
std::vector<std::function<void()>>& ScreenFixture::Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// Entries are not removed or checked for duplicates: a reset registered twice runs twice, in the
// order of registration.
void ScreenFixture::AddSingletonReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ScreenFixture::ResetSingletons() {
    using namespace Alpha;
    SceneController::Reset();
    SoundManager::Reset();
    BackButtonHelper::Reset();
    DialogsPoolEffects::Reset();
    Help::ResetMetrics();
    TextLabel::CachedMaterials().Reset();
    platform::Keyboard::Instance().Reset();
    KButton::ClickDefaultSfx = nullptr;
    AdHelper::ResetForTests();
    AchievementProgress::SetRegistry(nullptr);
    IMarketDialogs::Install(nullptr);
    ICardDialogs::Install(nullptr);
    IRewardDialogs::Install(nullptr);
    Dialogs::SetTutorialSteps({});
    GameSession::SetCurrent(nullptr);
    GameSessionCache::ResetInstance();
    Events::ResetInstance();
    // Registered resets come last, when the built-in singletons have already been cleared.
    for (const auto& reset : Resets()) {
        reset();
    }
}

// Members are built in the order of their declaration, not of this list. The memory files come
// before the engine that keeps their address, and the engine reference is declared last so that it
// binds to an engine that exists.
ScreenFixture::ScreenFixture(ScreenShape shape)
    : _shape(shape),
      _sdl(std::make_unique<platform::SdlSession>()),
      _engine(std::make_unique<platform::Engine>(Options(files))),
      engine(*_engine) {
    ResetSingletons();
    // Set before the sound manager is created below, so that its sounds reach the recorder from
    // the start.
    platform::AudioBackend::SetCurrent(&audio);
    engine.Time().SetFixedStep(FrameSeconds);
    engine.Screen().SetSize(shape.width, shape.height);
    platform::RegisterSdlAssets(engine.Resources());
    platform::RegisterAudioLoaders(engine.Resources());
    platform::sdk::RegisterGameAnalyticsAsset(engine.Resources());
    Alpha::RegisterSoundManagerAsset(engine.Resources());
    Alpha::RegisterRootCamera(engine.Resources());
    Alpha::RegisterModalCamera(engine.Resources());
    Alpha::RegisterSceneShadow(engine.Resources());
    Alpha::SceneController::SetDialogsPoolFactory([] { return std::make_unique<Alpha::DialogsPool>(); });
    Alpha::StorageOld::Configure(files, "data");
    Alpha::Player::SetRealPlayer(std::make_unique<Alpha::Player>());
    Alpha::AchievementProgress::SetRegistry(&_achievements);
    UseBuiltTexts();
    engine.Scenes().CreateScene("Screen");
    // Needs the loaders registered above and a scene to be instantiated into. The click sound on
    // the next line is taken from the manager this creates.
    engine.Resources().Load<platform::SceneAsset>(Alpha::SoundManagerAsset)->Instantiate();
    Alpha::KButton::ClickDefaultSfx = Alpha::SoundManager::GetClip("Audio/SFX/ui_click");
    Alpha::GameAnalyticsPlugin().Run(std::make_shared<NoHost>());
    Alpha::SceneController::Instance();
    Alpha::Help::ScreenSize();
    // One frame has already passed when a test body begins.
    Frames(1);
}

ScreenFixture::~ScreenFixture() {
    // The singletons go first, while the engine is still there. The renderer follows, as it was
    // built on both the engine and the target's device, and then the engine and the target
    // themselves.
    ResetSingletons();
    _renderer.reset();
    _engine.reset();
    _target.reset();
    Alpha::Player::SetRealPlayer(nullptr);
    // The recorder is a member of this fixture, so the global pointer to it must be cleared before
    // it dies.
    platform::AudioBackend::SetCurrent(nullptr);
    Alpha::TextLabel::CachedMaterials().Reset();
}

void ScreenFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine.Step();
    }
}

void ScreenFixture::Seconds(float seconds) {
    // Rounds up to whole frames, less a small allowance for float error: 0.5 s is 30 frames even
    // if the division gives slightly more than 30, and 0.51 s, or 30.6 frames, becomes 31. Zero
    // seconds steps nothing.
    Frames(static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-3f)));
}

bool ScreenFixture::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        engine.Step();
    }
    return done();
}

platform::Vector2 ScreenFixture::ScreenPoint(platform::Vector2 world) const {
    const platform::Vector3 screen = Alpha::Help::Camera()->WorldToScreenPoint({world.x, world.y, 0});
    return {screen.x, screen.y};
}

void ScreenFixture::Touch(platform::Vector2 world, bool down) {
    platform::MouseInput* mouse = Alpha::SceneController::Instance()->MouseInput();
    // A failed ASSERT leaves just this function; the gesture that called it carries on.
    ASSERT_NE(mouse, nullptr) << "the root camera has no mouse source";
    if (down) {
        mouse->ButtonDown(ScreenPoint(world));
    } else {
        mouse->ButtonUp(ScreenPoint(world));
    }
    Frames(1);
}

void ScreenFixture::Move(platform::Vector2 world) {
    Alpha::SceneController::Instance()->MouseInput()->Moved(ScreenPoint(world));
    Frames(1);
}

void ScreenFixture::Press(platform::Vector2 world) {
    Touch(world, true);
}

void ScreenFixture::Release(platform::Vector2 world) {
    Touch(world, false);
}

void ScreenFixture::Tap(platform::Vector2 world) {
    Press(world);
    Release(world);
}

void ScreenFixture::Pan(platform::Vector2 from, platform::Vector2 to, int steps) {
    Press(from);
    // With 8 steps from x 0 to x 80 the moves land on 10, 20 and so on up to 80. The last has t
    // equal to 1, so the pointer is at the target before the release. The gesture takes steps + 2
    // frames.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    Release(to);
}

void ScreenFixture::Hold(platform::Vector2 world, float seconds) {
    Press(world);
    // The press has already taken a frame, so a hold of 0.5 s keeps the touch down for 31 frames
    // before the release.
    Seconds(seconds);
    Release(world);
}

void ScreenFixture::BackKey() {
    platform::Keyboard::Instance().PressKey(platform::KeyCode::Escape);
    // The frame between press and release lets the screen see the key held down.
    Frames(1);
    platform::Keyboard::Instance().ReleaseKey(platform::KeyCode::Escape);
    Frames(1);
}

platform::Vector2 ScreenFixture::WorldOf(const platform::SceneObject& object) {
    const platform::Vector3 position = object.transform().Position();
    return {position.x, position.y};
}

void ScreenFixture::TapObject(std::string_view namePath) {
    Tap(WorldOf(Get(namePath)));
}

platform::SceneObject* ScreenFixture::Find(std::string_view namePath) const {
    // "Root/child/grandchild" splits into the root "Root" and the rest "child/grandchild". Without
    // a slash the whole path is the root's name. Several roots may share a name: if one lacks the
    // child, the search goes on to the next.
    const std::size_t slash = namePath.find('/');
    const std::string_view rootName = namePath.substr(0, slash);
    for (platform::Scene* scene : engine.Scenes().WalkOrder()) {
        for (platform::SceneObject* root : scene->GetRootObjects()) {
            if (root->Name() != rootName) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            if (platform::SceneObject* found = root->FindChild(namePath.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

platform::SceneObject& ScreenFixture::Get(std::string_view namePath) const {
    platform::SceneObject* object = Find(namePath);
    if (object == nullptr) {
        // Throwing ends the test with the path in the message, where a null would have to be
        // checked by each caller.
        throw std::runtime_error("no object at " + std::string(namePath));
    }
    return *object;
}

bool ScreenFixture::ActiveAt(std::string_view namePath) const {
    return Get(namePath).ActiveInHierarchy();
}

std::string ScreenFixture::TextAt(std::string_view namePath) const {
    const auto* label = Get(namePath).GetComponentInChildren<Alpha::TextLabelBase>(true);
    // Empty means no label or a label without text; a missing object throws from Get() instead.
    return label != nullptr ? label->Text() : std::string();
}

std::string ScreenFixture::SpriteAt(std::string_view namePath) const {
    const auto* sprite = Get(namePath).GetComponentInChildren<platform::BaseSprite>(true);
    if (sprite == nullptr || sprite->CurrentSprite() == nullptr) {
        return {};
    }
    return sprite->CurrentSprite()->name;
}

platform::Color ScreenFixture::ColorAt(std::string_view namePath) const {
    const platform::SceneObject& object = Get(namePath);
    // The order decides when an object has several of these: the control's colour wins over the
    // sprite's. Unlike TextAt() and SpriteAt(), this looks at the object itself and not at its
    // children.
    if (const auto* control = object.GetComponent<Alpha::ActionObject>()) {
        return control->Color();
    }
    if (const auto* sprite = object.GetComponent<platform::BaseSprite>()) {
        return sprite->Color();
    }
    if (const auto* label = object.GetComponent<Alpha::TextLabelBase>()) {
        return label->Color();
    }
    throw std::runtime_error("no colour at " + std::string(namePath));
}

std::vector<std::string> ScreenFixture::SoundsPlayed() const {
    std::vector<std::string> clips;
    for (const auto& event : audio.Events()) {
        if (event.kind == platform::RecordingAudioBackend::EventKind::Start) {
            clips.push_back(event.clip);
        }
    }
    return clips;
}

int ScreenFixture::Played(const std::string& clip) const {
    return static_cast<int>(audio.FramesStarted(clip).size());
}

std::vector<std::string> ScreenFixture::AnalyticsEvents() {
    return platform::sdk::testing::ReadAnalyticsEvents(files, DataDir);
}

void ScreenFixture::HideTexts() {
    for (Alpha::TextLabelBase* label : engine.Scenes().FindObjectsOfType<Alpha::TextLabelBase>()) {
        for (platform::Renderer* renderer : label->Object().GetComponents<platform::Renderer>()) {
            // Switches off the renderers and not the objects, so TextAt() still reads the labels.
            // Labels created later are not affected, so call this just before the picture is
            // taken.
            renderer->SetEnabled(false);
        }
    }
}

platform::Image ScreenFixture::Screenshot() {
    // Made on the first picture and kept for later ones, so tests without pictures skip the cost.
    // The target comes first because the renderer draws on its device.
    if (!_renderer) {
        _target = std::make_unique<platform::SdlSurfaceTarget>(_shape.goldenWidth, _shape.goldenHeight);
        _renderer = std::make_unique<platform::RenderSystem>(engine, _target->Device());
    }
    _renderer->RenderFrame();
    return _renderer->ReadScreenPixels({0, 0, _shape.goldenWidth, _shape.goldenHeight});
}

void ScreenFixture::ExpectGolden(const std::string& directory, const std::string& name) {
    // For the phone shape, directory "shop" and name "open" give "shop/open_phone.png", so each
    // shape has its own golden.
    platform::ExpectMatchesGolden(Screenshot(), directory + "/" + name + "_" + _shape.name + ".png");
}

}  // namespace Testing
