#pragma once

#include <cstdint>
#include <memory>

namespace Ostra::GameCenter {
class GcAchievement;
}  // namespace Ostra::GameCenter

namespace platform {
class AudioClip;
}  // namespace platform

namespace Alpha {

class GameSession;

// The points where the application delegate and the start-up run call the screens above
// this layer. Each is implemented by its screen and installed by app/
// (AppDelegate::SetNeighbours); tests install fakes. A point left empty is skipped.

// One row of the brokers board's level table; income per second, capacity and the upgrade
// price in money.
struct BrokersLevel {
    std::int64_t Income = 0;
    std::int64_t Capacity = 0;
    std::int64_t Upgrade = 0;
};

class IBrokersLevels {
public:
    virtual ~IBrokersLevels() = default;
    // The table's row, or beyond the table the grown last row.
    virtual BrokersLevel GetLevel(int level) const = 0;
};

// The gameplay scene's root, while that scene exists.
class IGameplayScreens {
public:
    virtual ~IGameplayScreens() = default;
    // True when the gameplay scene is loaded and its open screen is the world map.
    virtual bool WorldMapOpen() const = 0;
    // The end-of-game reset; with `startNew` a new session for the same scenario.
    virtual void ResetGame(bool startNew) = 0;
    // The open screen records what rebuilds it into the session's saved values.
    virtual void SaveRootState(GameSession& session) = 0;
};

class IWorldMapPosition {
public:
    virtual ~IWorldMapPosition() = default;
    // Stores the map content's position, anchor point and scale into the current session.
    virtual void SaveMapPosition() = 0;
};

// The quest panel's button on the gameplay scene.
class IQuestPanel {
public:
    virtual ~IQuestPanel() = default;
    // Shows the button when `visible` and the main tutorial is over; hides it otherwise.
    virtual void QuestControlButtonVisible(bool visible) = 0;
    virtual void HideQuestButton(bool animate) = 0;
};

class IAchievementDialogs {
public:
    virtual ~IAchievementDialogs() = default;
    // Queues the achievement dialog in the root controller's dialog pool.
    virtual void ShowAchievement(Ostra::GameCenter::GcAchievement& achievement) = 0;
};

class IDefaultClickSound {
public:
    virtual ~IDefaultClickSound() = default;
    // The clip every button without one of its own plays on release.
    virtual void SetDefaultClick(std::shared_ptr<const platform::AudioClip> clip) = 0;
};

struct RootNeighbours {
    IBrokersLevels* Brokers = nullptr;
    IGameplayScreens* Gameplay = nullptr;
    IWorldMapPosition* WorldMap = nullptr;
    IQuestPanel* Quests = nullptr;
    IAchievementDialogs* Achievements = nullptr;
    IDefaultClickSound* ClickSound = nullptr;
};

}  // namespace Alpha
