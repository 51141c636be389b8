/*
 * Checks the rules that decide who speaks in the map's popups, when, and in what words and
 * colours, and which tutorials are due on the map. No map is opened: World() turns short Speaker
 * rows into regions, which pass through FindPopupCandidates and then DrawPopupLine, while the
 * tutorial cases set up a bare Player and call DueMapTutorials. Generators are seeded, so a run
 * repeats itself. Candidates hold pointers to regions, so the region vector must stay alive as
 * long as they are used.
 */
#include "core/profile/Player.hpp"
#include "core/world/Missile.hpp"
#include "core/world/Region.hpp"
#include "map/screen/map_popups.hpp"
#include "map/screen/map_tutorials.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

using States = Region::States;

// A region as the popups see it: its state, whether it holds a missile, its text counts.
struct Speaker {
    int id;
    States state;
    bool missile;
    int threats;
    int neutrals;
};

std::vector<Region> World(const std::vector<Speaker>& speakers) {
    std::vector<Region> regions;
    regions.reserve(speakers.size());
    for (const Speaker& s : speakers) {
        Region& region = regions.emplace_back(s.id);
        region.State = s.state;
        if (s.missile) {
            // A default missile is enough, since the cases depend on its presence and not on its
            // flight.
            region.Missile = Missile{};
        }
        region.ThreatMessagesCount = s.threats;
        region.NeutralMessagesCount = s.neutrals;
    }
    return regions;
}

std::vector<int> Ids(const PopupCandidates& found) {
    std::vector<int> ids;
    for (const Region* region : found.Regions) {
        ids.push_back(region->Id);
    }
    return ids;
}

struct PopupCase {
    const char* name;
    std::vector<Speaker> regions;
    bool threat;
    std::vector<int> speakers;
};

TEST(MapPopupsTest, ThreatsOfMissileHoldersComeFirstThenNeutralTextsOfRegionsToWin) {
    // In the first case region 2 has 14 threats but no missile and stays silent, while region 3
    // speaks though unavailable. In the second the lone missile holder has no threats, so neutral
    // texts are used: region 2 is not available and region 3 has none, which leaves region 1.
    const std::vector<PopupCase> cases = {
        {"missile holders with threats speak, in world order",
         {Speaker{1, States::Available, true, 14, 12}, Speaker{2, States::Available, false, 14, 12},
          Speaker{3, States::Unavailable, true, 3, 0}},
         true,
         {1, 3}},
        {"a missile holder without threat texts gives way to neutral texts",
         {Speaker{1, States::Available, true, 0, 12}, Speaker{2, States::Unavailable, false, 14, 12},
          Speaker{3, States::Available, false, 14, 0}},
         false,
         {1}},
        {"owned and unavailable regions have no neutral word",
         {Speaker{0, States::Owned, false, 0, 12}, Speaker{4, States::Unavailable, false, 14, 12}},
         false,
         {}},
    };
    for (const PopupCase& c : cases) {
        const std::vector<Region> regions = World(c.regions);
        const PopupCandidates found = FindPopupCandidates(regions);
        EXPECT_EQ(found.Threat, c.threat) << c.name;
        EXPECT_EQ(Ids(found), c.speakers) << c.name;
    }
}

TEST(MapPopupsTest, TheFirstPopupComesAfterASecondWhileAMissileFliesElseWithinFiveToTenSeconds) {
    RandomGenerator random(7);
    const std::vector<Region> flying = World({Speaker{1, States::Available, true, 0, 0}});
    const std::vector<Region> calm = World({Speaker{1, States::Available, false, 0, 12}});
    EXPECT_FLOAT_EQ(FirstPopupDelay(flying, random), 1.0f);
    // Fifty draws probe the range rather than one value; the upper bounds of 9.9 and 59.9 stay
    // below the full 10 and 60 seconds.
    for (int i = 0; i < 50; ++i) {
        const float delay = FirstPopupDelay(calm, random);
        EXPECT_GE(delay, 5.0f);
        EXPECT_LE(delay, 9.9f);
        const float next = NextPopupDelay(random);
        EXPECT_GE(next, 30.0f);
        EXPECT_LE(next, 59.9f);
    }
}

TEST(MapPopupsTest, AThreatIsWhiteOnRedAndANeutralWordBlackOnWhiteWithTheRegionsKeys) {
    RandomGenerator random(3);
    // With a single threat text the drawn index can only be 0, so the key is known whatever the
    // generator gives.
    const std::vector<Region> threat = World({Speaker{5, States::Available, true, 1, 0}});
    const PopupLine hostile = DrawPopupLine(FindPopupCandidates(threat), random);
    ASSERT_NE(hostile.Speaker, nullptr);
    EXPECT_EQ(hostile.TextKey, "Region5.ThreatMessage0");
    EXPECT_EQ(hostile.TextColor, platform::Color::White());
    EXPECT_EQ(hostile.BackColor, (platform::Color{181 / 255.0f, 0.0f, 33 / 255.0f, 1.0f}));

    const std::vector<Region> calm = World({Speaker{8, States::Available, false, 0, 1}});
    const PopupLine neutral = DrawPopupLine(FindPopupCandidates(calm), random);
    EXPECT_EQ(neutral.TextKey, "Region8.NeutralMessage0");
    EXPECT_EQ(neutral.TextColor, platform::Color::Black());
    EXPECT_EQ(neutral.BackColor, platform::Color::White());

    // Without candidates the line comes back with a null speaker, which a caller can test before
    // using the rest.
    EXPECT_EQ(DrawPopupLine(FindPopupCandidates(std::vector<Region>{}), random).Speaker, nullptr);
}

struct TutorialCase {
    const char* name;
    std::function<void(Player&)> profile;
    int money;
    int turns;
    MapTutorialRegions regions;
    std::vector<MapTutorial> due;
};

TEST(MapTutorialsTest, TheLessonsAreDueInTheTablesOrder) {
    auto done = [](Player& p) { p.SkipTutorial(); };
    const MapTutorialRegions everything{.Warning = 2, .Cataclysm = 3, .Plague = 4, .War = 5};
    // Apart from the first, the cases call SkipTutorial before turning on just the lessons they
    // test, so the expected list is complete.
    const std::vector<TutorialCase> cases = {
        {"a fresh profile on a first map: the map lesson and the audience hand", [](Player& p) {
             p.ResetTutorial();
             p.SetAudienceTutorialStep(1);
         }, 0, 1, {}, {MapTutorial::Map, MapTutorial::AudienceHand}},
        {"every event lesson pending with every event on the map, in order", [](Player& p) {
             p.SkipTutorial();
             p.SetRegionWarningTutorialEnabled(true);
             p.SetCataclysmTutorialEnabled(true);
             p.SetEpidemicTutorialEnabled(true);
             p.SetRebellionTutorialEnabled(true);
         }, 0, 7, everything,
         {MapTutorial::RegionWarning, MapTutorial::Cataclysm, MapTutorial::Epidemic, MapTutorial::Rebellion}},
        {"a pending lesson without its event on the map waits", [](Player& p) {
             p.SkipTutorial();
             // The map has a plague but no cataclysm, and the profile awaits the cataclysm lesson
             // alone, so nothing is due.
             p.SetCataclysmTutorialEnabled(true);
         }, 0, 7, MapTutorialRegions{.Warning = {}, .Cataclysm = {}, .Plague = 1, .War = {}}, {}},
        {"exactly 100,000 on turn 4 does not start the war lesson", [](Player& p) {
             // The war lesson needs three things at once: step 0, money above 100,000 and, of the
             // turns tried here, turn 4. This case and the three after it break one of them at a
             // time, or none.
             p.SkipTutorial();
             p.SetWarTutorialStep(0);
         }, 100000, 4, {}, {}},
        {"100,001 on turn 4 does", [](Player& p) {
             p.SkipTutorial();
             p.SetWarTutorialStep(0);
         }, 100001, 4, {}, {MapTutorial::War}},
        {"on turn 5 it does not", [](Player& p) {
             p.SkipTutorial();
             p.SetWarTutorialStep(0);
         }, 100001, 5, {}, {}},
        {"nor once the war lesson has begun", [](Player& p) {
             p.SkipTutorial();
             p.SetWarTutorialStep(1);
         }, 100001, 4, {}, {}},
        {"a profile past every lesson", done, 500000, 4, everything, {}},
    };
    for (const TutorialCase& c : cases) {
        // A new profile for each case keeps one case's settings out of the next.
        Player player;
        c.profile(player);
        EXPECT_EQ(DueMapTutorials(player, c.money, c.turns, c.regions), c.due) << c.name;
    }
}

}  // namespace
}  // namespace Alpha::test
