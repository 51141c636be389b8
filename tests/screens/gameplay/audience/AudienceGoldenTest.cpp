/*
 * Compares pictures of the audience screen, the splash and the petition with stored ones, once for
 * each screen shape. Everything that could vary between runs is pinned down: the random generator
 * has a fixed seed, texts are hidden, and each picture is taken after a set time. Every test
 * builds its screen by hand and ends in Expect, which also fails when something was logged along
 * the way.
 */
#include "core/petitions/DataBase.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "screens/gameplay/QuestionsPool.hpp"
#include "core/world/FactionTrouble.hpp"
#include "screens/gameplay/audience/AudienceFactions.hpp"
#include "screens/gameplay/audience/FactionButton.hpp"
#include "screens/gameplay/audience/QuestionControl.hpp"
#include "screens/gameplay/audience/Splash.hpp"
#include "screens/gameplay/audience/SplashController.hpp"
#include "tests/screens/gameplay/audience/AudienceTestSupport.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/meshes/RectMesh.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

// The audience's screens at phone and tablet shapes, text kept out. REGIME_UPDATE_GOLDEN=1
// rewrites them.
class AudienceGoldenTest : public AudienceFixture, public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    // The seed is set before a screen exists, so draws made while loading are the same in every
    // run and the pictures stay comparable.
    AudienceGoldenTest() : AudienceFixture(GetParam()) {
        Help::SetRandom(std::make_unique<RandomGenerator>(3));
        RegisterSplashAsset(engine.Resources());
        // The gameplay scene's white back, behind everything.
        platform::SceneObject& back = platform::SceneObject::Create("Back");
        back.transform().SetPosition({320, 568, 50});
        back.AddComponent<RectMesh>().Build({2000, 2000}, platform::Color::White());
    }
    // The generator is shared by the whole program, so the seeded one is taken out again.
    ~AudienceGoldenTest() override { Help::SetRandom(nullptr); }

    // Texts are hidden first, then each captured log entry becomes a failure of its own, and the
    // picture is compared last. Entries are not cleared, so a second call in the same test reports
    // earlier ones again.
    void Expect(const char* name) {
        HideTexts();
        for (const auto& entry : log.Entries()) {
            ADD_FAILURE() << entry.message;
        }
        ExpectGolden(REGIME_GOLDEN_DIR, name);
    }

    // As a member it starts capturing before the constructor's body runs, but after the base
    // fixture has been built.
    platform::LogCapture log;
};

// A region with every look: a recent audience, a war, a plot, a prisoner, a loyal and a
// hostile faction; then the same screen turned to its reputation face.
TEST_P(AudienceGoldenTest, TheAudienceAndItsReputationFace) {
    Player& player = Player::RealPlayer();
    player.SetAudienceTutorialStep(2);
    player.SetConstructionTutorialEnabled(false);
    Region& home = Home();
    // Factions by number: Riches (3) has the recent audience, Police (0) is loyal at 13, Military
    // (1) is at war, People (2) is hostile at 2, RightDefenders (4) is jailed and Mafia (5) is
    // plotting.
    home.NextAudience(home.Factions[3]);
    FactionOf(0).SetReputation(13);
    FactionOf(1).ActiveTrouble = FactionTrouble(FactionTrouble::Types::War);
    FactionOf(1).SetReputation(4);
    FactionOf(2).SetReputation(2);
    FactionOf(4).Jailed = 2;
    FactionOf(5).ActiveTrouble = FactionTrouble(FactionTrouble::Types::Plot);
    platform::SceneObject& object = platform::SceneObject::Create(AudienceFactions::ObjectName);
    object.transform().SetPosition({320, 568, -0.5f});
    AudienceFactions& screen = object.AddComponent<AudienceFactions>();
    screen.Load();
    // Built like the fixture's Open, but with half a second more before the picture is taken.
    Seconds(1.5f);
    Expect("audience");
    // Turns every button separately; the wait below lets all the flips finish before the second
    // picture.
    for (FactionButton* button : screen.Items()) {
        button->ShowReputation();
    }
    Seconds(1.5f);
    Expect("reputation");
}

TEST_P(AudienceGoldenTest, TheSplashAtItsMiddle) {
    // Takes the place of the pressed button's emblem, which the splash receives by reference, so
    // it has to exist first. "RichesBig" matches faction 3 below.
    KSprite& icon = platform::SceneObject::Create("Icon").AddComponent<KSprite>();
    icon.transform().SetPosition({320, 670, -1});
    icon.transform().SetLocalScale({0.625f, 0.625f, 0.625f});
    icon.Load(Atlases::Gameplay, "RichesBig");
    platform::SceneObject& object = platform::SceneObject::Create(Splash::ObjectName);
    object.transform().SetPosition({320, 568, 0});
    object.AddComponent<Splash>().Create(Home(), FactionOf(3), icon, {});
    // Time stops at 0.8 seconds, so the splash is caught on its way and a change in its timing
    // alters the picture.
    Seconds(0.8f);
    Expect("splash");
}

TEST_P(AudienceGoldenTest, ThePetitionWithTheConsulsHints) {
    // The six numbers of an answer follow the faction order: yes gives Police 1, People 2 and
    // RightDefenders -1. FactionId and Type keep their defaults, and the draw for Police below
    // relies on these fitting.
    Question petition;
    petition.Id = 1;
    petition.Text = "Question.Police.1090";
    petition.Positive = {"Question.Police.1090.Yes", 150000, "", {1, 0, 2, 0, -1, 0}};
    petition.Negative = {"Game.NoAnswer", -50000, "", {-1, 3, 0, 1, 0, 2}};
    // The order matters: the old catalogue is dropped, then the loader is replaced, then the pool
    // is reset, so that the next draw reads this one petition. The lambda ignores the requested
    // name and owns its copy of the bytes.
    DataBase::ResetInstance();
    const auto previous = DataBase::SetAssetLoader([bytes = DataBase::ToBytes({petition})](std::string_view) {
        return std::optional<std::vector<std::uint8_t>>(bytes);
    });
    QuestionsPool::Reset();
    Player& player = Player::RealPlayer();
    player.SetAudienceTutorialStep(2);
    player.SetHomeInvasionTutorialEnabled(false);
    player.SetConsul(2);
    QuestionControl& screen =
        platform::SceneObject::Create(QuestionControl::ObjectName).AddComponent<QuestionControl>();
    screen.LoadNew(FactionOf(0));
    Seconds(0.6f);
    // The count falls from 2 to 1 while the screen is open. That counts as spending a consul and
    // reveals the hints.
    player.SetConsul(1);
    Seconds(1.5f);
    Expect("petition");
    QuestionsPool::Reset();
    // Puts the earlier loader back before the instance is dropped, so later tests load their
    // catalogue through it.
    DataBase::SetAssetLoader(previous);
    DataBase::ResetInstance();
}

INSTANTIATE_TEST_SUITE_P(Shapes, AudienceGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             // GoogleTest appends this to the test name, so the shapes' names must
                             // differ and consist of letters and digits.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
