/*
 * Turns the session's saved values into one checked SavedHall, or into nothing if a required value
 * is missing, malformed or out of range. The mode is settled by the flags in turn, ended,
 * management, then battle, with army building as what remains, and each mode asks just for the
 * keys HallSaver::Save writes for it. The session is not changed, so a caller can reject the save
 * before building anything.
 */
#include "battle/hall/SavedHall.hpp"

#include "battle/rules/saved_values.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/World.hpp"
#include "platform/io/Log.hpp"

#include <string>

namespace Alpha {
namespace {

// Each read logs the key that failed and returns false, which lets callers chain reads with || and
// stop at the first bad one. It holds references, so the session and the world must outlive it.
class Reader {
public:
    Reader(const GameSession& session, const World& world) : _session(session), _world(world) {}

    bool Bool(const char* key, bool& out) {
        const auto value = ReadSavedBool(_session, key);
        return Keep(value, out, key);
    }
    bool Int(const char* key, int& out) {
        const auto value = ReadSavedInt(_session, key);
        return Keep(value, out, key);
    }
    bool RegionIndex(const char* key, int& out) {
        if (!Int(key, out)) {
            return false;
        }
        // With 12 regions, 0 to 11 pass. On failure the bad number is already in out, so the
        // caller has to discard the result. This check is what lets HallSaver index World.Regions
        // directly.
        if (out < 0 || out >= static_cast<int>(_world.Regions.size())) {
            platform::Log::Error(std::string("Saved battle: no region ") + std::to_string(out) + " for " + key);
            return false;
        }
        return true;
    }

private:
    // A missing value leaves out untouched.
    template <class T, class V>
    static bool Keep(const std::optional<V>& value, T& out, const char* key) {
        if (!value) {
            platform::Log::Error(std::string("Saved battle: missing or malformed ") + key);
            return false;
        }
        out = static_cast<T>(*value);
        return true;
    }

    const GameSession& _session;
    const World& _world;
};

}  // namespace

std::optional<SavedHall> SavedHall::Read(const GameSession& session, const World& world) {
    Reader read(session, world);
    SavedHall saved;
    bool ended = false;
    if (!read.Bool("BattleEnded", ended)) {
        return std::nullopt;
    }
    if (ended) {
        saved.Form = Mode::Finished;
        // Saves older than the defence flag read as the conquest they were shown as.
        saved.ForcedInvasion = ReadSavedBool(session, "ForcedInvasion").value_or(false);
        // Read past the Reader, so an absent flag means false and neither logs an error nor
        // rejects the save.
        saved.EffectsApplied = ReadSavedBool(session, "EffectsApplied").value_or(false);
        if (!read.RegionIndex("Region", saved.Region) || !read.Bool("BattleResult", saved.BattleResult)) {
            return std::nullopt;
        }
        return saved;
    }
    bool manage = false;
    if (!read.Bool("IsManage", manage)) {
        return std::nullopt;
    }
    if (manage) {
        saved.Form = Mode::Management;
        if (!read.Int("Faction", saved.Faction) || !read.Int("Card", saved.Card)) {
            return std::nullopt;
        }
        return saved;
    }
    bool battle = false;
    if (!read.RegionIndex("Region", saved.Region) || !read.RegionIndex("EnemyRegion", saved.EnemyRegion) ||
        !read.Bool("IsBattle", battle) || !read.Bool("ForcedInvasion", saved.ForcedInvasion)) {
        return std::nullopt;
    }
    // The model's own values are not checked here; HallSaver::Restore reads them and drops the
    // battle if that fails.
    if (battle) {
        saved.Form = Mode::Battle;
        if (!read.Bool("IsRaining", saved.IsRaining)) {
            return std::nullopt;
        }
        return saved;
    }
    saved.Form = Mode::Building;
    if (!read.Int("Faction", saved.Faction) || !read.Int("Card", saved.Card) || !read.Bool("IsRest", saved.IsRest)) {
        return std::nullopt;
    }
    // The count is saved only after the rest panel has gone, so it is not demanded while IsRest is
    // set.
    if (!saved.IsRest && !read.Int("CardsTook", saved.CardsTook)) {
        return std::nullopt;
    }
    return saved;
}

}  // namespace Alpha
