#include "core/LangLibrary.hpp"
#include "core/profile/Player.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/HintControl.hpp"
#include "screens/shell/DialogButton.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/turn/HireButton.hpp"
#include "screens/turn/ILeaveRegionRoute.hpp"
#include "screens/turn/ManageRegion.hpp"
#include "tests/screens/turn/TurnTestSupport.hpp"
#include "ui/controls/ContextButton.hpp"
#include "ui/controls/KSpriteButton.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

// Plays the audience screen's part: opens the overlay under itself and closes it from the
// back button.
class AudienceHost {
public:
    explicit AudienceHost(Region& region) : _object(platform::SceneObject::Create("Audience")) {
        _object.transform().SetPosition({320, 900, 0});
        platform::SceneObject& child = platform::SceneObject::Create(ManageRegion::ObjectName, &_object);
        _manage = platform::WeakHandle<ManageRegion>(&child.AddComponent<ManageRegion>());
        _manage.Get()->Load(region, [this] {
            if (ManageRegion* manage = _manage.Get()) {
                manage->Close([this] { ++closed; });
            }
        });
    }
    ManageRegion* Manage() const { return _manage.Get(); }
    int closed = 0;

private:
    platform::SceneObject& _object;
    platform::WeakHandle<ManageRegion> _manage;
};

// Records what the region looked like when the map was asked for.
class RecordingRoute final : public ILeaveRegionRoute {
public:
    void LeaveToMap() override {
        ++calls;
        stateAtCall = region->State;
    }
    Region* region = nullptr;
    int calls = 0;
    Region::States stateAtCall = Region::States::Owned;
};

class ManageRegionTest : public TurnFixture {
protected:
    ManageRegionTest() {
        Player& player = Player::RealPlayer();
        player.SetManageHints(false);
        player.SetConstructionTutorialEnabled(false);
        player.SetSecurityTutorialEnabled(false);
        player.SetMayorTutorialEnabled(false);
        player.SetStarCoins(100);
        Outer().State = Region::States::Owned;
    }
    ~ManageRegionTest() override { ManageRegion::SetLeaveRoute(nullptr); }

    PopupDialog& Offer() {
        Seconds(1.0f);
        auto* dialog = dynamic_cast<PopupDialog*>(DialogsPool::Current()->CurrentDialog());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::string Text(const char* key) { return LangLibrary::GetText(key); }
};

TEST_F(ManageRegionTest, SecurityIsBoughtOnceAGameAtHome) {
    AudienceHost host(Home());
    Seconds(1.0f);
    ManageRegion& manage = *host.Manage();
    EXPECT_EQ(manage.Leave(), nullptr);
    ASSERT_EQ(manage.Hire()->HireTarget(), HireTarget::Security);

    manage.Hire()->InvokePress();
    Offer().YesButton->InvokePress();
    Seconds(1.5f);
    EXPECT_TRUE(GameSession::Current()->SecurityBought);
    EXPECT_EQ(Player::RealPlayer().SecurityHired(), 1);
    EXPECT_EQ(manage.Hire()->Text(), Text("Manage.SecurityBought"));
    EXPECT_EQ(&manage.Hire()->State(), &KButton::States::Disabled());
    ASSERT_FALSE(AchievementAdvances().empty());
    EXPECT_EQ(AchievementAdvances().back(), (std::pair<std::string, int>{"Untouchable", 1}));

    AudienceHost again(Home());
    EXPECT_EQ(&again.Manage()->Hire()->State(), &KButton::States::Disabled());
    EXPECT_EQ(again.Manage()->Hire()->Text(), Text("Manage.SecurityBought"));
}

TEST_F(ManageRegionTest, AMayorPaidWithStarsIsHiredLikeOnePaidWithMoney) {
    AudienceHost host(Outer());
    Seconds(1.0f);
    ManageRegion& manage = *host.Manage();
    ASSERT_NE(manage.Leave(), nullptr);
    manage.Hire()->InvokePress();
    Offer().NoButton->InvokePress();
    Seconds(1.5f);
    EXPECT_EQ(Outer().MayorLeft, 10);
    EXPECT_EQ(Player::RealPlayer().MayorsHired(), 1);
    EXPECT_EQ(Player::RealPlayer().StarCoins(), 90);
    EXPECT_EQ(&manage.Hire()->State(), &KButton::States::Disabled());
}

TEST_F(ManageRegionTest, AMayorInOfficeShowsTheTurnsLeft) {
    Outer().MayorLeft = 3;
    AudienceHost host(Outer());
    EXPECT_EQ(host.Manage()->Hire()->Text(),
              "3 " + LangLibrary::GetNumeral(3, "Building.Turn") + " " + Text("Manage.Left"));
    EXPECT_EQ(&host.Manage()->Hire()->State(), &KButton::States::Disabled());
}

TEST_F(ManageRegionTest, LeavingLosesTheRegionBeforeTheMapOpens) {
    RecordingRoute route;
    route.region = &Outer();
    ManageRegion::SetLeaveRoute(&route);
    Outer().MayorLeft = 4;
    AudienceHost host(Outer());
    Seconds(1.0f);
    host.Manage()->Leave()->InvokePress();
    Offer().YesButton->InvokePress();
    Seconds(1.0f);
    EXPECT_EQ(route.calls, 1);
    EXPECT_NE(route.stateAtCall, Region::States::Owned);
    EXPECT_EQ(Outer().MayorLeft, 0);
    EXPECT_EQ(Player::RealPlayer().RegionsLeaved(), 1);
}

TEST_F(ManageRegionTest, ClosingThePagerTurnsTheHintsOffForLaterOverlays) {
    Player::RealPlayer().SetManageHints(true);
    AudienceHost host(Home());
    Seconds(2.0f);
    ASSERT_NE(host.Manage()->Hints(), nullptr);
    host.Manage()->Hints()->CloseButton()->InvokePress();
    Seconds(1.0f);
    EXPECT_FALSE(Player::RealPlayer().ManageHints());
    EXPECT_EQ(host.Manage()->Hints(), nullptr);

    AudienceHost again(Home());
    EXPECT_EQ(again.Manage()->Hints(), nullptr);
}

TEST_F(ManageRegionTest, EachTutorialRunsOnce) {
    Player& player = Player::RealPlayer();
    player.SetConstructionTutorialEnabled(true);
    player.SetSecurityTutorialEnabled(true);
    player.SetMayorTutorialEnabled(true);
    AudienceHost home(Home());
    EXPECT_FALSE(player.ConstructionTutorialEnabled());
    EXPECT_FALSE(player.SecurityTutorialEnabled());
    EXPECT_TRUE(player.MayorTutorialEnabled()) << "the mayor's tutorial waits for a region away from home";
    AudienceHost outer(Outer());
    EXPECT_FALSE(player.MayorTutorialEnabled());
}

TEST_F(ManageRegionTest, TheBackButtonLetsTheHostCloseTheOverlay) {
    AudienceHost host(Home());
    Seconds(1.0f);
    host.Manage()->Home()->InvokePress();
    Seconds(1.5f);
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.Manage(), nullptr);
}

TEST_F(ManageRegionTest, ParameterlessLoadsAreRefused) {
    auto& object = platform::SceneObject::Create("Refused");
    EXPECT_THROW(object.AddComponent<ManageRegion>().Load(), platform::NotSupportedError);
    EXPECT_THROW(object.AddComponent<HireButton>().Load(), platform::NotImplementedError);
}

}  // namespace
}  // namespace Alpha::test
