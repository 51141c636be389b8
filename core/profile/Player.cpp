#include "core/profile/Player.hpp"

#include "core/GameConst.hpp"
#include "core/cards/CardData.hpp"
#include "core/events/CoinsChangedEvent.hpp"
#include "core/events/ConsulChangedEvent.hpp"
#include "core/events/Events.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/IQuestProgress.hpp"
#include "core/saturate.hpp"
#include "core/storage/StorageOld.hpp"
#include "platform/io/Clock.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/SystemClock.hpp"
#include "platform/io/errors.hpp"

namespace Alpha {

namespace {

std::unique_ptr<Player>& Instance() {
    static std::unique_ptr<Player> instance;
    return instance;
}

const platform::Clock*& ClockSlot() {
    static const platform::Clock* clock = nullptr;
    return clock;
}

const platform::Clock& CurrentClock() {
    static const platform::SystemClock system;
    const platform::Clock* clock = ClockSlot();
    return clock != nullptr ? *clock : system;
}

std::function<IQuestProgress&()>& QuestManager() {
    static std::function<IQuestProgress&()> questManager;
    return questManager;
}

// The profile's view of its file: the key tree itself accepts a file of a version below 1
// or one that stops between two entries, but loading either as the profile would lose the
// player's coins, cards and statistics at the next save. Both count as a failed attempt,
// so the safe-save layer tries the old copy.
class ProfileFile final : public ISerializable {
public:
    explicit ProfileFile(DataTree& tree) : _tree(tree) {}

    void Serialize(platform::BinaryWriter& writer) override { _tree.Serialize(writer); }
    void Deserialize(platform::BinaryReader& reader) override {
        _tree.Deserialize(reader);
        if (!_tree.LastReadComplete()) {
            throw platform::FormatError("The profile file is incomplete or of an unknown version.");
        }
    }
    void ResetForReload() override { _tree.Clear(); }

private:
    DataTree& _tree;
};

std::string CardKey(const CardData& card, std::string_view field) {
    return "Cards." + std::to_string(static_cast<std::int32_t>(card.Type)) + "." + std::string(field);
}

std::string ScenarioKey(int scenarioId) {
    return "Scenario." + std::to_string(scenarioId) + ".Completed";
}

std::string AudienceKey(std::string_view faction) {
    return "Stats.Factions.Instance." + std::string(faction) + ".AudienceCount";
}

}  // namespace

Player& Player::RealPlayer() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<Player>();
    }
    return *instance;
}

void Player::SetRealPlayer(std::unique_ptr<Player> player) {
    Instance() = std::move(player);
}

bool Player::IsRealPlayer() const {
    return Instance().get() == this;
}

void Player::SetClock(const platform::Clock* clock) {
    ClockSlot() = clock;
}

void Player::SetQuestManager(std::function<IQuestProgress&()> questManager) {
    QuestManager() = std::move(questManager);
}

template <typename T>
T Player::Read(std::string_view path, T defaultValue) const {
    try {
        if constexpr (std::is_same_v<T, bool>) {
            return _dataRoot.GetBoolean(path, defaultValue);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return _dataRoot.GetInt32(path, defaultValue);
        } else {
            static_assert(std::is_same_v<T, std::int64_t>);
            return _dataRoot.GetInt64(path, defaultValue);
        }
    } catch (const platform::InvalidCastError& error) {
        platform::Log::Warning("Profile key '" + std::string(path) +
                               "' is unreadable, its default is used: " + error.what());
        return defaultValue;
    }
}

template <typename T>
void Player::Store(std::string_view path, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        _dataRoot.SetBoolean(path, value, true);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        _dataRoot.SetInt32(path, value, true);
    } else {
        _dataRoot.SetInt64(path, value, true);
    }
}

template <typename T>
T Player::Get(const ProfileKey<T>& key) const {
    if (!key.Cached) {
        return Read(key.Path, key.Default);
    }
    const auto cached = _caches.find(key.Path);
    if (cached != _caches.end()) {
        return static_cast<T>(cached->second);
    }
    const T value = Read(key.Path, key.Default);
    _caches.emplace(key.Path, static_cast<std::int64_t>(value));
    return value;
}

template <typename T>
void Player::AdvanceAchievements(const ProfileKey<T>& key, T value) const {
    if (key.Advance == AchievementAdvance::None) {
        return;
    }
    const int by =
        key.Advance == AchievementAdvance::ByOne
            ? 1
            : SaturateToInt32(static_cast<std::int64_t>(value) - static_cast<std::int64_t>(Get(key)));
    for (const std::string_view achievement : key.Achievements) {
        if (!achievement.empty()) {
            AchievementProgress::IncreaseBy(achievement, by);
        }
    }
}

template <typename T>
void Player::Set(const ProfileKey<T>& key, T value) {
    switch (key.Setter) {
        case ProfileSetter::Plain:
            AdvanceAchievements(key, value);
            dirty = true;
            break;
        case ProfileSetter::Compare:
            if (value != Get(key)) {
                dirty = true;
            }
            if (!dirty) {
                return;
            }
            break;
        case ProfileSetter::StoreOnly:
            break;
    }
    Store(key.Path, value);
    if (key.Cached) {
        _caches[key.Path] = static_cast<std::int64_t>(value);
    }
}

template bool Player::Get(const ProfileKey<bool>&) const;
template std::int32_t Player::Get(const ProfileKey<std::int32_t>&) const;
template std::int64_t Player::Get(const ProfileKey<std::int64_t>&) const;
template void Player::Set(const ProfileKey<bool>&, bool);
template void Player::Set(const ProfileKey<std::int32_t>&, std::int32_t);
template void Player::Set(const ProfileKey<std::int64_t>&, std::int64_t);

int Player::StarCoins() const {
    if (_starCoins == -1) {
        _starCoins = Read(PlayerKeys::StarCoins, GameConst::STARTING_COINS());
    }
    return _starCoins;
}

void Player::SetStarCoins(int value) {
    // An unread cache (-1) differs from every count, -1 included.
    const bool differs = _starCoins == -1 || value != _starCoins;
    const bool wasChanged = dirty;
    if (differs) {
        dirty = true;
    } else if (!wasChanged) {
        return;
    }
    // Listeners still read the old count.
    Events::Instance().Raise(CoinsChangedEvent(value));
    _starCoins = value;
    Store(PlayerKeys::StarCoins, value);
}

int Player::Consul() const {
    if (_consul == -1) {
        _consul = Read(PlayerKeys::Consul, 1);
    }
    const int lent = AudienceTutorialStep() == 1 ? 1 : 0;
    return SaturateToInt32(static_cast<std::int64_t>(_consul) + lent);
}

void Player::SetConsul(int value) {
    const bool differs = _consul == -1 || value != _consul;
    const bool wasChanged = dirty;
    if (differs) {
        dirty = true;
    }
    if (differs || wasChanged) {
        Events::Instance().Raise(ConsulChangedEvent(value));
        _consul = value;
        Store(PlayerKeys::Consul, value);
    } else if (AudienceTutorialStep() == 1) {
        // The lent consul was spent: the counters refresh, the stored count stays.
        Events::Instance().Raise(ConsulChangedEvent(value));
    }
}

std::int64_t Player::FirstStartTimeStamp() {
    std::int64_t stamp = Get(PlayerKeys::FirstStartTimeStamp);
    if (stamp == 0) {
        stamp = CurrentClock().UtcNowTicks();
        Set(PlayerKeys::FirstStartTimeStamp, stamp);
    }
    return stamp;
}

platform::DateTime Player::BrokerLastUse() {
    const std::int64_t stored = Get(PlayerKeys::BrokerLastUse);
    if (stored >= 0 && stored <= platform::Ticks::MaxValue) {
        return platform::DateTime(stored, platform::DateTimeKind::Utc);
    }
    if (stored != PlayerKeys::BrokerLastUse.Default) {
        platform::Log::Warning("Profile key '" + std::string(PlayerKeys::BrokerLastUse.Path) + "' holds " +
                               std::to_string(stored) + ", which is no time; the current time is used");
    }
    const platform::DateTime now = platform::DateTime::UtcNow(CurrentClock());
    SetBrokerLastUse(now);
    return now;
}

int Player::GetAudienceCount(std::string_view key) const {
    return Read(AudienceKey(key), 0);
}

void Player::SetAudienceCount(std::string_view key, int value) {
    const std::int64_t change = static_cast<std::int64_t>(value) - GetAudienceCount(key);
    SetAllAudienceCount(SaturateToInt32(AllAudienceCount() + change));
    Store(AudienceKey(key), value);
    dirty = true;
}

int Player::LoadCardLevel(const CardData& card) const {
    return Read(CardKey(card, "Lvl"), card.IsToken || card.AvailableOnStart ? 1 : 0);
}

void Player::SaveCardLevel(const CardData& card, int val) {
    Store(CardKey(card, "Lvl"), val);
}

int Player::LoadCardCollected(const CardData& card) const {
    return Read(CardKey(card, "Count"), 0);
}

void Player::SaveCardCollected(const CardData& card, int val) {
    Store(CardKey(card, "Count"), val);
}

bool Player::IsScenarioCompleted(int scenarioId) const {
    return Read(ScenarioKey(scenarioId), false);
}

void Player::SaveScenarioCompleded(int scenarioId, bool isCompleted) {
    Store(ScenarioKey(scenarioId), isCompleted);
}

void Player::SetHomeInvasionTutorialEnabled(bool value) {
    if (value != HomeInvasionTutorialEnabled()) {
        SetHomeInvasionTutorialStep(value ? 0 : -1);
    }
}

void Player::SetWarTutorialEnabled(bool value) {
    if (value != WarTutorialEnabled()) {
        SetWarTutorialStep(value ? 0 : kWarTutorialDone);
    }
}

void Player::SkipTutorial() {
    SetHomeInvasionTutorialEnabled(false);
    SetMapTutorialEnabled(false);
    SetRegionWarningTutorialEnabled(false);
    SetAudienceTutorialStep(10);
    for (const auto& flag : PlayerKeys::SkippedTutorialFlags) {
        Set(flag, false);
    }
    SetWarTutorialEnabled(false);
    SetAutobattleTutorialEnabled(false);
    SetUnclesMoneyUsed(true);
}

void Player::ResetTutorial() {
    SetWarTutorialEnabled(true);
    SetHomeInvasionTutorialEnabled(true);
    SetMapTutorialEnabled(true);
    SetRegionWarningTutorialEnabled(true);
    SetAudienceTutorialStep(0);
    for (const auto& flag : PlayerKeys::SkippedTutorialFlags) {
        Set(flag, true);
    }
    SetAutobattleTutorialEnabled(true);
    SetUnclesMoneyUsed(false);
}

void Player::ResetHints() {
    SetBattleHints(true);
    SetArmyHints(true);
    SetManageHints(true);
}

void Player::DropCaches() {
    _starCoins = -1;
    _consul = -1;
    _caches.clear();
}

void Player::LoadFromFile() {
    if (!IsRealPlayer()) {
        return;
    }
    const std::string name(FILE_NAME);
    bool mainFailed = false;
    bool oldFailed = false;
    bool readFailed = false;
    const auto failed = [this, &readFailed](bool& attemptFailed) {
        return [this, &readFailed, attempt = &attemptFailed](const std::exception& error) {
            *attempt = true;
            readFailed = readFailed || StorageOld::IsReadError(error);
            _dataRoot.Clear();
        };
    };
    ProfileFile file(_dataRoot);
    StorageOld::Load(file, name, failed(mainFailed), failed(oldFailed));
    _savingHeldBack = readFailed;
    if (readFailed) {
        // A file that could not be read is not known to be damaged: moving it aside or
        // saving over it could lose the player's profile for good.
        platform::Log::Error(
            "The profile files could not be read; they stay as they are and the profile "
            "is not saved until the next start");
    } else {
        // A damaged file is moved out of the way, so the next save neither overwrites it
        // nor pushes the sound old copy out. When the main file is missing the first
        // attempt read the old copy, and setting aside the main file then does nothing.
        if (mainFailed) {
            StorageOld::SetAside(name, StorageOld::Postfix::None);
        }
        if (oldFailed) {
            StorageOld::SetAside(name, StorageOld::Postfix::Old);
        }
    }
    _isLoaded = true;
    dirty = false;
    DropCaches();
}

bool Player::SaveToFile(bool force) {
    if (!IsRealPlayer() || !_isLoaded || _savingHeldBack || (!dirty && !force)) {
        return false;
    }
    if (const auto& questManager = QuestManager()) {
        questManager().SaveProgress();
    }
    ProfileFile file(_dataRoot);
    if (!StorageOld::Save(file, std::string(FILE_NAME))) {
        return false;
    }
    dirty = false;
    return true;
}

}  // namespace Alpha
