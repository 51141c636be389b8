/*
 * Keeps an achievement's value and its score in step. Each of the two main setters clamps its
 * input, stores it only when it is a rise, and derives the other half by calling the other setter
 * with the update flag off, so the calls end there. When both rise, the score hook runs before the
 * value hook. Init restores a saved state without telling the module, while a Local or Remote rise
 * of the value ends in the value hook and the module's change notice.
 */
#include "services/gamecenter/GcAchievement.hpp"

#include "platform/io/InvariantNumber.hpp"
#include "services/gamecenter/GameCenter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ostra::GameCenter {

namespace {

// The span of a range as a float; computed in 64 bits, since max − min may not fit an int.
float Span(std::int32_t minValue, std::int32_t maxValue) {
    return static_cast<float>(static_cast<std::int64_t>(maxValue) - minValue);
}

// Subtracts in 64 bits for the same reason as Span: with a negative minimum the distance may not
// fit an int.
float Offset(std::int32_t value, std::int32_t minValue) {
    return static_cast<float>(static_cast<std::int64_t>(value) - minValue);
}

// The conversion to 64 bits drops any fraction, so callers choose floor or ceil first.
std::int32_t AddToMin(std::int32_t minValue, float amount) {
    return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(amount));
}

}  // namespace

GcAchievement::GcAchievement(std::string identifier, std::int32_t minValue, std::int32_t maxValue,
                             std::optional<std::string> progressStatIdentifier)
    : GcObject(std::move(identifier)),
      _minValue(minValue),
      _maxValue(maxValue),
      _value(minValue),
      _progressStatIdentifier(std::move(progressStatIdentifier)) {}

GcAchievement::GcAchievement(std::string identifier, std::int32_t minValue, std::int32_t maxValue,
                             std::int32_t value, std::optional<std::string> progressStatIdentifier)
    : GcAchievement(std::move(identifier), minValue, maxValue, std::move(progressStatIdentifier)) {
    // During this constructor a subclass's override of OnScoreChanged is not yet reachable; a
    // subclass that needs it calls InitializeValue from its own constructor body.
    InitializeValue(value);
}

std::string GcAchievement::ProgressStatIdentifier() const {
    return _progressStatIdentifier ? *_progressStatIdentifier : Identifier + "_PROGRESS";
}

void GcAchievement::InitializeValue(std::int32_t value) {
    GameCenter::AssertStarted(false, true);
    SetValue(DataSource::Init, value, true);
}

// The value follows from the score here, the reverse of InitializeValue.
void GcAchievement::InitializeScore(std::int32_t score) {
    GameCenter::AssertStarted(false, true);
    SetScore(DataSource::Init, score, true);
}

void GcAchievement::InitializeProgress(float progress) {
    GameCenter::AssertStarted(false, true);
    SetValue(DataSource::Init, ProgressToValue(progress), true);
}

void GcAchievement::SetScore(DataSource source, std::int32_t score, bool updateValue) {
    score = std::clamp(score, 0, MaxScore);
    // Recorded before the comparison below, so a report lower than the local score still counts.
    if (source == DataSource::Remote) {
        _remoteScore = score;
    }
    if (_localScore >= score) {
        return;
    }
    _localScore = score;
    OnScoreChanged(source, score);
    // The value is derived with updateScore off; otherwise the two setters would keep handing the
    // change back to each other.
    if (updateValue) {
        SetValue(source, ScoreToValue(score), false);
    }
}

void GcAchievement::SetValue(DataSource source, std::int32_t value, bool updateScore) {
    const std::int32_t clamped = value > _maxValue ? _maxValue : (value < _minValue ? _minValue : value);
    // Runs before the early return, so a remote value that raises nothing here still updates the
    // remote score.
    if (source == DataSource::Remote) {
        SetScore(DataSource::Remote, ValueToScore(clamped), false);
    }
    if (_value >= clamped) {
        return;
    }
    // Kept for the milestone test below, which compares the value before and after.
    const std::int32_t old = _value;
    _value = clamped;
    if (updateScore) {
        SetScore(source, ValueToScore(clamped), false);
    }
    // A restored value stops here: no popup, no value hook and no notice, though the score hook
    // has already run if the score rose.
    if (source == DataSource::Init) {
        return;
    }
    if (source == DataSource::Local) {
        const std::int64_t span = static_cast<std::int64_t>(_maxValue) - _minValue;
        // A milestone wider than the range shrinks to the range: 100 on 0..50 acts as 50, so
        // reaching 50 still shows the popup.
        const std::int64_t milestone = std::clamp<std::int64_t>(ProgressionMilestone, 0, span);
        // Integer division numbers the steps from zero, not from the minimum: with milestone 10, 9
        // to 10 goes from step 0 to 1 and pops up, 10 to 19 does not.
        if (milestone >= 1 && old / milestone != clamped / milestone) {
            GameCenter::NotifyShowAchievementPopup(*this);
        }
    }
    OnValueChanged(source, clamped);
    GameCenter::NotifyAchievementChanged(*this, source);
}

// Assigns the fields directly, since the setters ignore a lower number. The score hook and the
// module are not called, and a score of 0 beside -1 leaves the object unsynchronised.
void GcAchievement::Reset() {
    _value = _minValue;
    _localScore = 0;
    _remoteScore = -1;
    OnValueChanged(DataSource::Init, _minValue);
}

std::string GcAchievement::ToString() const {
    return "Achievement id=" + Identifier + " value=" + std::to_string(_value) +
           " score=" + std::to_string(_localScore) + " remoteScore=" + std::to_string(_remoteScore) +
           " progress=" + platform::InvariantNumber::FormatSingle(Progress());
}

// Rounds down: value 1 in 0..3 gives 333. Returning at both bounds first also means an empty range
// never reaches the division.
std::int32_t GcAchievement::ValueToScore(std::int32_t value) const {
    if (value <= _minValue) {
        return 0;
    }
    if (value >= _maxValue) {
        return MaxScore;
    }
    return static_cast<std::int32_t>(std::floor(Offset(value, _minValue) / Span(_minValue, _maxValue) * 1000.0f));
}

// Rounds up to undo the rounding down in ValueToScore: in 0..3, score 333 gives 0.999 and so value
// 1, where floor would lose the step. An unknown remote score of -1 gives the minimum.
std::int32_t GcAchievement::ScoreToValue(std::int32_t score) const {
    if (score < 1) {
        return _minValue;
    }
    if (score > MaxScore - 1) {
        return _maxValue;
    }
    return AddToMin(_minValue, std::ceil(static_cast<float>(score) / 1000.0f * Span(_minValue, _maxValue)));
}

// Rounds down, so a step counts once it is fully reached: 0.5 of 0..5 gives 2.
std::int32_t GcAchievement::ProgressToValue(float progress) const {
    if (progress <= 0.0f) {
        return _minValue;
    }
    if (progress >= 1.0f) {
        return _maxValue;
    }
    return AddToMin(_minValue, std::floor(Span(_minValue, _maxValue) * progress));
}

float GcAchievement::ValueToProgress(std::int32_t value) const {
    if (value <= _minValue) {
        return 0.0f;
    }
    if (value >= _maxValue) {
        return 1.0f;
    }
    return Offset(value, _minValue) / Span(_minValue, _maxValue);
}

std::int32_t GcAchievement::ProgressToScore(float progress) {
    if (progress <= 0.0f) {
        return 0;
    }
    if (progress >= 1.0f) {
        return MaxScore;
    }
    return static_cast<std::int32_t>(std::floor(progress * 1000.0f));
}

float GcAchievement::ScoreToProgress(std::int32_t score) {
    if (score < 1) {
        return 0.0f;
    }
    if (score < MaxScore) {
        return static_cast<float>(score) / 1000.0f;
    }
    return 1.0f;
}

// Called for Init rises too, unlike OnValueChanged, which gets Init only from Reset.
void GcAchievement::OnScoreChanged(DataSource, std::int32_t) {}
void GcAchievement::OnLoadData() {}
void GcAchievement::OnValueChanged(DataSource, std::int32_t) {}

}  // namespace Ostra::GameCenter
