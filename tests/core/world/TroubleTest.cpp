/*
 * Checks that a trouble takes its id, name and key name from its type, and that new troubles and
 * events are stamped with the current turn. The objects are never handed the session, so a
 * FakeWorldSession has to be alive with its Turn set before they are constructed. ExpectDescribed
 * compares the identity fields for both trouble classes, while the turn is checked apart from it.
 */
#include "core/world/FactionTrouble.hpp"
#include "core/world/RegionEvent.hpp"
#include "core/world/RegionTrouble.hpp"
#include "tests/core/world/FakeWorldSession.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha {
namespace {

using Testing::FakeWorldSession;

struct TroubleCase {
    int type;
    int id;
    std::string name;
    std::string keyName;
};

// A template because the two trouble classes need only share the fields Id, Name and KeyName here;
// c.type is not compared.
template <typename T>
void ExpectDescribed(const T& trouble, const TroubleCase& c) {
    EXPECT_EQ(trouble.Id, c.id);
    EXPECT_EQ(trouble.Name, c.name);
    EXPECT_EQ(trouble.KeyName, c.keyName);
}

TEST(TroubleTest, RegionTroublesComeFromTheirTableStartedThisTurn) {
    FakeWorldSession session;
    session.Turn = 23;
    for (const TroubleCase& c : {TroubleCase{0, 1000, "Actions.Cataclysm", "Cataclysm"},
                                 TroubleCase{1, 1001, "Actions.Plague", "Plague"}}) {
        const RegionTrouble trouble(static_cast<RegionTrouble::Types>(c.type));
        ExpectDescribed(trouble, c);
        EXPECT_EQ(trouble.StartedTurn, 23);
    }
}

TEST(TroubleTest, FactionTroublesComeFromTheirTableStartedThisTurn) {
    FakeWorldSession session;
    session.Turn = 4;
    for (const TroubleCase& c :
         {TroubleCase{0, 2000, "Action.Plot", "Delation"}, TroubleCase{1, 2001, "Actions.War", "War"},
          TroubleCase{2, 2002, "Actions.Attempt", "Attempt"}}) {
        const FactionTrouble trouble(static_cast<FactionTrouble::Types>(c.type));
        ExpectDescribed(trouble, c);
        EXPECT_EQ(trouble.StartedTurn, 4);
    }
}

TEST(TroubleTest, ATypeOutsideTheTableHasNoIdentity) {
    RegionTrouble region;
    // Types 0 and 1 have rows, so 2 is the first value past them, and Create must answer it with
    // id 0 and empty names.
    region.Type = static_cast<RegionTrouble::Types>(2);
    region.Create();
    ExpectDescribed(region, {2, 0, "", ""});

    // A record read into an object that described another type loses the old names.
    FactionTrouble faction;
    // Create runs twice on one object, so a lookup that merely skipped an unknown type would leave
    // the first identity standing and fail below.
    faction.Create();
    faction.Type = static_cast<FactionTrouble::Types>(9);
    faction.Create();
    ExpectDescribed(faction, {9, 0, "", ""});
}

TEST(TroubleTest, ANewEventStartsThisTurnUnnoticed) {
    FakeWorldSession session;
    session.Turn = 31;
    const RegionEvent event(RegionEvent::Types::Sabotage, 4);
    EXPECT_EQ(event.Type, RegionEvent::Types::Sabotage);
    EXPECT_EQ(event.Faction, 4);
    EXPECT_EQ(event.StartTurn, 31);
    EXPECT_FALSE(event.WasNoticed);
}

}  // namespace
}  // namespace Alpha
