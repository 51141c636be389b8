/*
 * Keeps three quest slots in step with the local clock, the save file and the completion events.
 * Update, called repeatedly, clears and draws quests by date and hour; a completion comes back as
 * an event to OnQuestCompleted, which pays stars, updates the session's counters and tells the
 * panel. The clock and the panel function sit in static slots outside the manager, so they outlive
 * ResetInstance. What LoadProgress learns about a damaged file is kept in a flag that decides how
 * the next SaveProgress starts.
 */
#include "quests/QuestManager.hpp"

#include "core/events/Events.hpp"
#include "core/events/QuestCompletedEvent.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/saturate.hpp"
#include "core/session/GameSession.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/io/BinaryReader.hpp"
#include "platform/io/BinaryWriter.hpp"
#include "platform/io/SystemClock.hpp"
#include "platform/io/errors.hpp"
#include "quests/IQuestPanelNotices.hpp"
#include "quests/QuestsLibrary.hpp"

#include <algorithm>
#include <utility>

namespace Alpha {

namespace {

std::unique_ptr<QuestManager>& InstanceSlot() {
    static std::unique_ptr<QuestManager> instance;
    return instance;
}

const platform::Clock*& ClockSlot() {
    static const platform::Clock* clock = nullptr;
    return clock;
}

std::function<IQuestPanelNotices&()>& PanelSlot() {
    static std::function<IQuestPanelNotices&()> panel;
    return panel;
}

// The panel function is called only when there is a notice to give, so a panel made on first use
// is not built earlier. With no function set the notice is dropped.
void TellPanel(const std::function<void(IQuestPanelNotices&)>& notice) {
    if (const auto& panel = PanelSlot()) {
        notice(panel());
    }
}

void PayStars(int stars) {
    Player& player = Player::RealPlayer();
    // The sum is formed in 64 bits before it is narrowed, so a balance of 2147483640 plus 100 ends
    // at 2147483647 instead of overflowing. The achievement is still given the full number of
    // stars.
    player.SetStarCoins(SaturateToInt32(std::int64_t{player.StarCoins()} + stars));
    AchievementProgress::IncreaseBy("Starkeeper", stars);
}

// The bonus for the third quest of a day. The bounds are the single-precision 0.1, 0.3 and
// 0.55 widened to double (0.10000000149011612, ...), which a draw can fall between.
int DrawBonus() {
    // One draw decides the tier, and each test relies on the earlier ones having failed: roughly
    // 10% for 100, 20% for 85, 25% for 70 and 45% for 50. A draw of exactly 0.3 lies below the
    // widened bound and gives 85.
    const double r = Help::Random().NextDouble();
    if (r < static_cast<double>(0.1f)) {
        return 100;
    }
    if (r < static_cast<double>(0.3f)) {
        return 85;
    }
    if (r < static_cast<double>(0.55f)) {
        return 70;
    }
    return 50;
}

}  // namespace

// Only a reference to the clock is kept, so the clock must outlive the manager.
QuestManager::QuestManager(const platform::Clock& clock) : _clock(clock) {
    Events::Instance().AddListener(this, &QuestManager::OnQuestCompleted);
}

QuestManager::~QuestManager() {
    Events::Instance().RemoveListener(this, &QuestManager::OnQuestCompleted);
}

QuestManager& QuestManager::Instance() {
    std::unique_ptr<QuestManager>& instance = InstanceSlot();
    if (!instance) {
        static const platform::SystemClock system;
        const platform::Clock* clock = ClockSlot();
        // The slot is filled before LoadProgress runs, so a call to Instance() during the load
        // finds this manager and does not make a second one.
        instance = std::make_unique<QuestManager>(clock != nullptr ? *clock : system);
        instance->LoadProgress();
    }
    return *instance;
}

// Nothing is saved here; progress that should survive has to be written with SaveProgress first.
void QuestManager::ResetInstance() {
    InstanceSlot().reset();
}

void QuestManager::SetClock(const platform::Clock* clock) {
    ClockSlot() = clock;
}

void QuestManager::SetPanel(std::function<IQuestPanelNotices&()> panel) {
    PanelSlot() = std::move(panel);
}

void QuestManager::LoadProgress() {
    bool mainFailed = false;
    // The two results are independent: the old copy can supply the progress after the main file
    // has failed, and the failure must be remembered even then.
    const bool loaded =
        StorageOld::Load(*this, std::string(FILE_NAME), [&mainFailed](const std::exception&) { mainFailed = true; });
    // Left where it is, the damaged main file would become the only old copy at the next save.
    _damagedMainFile = mainFailed;
    if (loaded) {
        return;
    }
    ClearQuests();
    _lastCheckedHour = 0;
    const platform::DateTime today = LocalNow().Date();
    // On the first day of the calendar a step back would take the ticks below 0, so that date is
    // kept as it is.
    Date = today.Ticks() >= platform::Ticks::PerDay ? today.AddDays(-1) : today;
}

void QuestManager::SaveProgress() {
    const std::string name(FILE_NAME);
    if (_damagedMainFile) {
        if (!StorageOld::SetAside(name, StorageOld::Postfix::None)) {
            // If the damaged file cannot be moved, nothing is written and the flag stays set, so
            // the next save tries again.
            return;
        }
        _damagedMainFile = false;
    }
    StorageOld::Save(*this, name);
}

void QuestManager::ClearQuests() {
    for (auto& quest : Quests) {
        quest.reset();
    }
}

void QuestManager::RefreshQuests() {
    for (const auto& quest : Quests) {
        if (quest && quest->Data.OneSession) {
            quest->Preset();
        }
    }
}

void QuestManager::CheckQuests() {
    for (const auto& quest : Quests) {
        if (quest) {
            quest->Target();
        }
    }
}

int QuestManager::CompletedQuestsCount() const {
    return static_cast<int>(
        std::count_if(Quests.begin(), Quests.end(), [](const auto& quest) { return quest && quest->Completed; }));
}

std::int64_t QuestManager::QuestTimeLeft(int /*index*/) const {
    const platform::DateTime now = LocalNow();
    platform::DateTime next = now.Date().AddTicks(QUEST1_HOUR * platform::Ticks::PerHour);
    // At exactly 04:00 the next draw is tomorrow's, so the result lies above 0 and goes up to a
    // full day. At 03:00 it is one hour.
    if (next.Ticks() <= now.Ticks()) {
        next = next.AddDays(1);
    }
    return next.Ticks() - now.Ticks();
}

std::string QuestManager::QuestTimeLeftString(int index) const {
    using namespace platform::Ticks;
    const std::int64_t left = QuestTimeLeft(index);
    // The hours of the day, as a time span's hour component: a full day left shows 0.
    const auto hours = left / PerHour % 24;
    const auto minutes = left / PerMinute % 60;
    // Integer division drops the fraction, so the last second before the draw reads 0:00:00.
    const auto seconds = left / PerSecond % 60;
    const auto twoDigits = [](std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

std::string QuestManager::OverallTimeLeftString() const {
    return QuestTimeLeftString(0);
}

void QuestManager::Update() {
    const platform::DateTime now = LocalNow();
    const platform::DateTime today = now.Date();
    const int hour = now.Fields().hour;
    if (Date != today && hour >= QUEST1_HOUR) {
        Date = today;
        // Without this reset, yesterday's hour, say 23, would make the test below return all day
        // and the new quests would not be drawn.
        _lastCheckedHour = 0;
        ClearQuests();
    }
    // Lets the draw be considered once per hour. On a new day at 04:00 the stored hour is 0, 4
    // passes, the quests are drawn and 4 is stored; further calls until 05:00 stop here.
    if (hour <= _lastCheckedHour) {
        return;
    }
    // The first slot speaks for all three, because they are filled and emptied together.
    if (!Quests[0] && hour >= QUEST1_HOUR) {
        DrawQuests();
    }
    _lastCheckedHour = hour;
}

void QuestManager::DrawQuests() {
    const auto& table = QuestsLibrary::All();
    const int rows = static_cast<int>(table.size());
    for (std::size_t slot = 0; slot < Quests.size(); ++slot) {
        const QuestData* row = nullptr;
        // Rows are redrawn until the Id differs from those in the slots already filled; later
        // slots are still null and must not be looked at. The loop needs a table with at least
        // three different Ids to end.
        do {
            row = &table[static_cast<std::size_t>(Help::Random().Next(rows))];
        } while (std::any_of(Quests.begin(), Quests.begin() + static_cast<std::ptrdiff_t>(slot),
                             [row](const auto& drawn) { return drawn->Data.Id == row->Id; }));
        Quests[slot] = std::make_unique<Quest>(*row);
    }
    // The panel hears of the new quests before any Preset, which may complete one at once;
    // otherwise a completion notice would be followed by a replacement notice for the same slot.
    for (int slot = 0; slot < 3; ++slot) {
        TellPanel([slot](IQuestPanelNotices& panel) { panel.SetQuestReplaced(slot); });
    }
    // A quest already at its target completes here and pays at once.
    for (const auto& quest : Quests) {
        quest->Preset();
    }
}

void QuestManager::OnQuestCompleted(const QuestCompletedEvent& e) {
    bool allCompleted = true;
    int slot = -1;
    // The loop runs through all slots even after a match, since the bonus depends on every one. It
    // relies on Completed being set before the event is sent: if slot 1 reports while 0 and 2 are
    // done, slot becomes 1 and allCompleted stays true.
    for (int i = 0; i < 3; ++i) {
        const Quest* quest = Quests[static_cast<std::size_t>(i)].get();
        allCompleted = allCompleted && quest != nullptr && quest->Completed;
        if (quest != nullptr && quest == e.Quest) {
            slot = i;
        }
    }
    // A quest this manager does not hold pays nothing, and cannot pay the day's bonus again.
    if (slot < 0) {
        return;
    }
    const int reward = e.Quest->Data.Reward;
    PayStars(reward);
    // Stars are paid with or without a running game; just the session's counters need one.
    if (GameSession* session = GameSession::Current()) {
        ++session->CompletedQuestsCount;
        session->CoinsFromQuests = SaturateToInt32(std::int64_t{session->CoinsFromQuests} + reward);
    }
    TellPanel([slot](IQuestPanelNotices& panel) { panel.SetQuestCompleted(slot); });
    if (allCompleted) {
        const int bonus = DrawBonus();
        PayStars(bonus);
        TellPanel([bonus](IQuestPanelNotices& panel) { panel.AllQuestsCompleted(bonus); });
    }
}

// The order of writes must match the reads in Deserialize. With quests the size is 8 + 4 + 3 * (1
// + 17) = 66 bytes.
void QuestManager::Serialize(platform::BinaryWriter& writer) {
    writer.WriteInt64(Date.Ticks());
    writer.WriteInt32(_lastCheckedHour);
    for (const auto& quest : Quests) {
        writer.WriteBoolean(quest != nullptr);
        if (quest) {
            quest->Serialize(writer);
        }
    }
}

void QuestManager::Deserialize(platform::BinaryReader& reader) {
    // Ticks outside the calendar raise here, like any other damage.
    const platform::DateTime date(reader.ReadInt64(), platform::DateTimeKind::Local);
    const int lastCheckedHour = reader.ReadInt32();
    std::array<std::unique_ptr<Quest>, 3> quests;
    for (auto& quest : quests) {
        if (reader.ReadBoolean()) {
            quest = std::make_unique<Quest>(reader);
        }
    }
    const auto held = std::count_if(quests.begin(), quests.end(), [](const auto& quest) { return quest != nullptr; });
    // Update looks at the first slot alone, so a file with that slot filled and another empty
    // would keep an incomplete set for the day.
    if (held != 0 && held != static_cast<std::ptrdiff_t>(quests.size())) {
        throw platform::FormatError("The quests file holds " + std::to_string(held) + " of the day's three quests");
    }
    // The game writes none of these; taken as read, they would drop the day's quests
    // silently and the next save would push the sound old copy out.
    if (reader.Remaining() != 0) {
        throw platform::FormatError("The quests file has " + std::to_string(reader.Remaining()) +
                                    " bytes after its three slots");
    }
    // A larger hour would hold back Update's draw until the date changes, as no hour of the day
    // could exceed it.
    if (lastCheckedHour < 0 || lastCheckedHour > 23) {
        throw platform::FormatError("The quests file's last checked hour " + std::to_string(lastCheckedHour) +
                                    " is not an hour of the day");
    }
    // Ticks 0 is the date a first start leaves before its first day.
    if (date.Ticks() != 0 && date.Date() != date) {
        throw platform::FormatError("The quests file's date is not a midnight");
    }
    Date = date;
    _lastCheckedHour = lastCheckedHour;
    Quests = std::move(quests);
}

// Unlike the fallback in LoadProgress, this leaves the date at ticks 0, not yesterday, and it does
// not touch the damaged-file flag.
void QuestManager::ResetForReload() {
    ClearQuests();
    Date = platform::DateTime(0, platform::DateTimeKind::Local);
    _lastCheckedHour = 0;
}

platform::DateTime QuestManager::LocalNow() const {
    return platform::DateTime::Now(_clock);
}

}  // namespace Alpha
