/*
 * Measures a quest's progress against a statistic and carries its state to and from the quests
 * file. Preset fixes the baseline and goal, then runs the same check that later calls to Target
 * repeat until the quest completes.
 */
#include "quests/Quest.hpp"

#include "core/LangLibrary.hpp"
#include "core/events/Events.hpp"
#include "core/events/QuestCompletedEvent.hpp"
#include "core/money_format.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/saturate.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/errors.hpp"
#include "quests/QuestsLibrary.hpp"

#include <optional>
#include <string_view>
#include <utility>

namespace Alpha {

Quest::Quest(QuestData data) : Data(std::move(data)) {}

// A reader that raises leaves no quest behind, so a cut or unknown record never half-fills one.
Quest::Quest(platform::BinaryReader& reader) {
    Completed = reader.ReadBoolean();
    StartingValue = reader.ReadInt32();
    CurrentValue = reader.ReadInt32();
    TargetValue = reader.ReadInt32();
    const std::int32_t id = reader.ReadInt32();
    std::optional<QuestData> data = QuestsLibrary::FindData(id);
    if (!data) {
        throw platform::FormatError("Unknown quest id " + std::to_string(id));
    }
    Data = std::move(*data);
}

void Quest::Preset() {
    if (!Data.SkipPreset) {
        StartingValue = Data.Value();
    }
    TargetValue = Data.TargetValue;
    // With SkipPreset the baseline is not taken, so a new quest counts from 0 and a statistic
    // already at the target completes it here.
    Target();
}

void Quest::Target() {
    if (Completed) {
        return;
    }
    // Both are 32-bit statistics (the starting value may come from the file); the difference
    // sticks at the bounds instead of wrapping.
    CurrentValue = SaturateToInt32(std::int64_t{Data.Value()} - StartingValue);
    if (CurrentValue < TargetValue) {
        return;
    }
    // Set before the event goes out, so a handler that reaches Target again returns at the top and
    // nothing is counted twice.
    Completed = true;
    AchievementProgress::IncreaseBy("Performer", 1);
    Events::Instance().Raise(QuestCompletedEvent(this));
}

std::string Quest::Text() const {
    constexpr std::string_view placeholder = "{0}";
    std::string text = LangLibrary::GetText("Quest." + std::to_string(Data.Id));
    const std::string target = Help::FormatMoney(TargetValue);
    std::size_t at = 0;
    while ((at = text.find(placeholder, at)) != std::string::npos) {
        text.replace(at, placeholder.size(), target);
        // The search goes on after the inserted amount, so replaced text is never scanned again.
        at += target.size();
    }
    return text;
}

std::string Quest::ToString() const {
    return "Quest " + std::to_string(Data.Id) + ": \"" + Text() + "\" (" + std::to_string(CurrentValue) + "/" +
           std::to_string(TargetValue) + ")";
}

// The order must match the reading constructor. Of the table row only the Id is written, while the
// target is stored by itself, so a saved quest keeps its goal even if the row's target changes.
void Quest::Serialize(platform::BinaryWriter& writer) const {
    writer.WriteBoolean(Completed);
    writer.WriteInt32(StartingValue);
    writer.WriteInt32(CurrentValue);
    writer.WriteInt32(TargetValue);
    writer.WriteInt32(Data.Id);
}

}  // namespace Alpha
