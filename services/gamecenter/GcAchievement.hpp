#pragma once

#include "services/gamecenter/DataSource.hpp"
#include "services/gamecenter/GcObject.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace Ostra::GameCenter {

// An achievement counted locally: an int value within [min, max] and a score 0..1000 derived
// from it, which is what the service stores, beside the score the service last reported
// (-1 while unknown). Values and scores only rise; Reset is the one way down. Changes go
// through SetValue and SetScore, which clamp instead of failing; Local and Remote changes
// reach the module (its change event, and a synchronisation after a local completion).
class GcAchievement : public GcObject {
public:
    static constexpr std::int32_t MaxScore = 1000;

    // Value = min; nothing is checked or raised.
    GcAchievement(std::string identifier, std::int32_t minValue, std::int32_t maxValue,
                  std::optional<std::string> progressStatIdentifier);
    // Then InitializeValue(value): only before the module has started.
    GcAchievement(std::string identifier, std::int32_t minValue, std::int32_t maxValue, std::int32_t value,
                  std::optional<std::string> progressStatIdentifier);

    std::int32_t MinValue() const { return _minValue; }
    std::int32_t MaxValue() const { return _maxValue; }
    std::int32_t Value() const { return _value; }
    void SetValue(std::int32_t value) { SetValue(DataSource::Local, value, true); }
    float Progress() const { return ValueToProgress(_value); }
    void SetProgress(float progress) { SetValue(DataSource::Local, ProgressToValue(progress), true); }
    std::int32_t Score() const { return _localScore; }
    void SetScore(std::int32_t score) { SetScore(DataSource::Local, score, true); }
    std::int32_t RemoteScore() const { return _remoteScore; }
    std::int32_t RemoteValue() const { return ScoreToValue(_remoteScore); }
    float RemoteProgress() const { return ScoreToProgress(_remoteScore); }
    // Complete: the local score is above 999.
    bool Gained() const { return _localScore > MaxScore - 1; }
    bool Synchronized() const override { return _localScore == _remoteScore; }
    // The progress statistic's identifier: the one given, else Identifier + "_PROGRESS".
    std::string ProgressStatIdentifier() const;

    // The stored value, given before the module starts (InvalidOperationError after).
    void InitializeValue(std::int32_t value);
    void InitializeScore(std::int32_t score);
    void InitializeProgress(float progress);

    void SetValue(DataSource source, std::int32_t value, bool updateScore);
    void SetScore(DataSource source, std::int32_t score, bool updateValue);
    void SetProgress(DataSource source, float progress) { SetValue(source, ProgressToValue(progress), true); }

    // Value min, local score 0, remote score unknown; the value hook runs with Init.
    virtual void Reset();
    // "Achievement id=… value=… score=… remoteScore=… progress=…".
    std::string ToString() const override;

    // The conversions between value, score and progress, in single precision.
    std::int32_t ValueToScore(std::int32_t value) const;
    std::int32_t ScoreToValue(std::int32_t score) const;
    std::int32_t ProgressToValue(float progress) const;
    float ValueToProgress(std::int32_t value) const;
    static std::int32_t ProgressToScore(float progress);
    static float ScoreToProgress(std::int32_t score);

    // Display texts; the module does not use them.
    std::string Title;
    std::string Description;
    // A local change that crosses a multiple of this many values calls the module's popup
    // hook; 0 = never.
    std::int32_t ProgressionMilestone = 0;

    // Hooks for the kinds that keep their values somewhere (the game's profile, a cache).
    virtual void OnScoreChanged(DataSource source, std::int32_t score);
    // Called once when the module starts, before the platform start.
    virtual void OnLoadData();
    virtual void OnValueChanged(DataSource source, std::int32_t value);

private:
    std::int32_t _minValue = 0;
    std::int32_t _maxValue = 1;
    std::int32_t _value = 0;
    std::int32_t _localScore = 0;
    std::int32_t _remoteScore = -1;
    std::optional<std::string> _progressStatIdentifier;
};

}  // namespace Ostra::GameCenter
