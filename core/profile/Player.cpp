/*
 * Holds the profile as a key tree behind typed accessors and moves it to and from its file. Coins
 * and consul hints also pass through a cache, and their setters raise an event before storing.
 * LoadFromFile has to run before SaveToFile can write, and both work only on the one shared
 * instance. That instance, the clock and the quest manager source live in function-local statics,
 * so they are common to all Player objects.
 */
#include "core/profile/Player.hpp"

#include "core/GameConst.hpp"
#include "core/cards/CardData.hpp"
#include "core/events/CoinsChangedEvent.hpp"
#include "core/events/ConsulChangedEvent.hpp"
#include "core/events/Events.hpp"
#include "core/profile/IQuestProgress.hpp"
#include "core/profile/key_achievements.hpp"
#include "core/saturate.hpp"
#include "platform/io/Clock.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/SystemClock.hpp"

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
    // The installed clock is not owned and must stay alive until it is replaced; nullptr brings
    // back the system clock.
    const platform::Clock* clock = ClockSlot();
    return clock != nullptr ? *clock : system;
}

std::function<IQuestProgress&()>& QuestManager() {
    static std::function<IQuestProgress&()> questManager;
    return questManager;
}

// Card type 7 with the field "Lvl" gives "Cards.7.Lvl", so renumbering the card types would detach
// saved levels and counts from their cards.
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

// Destroys the previous instance, so references from RealPlayer() dangle; after a nullptr the next
// RealPlayer() creates a new one.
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
void Player::Set(const ProfileKey<T>& key, T value) {
    switch (key.Setter) {
        case ProfileSetter::Plain:
            // Runs before the store below, while `_keys` still holds the old value.
            AdvanceKeyAchievements(_keys, key, value);
            dirty = true;
            break;
        case ProfileSetter::Compare:
            if (value != Get(key)) {
                dirty = true;
            }
            // An equal value is skipped only on an unchanged profile; with changes pending it is
            // stored again.
            if (!dirty) {
                return;
            }
            break;
        // Leaves `dirty` alone: the value reaches the file only with a save that another change or
        // `force` lets through.
        case ProfileSetter::StoreOnly:
            break;
    }
    _keys.Store(key, value);
}

// The template body is visible only in this source file, so a key of a further type needs its own
// instantiation here to link.
template void Player::Set(const ProfileKey<bool>&, bool);
template void Player::Set(const ProfileKey<std::int32_t>&, std::int32_t);
template void Player::Set(const ProfileKey<std::int64_t>&, std::int64_t);

int Player::StarCoins() const {
    // -1 marks an unread cache, so a stored count of -1 is read again on each call.
    if (_starCoins == -1) {
        _starCoins = _keys.Read(PlayerKeys::StarCoins, GameConst::STARTING_COINS());
    }
    return _starCoins;
}

void Player::SetStarCoins(int value) {
    // An unread cache (-1) differs from every count, -1 included.
    const bool differs = _starCoins == -1 || value != _starCoins;
    // With other changes pending, an equal count is still announced and stored; only an equal
    // count on an unchanged profile returns early.
    const bool wasChanged = dirty;
    if (differs) {
        dirty = true;
    } else if (!wasChanged) {
        return;
    }
    // Listeners still read the old count.
    Events::Instance().Raise(CoinsChangedEvent(value));
    _starCoins = value;
    _keys.Store(PlayerKeys::StarCoins, value);
}

int Player::Consul() const {
    if (_consul == -1) {
        _consul = _keys.Read(PlayerKeys::Consul, 1);
    }
    // Step 1 of the audience tutorial lends one hint that is never stored: a stored 1 reads as 2.
    // The sum is made in 64 bits so that it cannot overflow.
    const int lent = AudienceTutorialStep() == 1 ? 1 : 0;
    return SaturateToInt32(static_cast<std::int64_t>(_consul) + lent);
}

// Spending the lent hint arrives here as an equal value: stored 1 reads as 2, and a caller setting
// 2 - 1 = 1 matches the cache, so the stored hint survives.
void Player::SetConsul(int value) {
    const bool differs = _consul == -1 || value != _consul;
    const bool wasChanged = dirty;
    if (differs) {
        dirty = true;
    }
    if (differs || wasChanged) {
        Events::Instance().Raise(ConsulChangedEvent(value));
        _consul = value;
        _keys.Store(PlayerKeys::Consul, value);
    } else if (AudienceTutorialStep() == 1) {
        // The lent consul was spent: the counters refresh, the stored count stays.
        Events::Instance().Raise(ConsulChangedEvent(value));
    }
}

std::int64_t Player::FirstStartTimeStamp() {
    std::int64_t stamp = Get(PlayerKeys::FirstStartTimeStamp);
    // 0 means no stamp yet: the first call takes the current time and stores it, and later calls
    // return that stamp.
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
    // The key's default is replaced without a warning; another value outside the tick range is
    // logged first. Either way the current time is stored, so this getter can change the profile.
    if (stored != PlayerKeys::BrokerLastUse.Default) {
        platform::Log::Warning("Profile key '" + std::string(PlayerKeys::BrokerLastUse.Path) + "' holds " +
                               std::to_string(stored) + ", which is no time; the current time is used");
    }
    const platform::DateTime now = platform::DateTime::UtcNow(CurrentClock());
    SetBrokerLastUse(now);
    return now;
}

int Player::GetAudienceCount(std::string_view key) const {
    return _keys.Read(AudienceKey(key), 0);
}

void Player::SetAudienceCount(std::string_view key, int value) {
    // The total moves by the difference, so the old count must be read before the store: going
    // from 3 to 5 turns a total of 10 into 12.
    const std::int64_t change = static_cast<std::int64_t>(value) - GetAudienceCount(key);
    SetAllAudienceCount(SaturateToInt32(AllAudienceCount() + change));
    _keys.Store(AudienceKey(key), value);
    // Storing directly bypasses Set, so the flag is raised by hand.
    dirty = true;
}

int Player::LoadCardLevel(const CardData& card) const {
    // Without a stored level, tokens and cards available on start count as level 1 and other cards
    // as 0.
    return _keys.Read(CardKey(card, "Lvl"), card.IsToken || card.AvailableOnStart ? 1 : 0);
}

void Player::SaveCardLevel(const CardData& card, int val) {
    _keys.Store(CardKey(card, "Lvl"), val);
}

int Player::LoadCardCollected(const CardData& card) const {
    return _keys.Read(CardKey(card, "Count"), 0);
}

void Player::SaveCardCollected(const CardData& card, int val) {
    _keys.Store(CardKey(card, "Count"), val);
}

bool Player::IsScenarioCompleted(int scenarioId) const {
    return _keys.Read(ScenarioKey(scenarioId), false);
}

void Player::SaveScenarioCompleded(int scenarioId, bool isCompleted) {
    _keys.Store(ScenarioKey(scenarioId), isCompleted);
}

void Player::SetHomeInvasionTutorialEnabled(bool value) {
    // Enabling a tutorial that is already enabled keeps its current step instead of going back to
    // 0.
    if (value != HomeInvasionTutorialEnabled()) {
        SetHomeInvasionTutorialStep(value ? 0 : -1);
    }
}

void Player::SetWarTutorialEnabled(bool value) {
    if (value != WarTutorialEnabled()) {
        SetWarTutorialStep(value ? 0 : kWarTutorialDone);
    }
}

// Sets the same values as ResetTutorial, the other way round; a tutorial added to one belongs in
// the other as well.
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
    _keys.DropCaches();
}

void Player::LoadFromFile() {
    if (!IsRealPlayer()) {
        return;
    }
    // A failed load blocks saving, even a forced one, until a later load succeeds, so the file is
    // not overwritten with this state.
    _savingHeldBack = !PlayerFile(_keys.Tree()).Load();
    _isLoaded = true;
    dirty = false;
    // Comes after the load, since counts cached earlier would otherwise hide those just read.
    DropCaches();
}

bool Player::SaveToFile(bool force) {
    // `force` overrides only the missing changes, not the other three conditions.
    if (!IsRealPlayer() || !_isLoaded || _savingHeldBack || (!dirty && !force)) {
        return false;
    }
    if (const auto& questManager = QuestManager()) {
        questManager().SaveProgress();
    }
    // The quests are already written by now. On failure `dirty` stays as it was, so pending
    // changes are tried again at the next save.
    if (!PlayerFile(_keys.Tree()).Save()) {
        return false;
    }
    dirty = false;
    return true;
}

}  // namespace Alpha
