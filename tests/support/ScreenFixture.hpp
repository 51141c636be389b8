#pragma once

#include "core/profile/IAchievementRegistry.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "platform/render/Image.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class SceneObject;
class SdlSession;
class SdlSurfaceTarget;
class RenderSystem;
}  // namespace platform

namespace Testing {

// A screen shape: the pixels the engine's screen has while the scene runs, and the small
// picture a golden is drawn at (the same aspect).
struct ScreenShape {
    const char* name;
    int width;
    int height;
    int goldenWidth;
    int goldenHeight;
};

inline constexpr ScreenShape DesignShape{"design", 640, 1136, 180, 320};
// 9:19.5, a tall phone.
inline constexpr ScreenShape PhoneShape{"phone", 640, 1387, 180, 390};
// 3:4, a tablet.
inline constexpr ScreenShape TabletShape{"tablet", 852, 1136, 240, 320};

// A headless game screen for tests: an engine on a memory disk stepping a fixed 1/60 s, the
// root camera, the sound manager over a recording audio backend, the built atlases, fonts,
// sounds and English texts, a fresh player profile and no running game, the analytics
// stand-in writing into the memory disk, and a recorder of achievement advances. Every
// singleton the screens keep is reset before and after the case (AddSingletonReset extends
// the list for subsystems built later). Input is given in world units of the root camera.
class ScreenFixture : public ::testing::Test {
public:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // Runs before and after every case of every fixture, once registered.
    static void AddSingletonReset(std::function<void()> reset);

protected:
    explicit ScreenFixture(ScreenShape shape = DesignShape);
    ~ScreenFixture() override;

    void Frames(int count);
    // Whole frames covering `seconds`.
    void Seconds(float seconds);
    // Steps until `done` holds, at most `maxFrames`; answers whether it held.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600);

    // A touch down and up on the same point, a frame each.
    void Tap(platform::Vector2 world);
    void Press(platform::Vector2 world);
    void Release(platform::Vector2 world);
    // Down at `from`, moved in `steps` frames to `to`, up there.
    void Pan(platform::Vector2 from, platform::Vector2 to, int steps = 8);
    // Down, held for `seconds`, up.
    void Hold(platform::Vector2 world, float seconds);
    // The hardware back key, down for a frame and up.
    void BackKey();
    // The world point at the centre of an object's transform.
    static platform::Vector2 WorldOf(const platform::SceneObject& object);
    void TapObject(std::string_view namePath);

    // The object at the name path "Root/child/grandchild": the root is looked up among the
    // root objects of every loaded scene and the persistent one, active or not.
    platform::SceneObject* Find(std::string_view namePath) const;
    platform::SceneObject& Get(std::string_view namePath) const;
    bool Exists(std::string_view namePath) const { return Find(namePath) != nullptr; }
    bool ActiveAt(std::string_view namePath) const;
    // The first text label on the object or under it; empty when there is none.
    std::string TextAt(std::string_view namePath) const;
    // The sprite name of the first sprite on the object or under it; empty when none.
    std::string SpriteAt(std::string_view namePath) const;
    // The control's colour, else its sprite's, else its label's.
    platform::Color ColorAt(std::string_view namePath) const;

    // Sound clips started since the case began, by resource path, in order.
    std::vector<std::string> SoundsPlayed() const;
    int Played(const std::string& clip) const;
    // The design events the analytics stand-in has written ("Name" or "Name=value").
    std::vector<std::string> AnalyticsEvents();
    // Every achievement advance, as (name, value), in order.
    const std::vector<std::pair<std::string, int>>& AchievementAdvances() const { return _achievements.advances; }

    // Switches off the drawing of every text label in the scene, to keep text out of goldens
    // (glyph shapes change between font library versions) while the layout stays.
    void HideTexts();
    // The frame drawn now at the shape's golden size.
    platform::Image Screenshot();
    // Compares Screenshot() with "<dir>/<name>_<shape>.png" (REGIME_UPDATE_GOLDEN=1 writes it).
    void ExpectGolden(const std::string& directory, const std::string& name);

    const ScreenShape& Shape() const { return _shape; }

    platform::MemoryFileSystem files;
    platform::RecordingAudioBackend audio;

private:
    class AchievementRecorder final : public Alpha::IAchievementRegistry {
    public:
        void IncreaseBy(std::string_view name, int value) override { advances.emplace_back(std::string(name), value); }
        std::vector<std::pair<std::string, int>> advances;
    };

    static void ResetSingletons();
    static std::vector<std::function<void()>>& Resets();
    void Touch(platform::Vector2 world, bool down);
    void Move(platform::Vector2 world);
    platform::Vector2 ScreenPoint(platform::Vector2 world) const;

    ScreenShape _shape;
    std::unique_ptr<platform::SdlSession> _sdl;
    AchievementRecorder _achievements;
    std::unique_ptr<platform::Engine> _engine;
    std::unique_ptr<platform::SdlSurfaceTarget> _target;
    std::unique_ptr<platform::RenderSystem> _renderer;

protected:
    platform::Engine& engine;
};

}  // namespace Testing
