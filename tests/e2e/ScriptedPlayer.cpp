/*
 * Plays the game without a screen, making the choices a person would make on the map, the
 * management screen and in the audience. PlayTurn runs one turn in a fixed order: missile fights,
 * a possible attack, popular passions, purchases, one audience, then the end of the turn. The
 * steps change the current GameSession and the real Player directly, hand rule checks to _rules,
 * and call Settle to answer the dialogs that wait in _fake. CheckWorldInvariants stands apart and
 * lists what is inconsistent in a session between turns.
 */
#include "tests/e2e/ScriptedPlayer.hpp"

#include "core/GameConst.hpp"
#include "core/petitions/DataBase.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/passion_answer.hpp"
#include "core/world/reputation_pattern.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>

namespace Alpha::Testing {

namespace {

// Rolled only on turns when an attack is otherwise possible, so attacks are rarer than one turn in
// ten.
constexpr double kAttackChance = 0.1;
constexpr double kAttackWinChance = 0.5;
constexpr int kAttackReserve = 1'500'000;
constexpr int kAttackReservePerRegion = 300'000;
// The capital's army is the strongest: it falls only now and then.
constexpr double kDefenceWinChance = 0.8;
// A draw from this value upwards loses the capital; other regions fall from 0.8 upwards.
constexpr double kCapitalDefenceWinChance = 0.97;
constexpr double kPassionAcceptChance = 0.7;
// This and kBuildReserve are what must be left over after the price is paid.
constexpr int kOilReserve = 800'000;
constexpr int kBuildReserve = 2'500'000;
// This and kSecurityReserve are compared with the money held before the price is paid, so the
// treasury may end up below them.
constexpr int kMayorReserve = 3'000'000;
constexpr int kSecurityReserve = 2'000'000;
// Also sets the longest jail term that CheckWorldInvariants accepts, so the two move together.
constexpr int kMaxBuildingLevel = 10;
constexpr int kShortOfMoney = 1'500'000;
// The loyalty the player steers towards: high enough for income, short of the overflow.
constexpr int kTargetReputation = 14;

// The pointers lead into World().Regions and hold only while that vector is not resized. The list
// is a snapshot: a region that changes hands later stays in it or stays out.
std::vector<Region*> OwnedRegions(GameSession& session) {
    std::vector<Region*> owned;
    for (Region& region : session.World().Regions) {
        if (region.State == Region::States::Owned) {
            owned.push_back(&region);
        }
    }
    return owned;
}

// Compares by object and not by id, so the faction must be the very one that the region holds.
bool InAudienceHistory(const Region& region, const Faction& faction) {
    return std::any_of(
        region.LastAudienceFactions.begin(), region.LastAudienceFactions.end(),
        [&faction](const std::shared_ptr<Faction>& listed) { return listed.get() == &faction; });
}

// How much an answer moves the region towards the loyalty the player wants, in reputation
// points, less its cost at one point per 50,000 while money is short, per 150,000 after. A
// faction at war counts three times, its aim being 10, where the war is won.
int Score(const Region& region, const Answer& answer, int money) {
    // Integer division drops fractions: a cost of 100,000 takes 2 points while money is short and
    // none afterwards. A negative cost adds points.
    int score = -answer.Cost / (money < kShortOfMoney ? 50'000 : 150'000);
    for (std::size_t i = 0; i < region.Factions.size(); ++i) {
        const Faction& faction = *region.Factions[i];
        const bool atWar = faction.IsAtWar();
        const int target = atWar ? GameConst::REPUTATION_MAX_LEVEL : kTargetReputation;
        const int now = faction.Reputation();
        const int after = std::clamp(now + answer.Reputation[i], 0, atWar ? 10 : 20);
        // Positive when the answer brings the faction closer to its target. At peace, going from 5
        // to 9 gives 9 - 5 = 4, while going from 16 to 19 gives 2 - 5 = -3. At war, 8 plus 5 is
        // clamped to 10 and gives 3 * (2 - 0) = 6.
        score += (atWar ? 3 : 1) * (std::abs(now - target) - std::abs(after - target));
    }
    return score;
}

}  // namespace

// The player's choices draw from this generator alone, so the seed fixes them for a given course
// of the game. Adding, dropping or reordering a draw shifts the later choices and with them the
// pinned campaigns.
ScriptedPlayer::ScriptedPlayer(std::uint64_t seed) : _decisions(seed) {}

// Looked up on each call rather than kept, so the player follows whichever session is current. One
// must be installed before a turn is played.
GameSession& ScriptedPlayer::Session() {
    return *GameSession::Current();
}

bool ScriptedPlayer::WorldDominated() const {
    return Session().WorldInvaded;
}

// Missile fights and the attack can each end the game while their dialogs are settled, hence the
// checks after them: a finished game must not be played on. The region of the audience, or -1
// without one, is passed on to EndTurn, whose dialogs the last Settle answers.
void ScriptedPlayer::PlayTurn() {
    FightHitMissiles();
    if (GameEnded()) {
        return;
    }
    MaybeAttack();
    if (GameEnded()) {
        return;
    }
    AnswerPassions();
    Manage();
    const int audienceRegion = HoldAudience();
    _rules.EndTurn(audienceRegion);
    Settle();
}

// The map makes the player defend every region a missile hit; afterwards the gameplay
// scene comes back and checks the turn conditions.
void ScriptedPlayer::FightHitMissiles() {
    GameSession& session = Session();
    if (session.HitMissiles.empty()) {
        return;
    }
    while (!session.HitMissiles.empty()) {
        // Copied, because the erase on the next line would leave a reference pointing at another
        // missile or at nothing.
        const Missile hit = session.HitMissiles.front();
        session.HitMissiles.erase(session.HitMissiles.begin());
        Region& target = session.World().Regions.at(static_cast<std::size_t>(hit.Target));
        const bool isCapital = target.Id == session.World().Home().Id;
        // The draw is made only for a target that is still owned. A missile on any other region is
        // dropped without using up a random number.
        if (target.State == Region::States::Owned &&
            _decisions.NextDouble() >= (isCapital ? kCapitalDefenceWinChance : kDefenceWinChance)) {
            target.Lost();
            // Overwritten by each loss, so after several in one turn the last region lost remains.
            session.MapRegionLost = target.Id;
            ++RegionsLost;
        }
    }
    // Runs once after the whole list is fought out, not after each missile, so the conditions are
    // judged on the final map.
    _rules.CheckTurnConditions();
    Settle();
}

void ScriptedPlayer::MaybeAttack() {
    GameSession& session = Session();
    std::vector<Region*> available;
    for (Region& region : session.World().Regions) {
        if (region.State == Region::States::Available) {
            available.push_back(&region);
        }
    }
    // Every region taken costs its upkeep until its factions are won over.
    const std::int64_t warChest =
        kAttackReserve + std::int64_t{kAttackReservePerRegion} * session.World().GetOwnedRegionsCount();
    // The draw stands last so that it is made only when an attack is possible. With three owned
    // regions the war chest is 1,500,000 + 3 * 300,000 = 2,400,000, and holding exactly that much
    // is enough.
    if (session.ArmyRest > 0 || available.empty() || session.Money() < warChest ||
        _decisions.NextDouble() >= kAttackChance) {
        return;
    }
    Region& target =
        *available[static_cast<std::size_t>(_decisions.Next(static_cast<int>(available.size())))];
    // The battle is counted and the army sent to rest before the outcome is drawn, so a defeat
    // costs the rest time too.
    ++session.BattlesCount;
    session.ArmyRest = GameConst::ARMY_REST_TIME;
    if (_decisions.NextDouble() < kAttackWinChance) {
        target.Invade();
        session.MapRegionInvaded = target.Id;
        ++Invasions;
        _rules.CheckTurnConditions();
        Settle();
    }
}

// As the map does once the player answered a popular passion.
void ScriptedPlayer::AnswerPassions() {
    Player& profile = Player::RealPlayer();
    for (Region* region : OwnedRegions(Session())) {
        // The factions are collected first because RemoveEvent below changes region->Events, which
        // must not happen while that list is being walked.
        std::vector<int> passionate;
        for (const RegionEvent& event : region->Events) {
            if (event.Type == RegionEvent::Types::PopularPassion) {
                passionate.push_back(event.Faction);
            }
        }
        for (const int factionId : passionate) {
            const bool accept = _decisions.NextDouble() < kPassionAcceptChance;
            // A local copy, so whatever ApplyReputationPattern does to the pattern it is given
            // cannot reach the stored answer.
            std::array<std::int32_t, 6> pattern = Help::GetPassionAnswer(accept).Reputation;
            Help::ApplyReputationPattern(*region, pattern, false);
            if (accept) {
                profile.SetPopularPassionsAccepted(profile.PopularPassionsAccepted() + 1);
            } else {
                profile.SetPopularPassionsDeclined(profile.PopularPassionsDeclined() + 1);
            }
            // A faction's id is its place in Factions, a rule that CheckWorldInvariants also
            // checks. The faction's counter and the region's event are both cleared before the
            // region's events are updated.
            region->Factions.at(static_cast<std::size_t>(factionId))->PopularPassion = 0;
            region->RemoveEvent(RegionEvent::Types::PopularPassion, factionId);
            _rules.UpdateFactionsEvents(*region);
            Settle();
        }
    }
}

// The region-management screen: the oil derrick first, then one step of the cheapest other
// building, a mayor and the capital's security, each when the treasury can spare it.
void ScriptedPlayer::Manage() {
    // Money is spent region by region in the order of World().Regions, so earlier regions have the
    // first claim on it, and security is considered only after all of them.
    GameSession& session = Session();
    Player& profile = Player::RealPlayer();
    const auto buy = [&session](Building& building, int reserve) {
        // Read before the level rises, so the price is that of the step being bought; the first
        // level has its own fixed price.
        const int cost = building.Level() == 0 ? GameConst::BUILDING_MONEY_COST : building.UpgradeMoneyCost();
        // The rest must exceed the reserve: 1,000,000 less a cost of 200,000 leaves exactly
        // 800,000, which does not buy a derrick step.
        if (building.Level() < kMaxBuildingLevel && session.Money() - cost > reserve) {
            building.SetLevel(building.Level() + 1);
            session.SetMoney(session.Money() - cost);
        }
    };
    for (Region* region : OwnedRegions(session)) {
        buy(*region->OilDerrick, kOilReserve);
        std::shared_ptr<Building> cheapest;
        const std::array<std::shared_ptr<Building>, 3> others{region->Jail, region->Bank,
                                                              region->AgitpropTower};
        for (const std::shared_ptr<Building>& building : others) {
            // The lowest level counts as the cheapest, and a tie goes to the earlier in the list:
            // with levels 2, 1 and 1 for jail, bank and tower, the bank is built.
            if (!cheapest || building->Level() < cheapest->Level()) {
                cheapest = building;
            }
        }
        buy(*cheapest, kBuildReserve);
        if (region->MayorLeft <= 0 && session.Money() > kMayorReserve) {
            region->MayorLeft = GameConst::MAYOR_LENGTH;
            profile.SetMayorsHired(profile.MayorsHired() + 1);
            session.SetMoney(session.Money() - GameConst::MAYOR_MONEY_COST());
        }
    }
    if (!session.SecurityBought && session.Money() > kSecurityReserve) {
        session.SecurityBought = true;
        session.SetMoney(session.Money() - GameConst::SECURITY_MONEY_COST);
    }
}

// An audience in the least loyal owned region with its least loyal faction that may come:
// a faction at 3 or less goes to jail when a cell is free, any other brings a petition whose
// better answer is taken as the petition screen books it.
int ScriptedPlayer::HoldAudience() {
    // Returns the id of the region visited, even if no faction could come or no petition was
    // found, and -1 only when nothing is owned.
    GameSession& session = Session();
    std::vector<Region*> owned = OwnedRegions(session);
    if (owned.empty()) {
        return -1;
    }
    Region& region = **std::min_element(owned.begin(), owned.end(), [](const Region* a, const Region* b) {
        return a->TotalReputation() < b->TotalReputation();
    });
    std::shared_ptr<Faction> chosen;
    for (const std::shared_ptr<Faction>& faction : region.Factions) {
        // A faction in the audience history or in jail is passed over. Of equally loyal ones the
        // first in the list is chosen.
        if (!InAudienceHistory(region, *faction) && faction->Jailed <= 0 &&
            (!chosen || faction->Reputation() < chosen->Reputation())) {
            chosen = faction;
        }
    }
    if (!chosen) {
        return region.Id;
    }
    session.ActiveRegion = &region;
    // JailFaction is tried only for a faction at or below the warning level. When it refuses, the
    // same faction goes on to a normal audience.
    if (chosen->Reputation() <= GameConst::REPUTATION_WARNING_LEVEL && region.Jail->JailFaction(*chosen)) {
        region.RemoveFromHistoryLastAudienceFactions(*chosen);
        ++Jailings;
        return region.Id;
    }
    region.NextAudience(chosen);
    const Question* petition = DrawPetition(*chosen);
    if (petition == nullptr) {
        return region.Id;
    }
    // A plot's yes jails the plotter, which only a free cell allows, and those went to the
    // jail above: what is left is the bribe.
    const bool yes =
        petition->Type == Question::Types::Audience && Score(region, petition->Positive, session.Money()) >=
                                                           Score(region, petition->Negative, session.Money());
    // Qualified because inside this class the plain name Answer means the member function that
    // answers dialogs. On equal scores an ordinary petition gets the positive answer, and a plot
    // always the negative one.
    const Alpha::Answer& answer = yes ? petition->Positive : petition->Negative;
    std::array<std::int32_t, 6> pattern = answer.Reputation;
    Help::ApplyReputationPattern(region, pattern, false);
    // The cost is not taken from the treasury here but left on the region as its additional
    // outcome.
    region.AdditionalOutcome = answer.Cost;
    session.RemovedQuestions.push_back(petition->Id);
    ++Petitions;
    return region.Id;
}

// Returns a pointer into the catalogue, or null when no question fits the faction. The draw picks
// by position among the matches, so a change in the order of the catalogue can change a seeded
// game.
const Question* ScriptedPlayer::DrawPetition(const Faction& faction) {
    const bool plotting = faction.ActiveTrouble && faction.ActiveTrouble->Type == FactionTrouble::Types::Plot;
    std::vector<const Question*> matching;
    for (const Question& question : DataBase::Instance().Questions) {
        if (question.FactionId == faction.Id &&
            question.Type == (plotting ? Question::Types::Plot : Question::Types::Audience)) {
            matching.push_back(&question);
        }
    }
    // Tested before the draw, which needs at least one candidate.
    if (matching.empty()) {
        return nullptr;
    }
    return matching[static_cast<std::size_t>(_decisions.Next(static_cast<int>(matching.size())))];
}

// The queue is looked at afresh on each pass, so dialogs that are queued while another closes are
// answered as well. The loop relies on Close taking the front dialog off the queue.
void ScriptedPlayer::Settle() {
    while (!_fake.Queue.empty()) {
        _fake.Close(Answer(_fake.Queue.front()));
    }
}

// Rewards and notices are taken; a rescue is bought when the stars suffice, as the dialogs
// would charge them.
DialogResult ScriptedPlayer::Answer(const QueuedDialog& dialog) {
    // Deciding and paying are one step: a positive result means that the stars are already gone,
    // so this must be called once per dialog.
    if (dialog.Kind == "NoMoney") {
        return PayStars(dialog.Value * GameConst::MONEY_PACK_STARS_COST) ? DialogResult::Positive
                                                                         : DialogResult::Negative;
    }
    if (dialog.Kind == "AssasinationFatal") {
        return PayStars(GameConst::SECURITY_STARS_COST) ? DialogResult::Positive : DialogResult::Negative;
    }
    return DialogResult::Positive;
}

bool ScriptedPlayer::PayStars(int stars) {
    Player& profile = Player::RealPlayer();
    // Takes the full price or nothing; a balance equal to the price is enough.
    if (profile.StarCoins() < stars) {
        return false;
    }
    profile.SetStarCoins(profile.StarCoins() - stars);
    return true;
}

// Gathers every breach it meets instead of stopping at the first, and an empty result means that
// none was found. Entries read like 'region 3: event listed twice'.
std::vector<std::string> CheckWorldInvariants(GameSession& session) {
    std::vector<std::string> broken;
    const auto fail = [&broken](const Region& region, const std::string& what) {
        broken.push_back("region " + std::to_string(region.Id) + ": " + what);
    };
    const World& world = session.World();
    const int turn = session.Turns();
    for (std::size_t index = 0; index < world.Regions.size(); ++index) {
        const Region& region = world.Regions[index];
        if (region.Id != static_cast<int>(index)) {
            fail(region, "id differs from its index");
        }
        bool ownedNeighbour = false;
        for (const int neighbour : region.Neighbours) {
            // The |= does not stop at the first owned neighbour, so at() looks up each index and
            // throws if one lies outside the world.
            ownedNeighbour |=
                world.Regions.at(static_cast<std::size_t>(neighbour)).State == Region::States::Owned;
        }
        if (region.State == Region::States::Available && !ownedNeighbour) {
            fail(region, "available without an owned neighbour");
        }
        if (region.State == Region::States::Unavailable && ownedNeighbour) {
            fail(region, "unavailable next to an owned region");
        }
        if (region.Missile) {
            if (region.Missile->Origin != region.Id) {
                fail(region, "holds a missile launched elsewhere");
            }
            if (region.Missile->Target < 0 ||
                region.Missile->Target >= static_cast<int>(world.Regions.size())) {
                fail(region, "missile aimed outside the world");
            }
            // The hit turn must still lie ahead: in turn 10 a missile due in turn 10 should
            // already have landed.
            if (region.Missile->HitTurn <= turn) {
                fail(region, "missile in flight past its hit turn");
            }
        }
        if (region.LastAudienceFactions.size() > static_cast<std::size_t>(GameConst::LOCK_FACTION_TURNS)) {
            fail(region, "audience history longer than three");
        }
        std::set<std::pair<int, int>> events;
        for (const RegionEvent& event : region.Events) {
            // emplace reports false for a pair already present. The same event type for two
            // different factions is no repeat.
            if (!events.emplace(static_cast<int>(event.Type), event.Faction).second) {
                fail(region, "event listed twice");
            }
        }
        const std::vector<int>& jailed = region.Jail->JailedFactions();
        // A set drops repeats, so a smaller set than list means that a faction is jailed twice.
        if (std::set<int>(jailed.begin(), jailed.end()).size() != jailed.size() ||
            jailed.size() > static_cast<std::size_t>(GameConst::MAX_JAIL_SIZE)) {
            fail(region, "jail list with repeats or beyond its cells");
        }
        for (std::size_t i = 0; i < region.Factions.size(); ++i) {
            const Faction& faction = *region.Factions[i];
            const int bound =
                faction.IsAtWar() ? GameConst::REPUTATION_MAX_LEVEL : GameConst::REPUTATION_MAX_TWICE();
            if (faction.Id != static_cast<int>(i)) {
                fail(region, "faction out of its place");
            }
            if (faction.Reputation() < 0 || faction.Reputation() > bound) {
                fail(region, "reputation " + std::to_string(faction.Reputation()) + " out of range");
            }
            const bool listed = std::find(jailed.begin(), jailed.end(), faction.Id) != jailed.end();
            // A listed faction may stand at 0 but not below, while an unlisted one must have no
            // term left.
            if (listed ? faction.Jailed < 0 : faction.Jailed > 0) {
                fail(region, "jail term " + std::to_string(faction.Jailed) + " disagrees with the jail list");
            }
            // With the player stopping at level 10, the longest term allowed is 10 + 2 = 12.
            if (faction.Jailed > kMaxBuildingLevel + 2) {
                fail(region, "jail term longer than the player's jails give");
            }
        }
    }
    return broken;
}

}  // namespace Alpha::Testing
