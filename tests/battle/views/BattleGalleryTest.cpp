/*
 * Draws five battle scenes in two window shapes and compares each picture with a stored golden
 * image. A scene is a build function that fills the active scene with views; the test calls it
 * inside the drawing callback, steps the engine once, switches the labels off and then lets the
 * scene animate for its own number of frames. The build function has returned by the time those
 * frames run, so the cards, collections and heroes on show are kept in static storage. The kept
 * cards and the current session are dropped at the end of each test.
 */
#include "battle/rules/ArmyHero.hpp"
#include "battle/rules/Card.hpp"
#include "battle/rules/CardsCollection.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyHeroView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/BattleSplashController.hpp"
#include "battle/views/CardView.hpp"
#include "battle/views/CardPicker.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/PowerBar.hpp"
#include "battle/views/battle_assets.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/Log.hpp"
#include "tests/support/expect_golden.hpp"
#include "tests/ui/gallery_draw.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace Alpha::test {
namespace {

using platform::Vector3;

// The cards the pictures show live as long as the test.
std::deque<Card>& Kept() {
    // A deque leaves its elements where they are when it grows at the end, so a reference handed
    // out by Keep stays valid while later cards are added.
    static std::deque<Card> cards;
    return cards;
}

Card& Keep(CardType type, int level) {
    return Kept().emplace_back(type, level);
}

CardView& Shown(CardType type, int level, Vector3 at, bool battle = false) {
    CardView& view = CardViews::Create(Keep(type, level), battle, true, 0, false, false);
    view.transform().SetPosition(at);
    return view;
}

// Text stays out of the goldens: every label is switched off before the picture.
void HideTexts() {
    // One pass over the labels that exist now: a label created in a later frame would still reach
    // the picture, so this has to run after the build.
    for (platform::SceneObject* root : platform::Engine::Get().Scenes().ActiveScene()->GetRootObjects()) {
        for (KText* text : root->GetComponentsInChildren<KText>(true)) {
            text->Object().SetActive(false);
        }
    }
}

// Faces: plain, wounded, buffed, with three icons, shielded, stealthed, taunting, frozen,
// unavailable, face down, and the two faces of a faction.
void BuildFaces() {
    RegisterBattleAssets(platform::Engine::Get().Resources());
    // The twelve faces stand in three columns 170 apart and four rows 240 apart: x is 150, 320 or
    // 490 and y is 930, 690, 450 or 210.
    const float left = 150;
    const float top = 930;
    Shown(CardType::Hammer, 2, {left, top, 0});
    Card& wounded = Keep(CardType::Farmer, 3);
    CardView& hurt = CardViews::Create(wounded, false, true, 0, false, false);
    hurt.transform().SetPosition({left + 170, top, 0});
    // HP changes after the view is built, so the wounded look has to come from the view following
    // its card.
    wounded.SetHP(2);
    Card& buffed = Keep(CardType::Tank, 1);
    CardView& strong = CardViews::Create(buffed, false, true, 0, false, false);
    strong.transform().SetPosition({left + 340, top, 0});
    buffed.SetATK(buffed.ATK() + 3);
    CardView& icons = Shown(CardType::Bear, 5, {left, top - 240, 0});
    icons.SetCostVisible(false);
    // The four overlays are shown on battle views, hence the trailing true; the other faces use
    // the default.
    Shown(CardType::Rapper, 1, {left + 170, top - 240, 0}, true).ActivateShield();
    Shown(CardType::Soltane, 4, {left + 340, top - 240, 0}, true).ActivateStealth();
    Shown(CardType::Police, 1, {left, top - 480, 0}, true).ActivateTaunt();
    Shown(CardType::Sniper, 2, {left + 170, top - 480, 0}, true).ActivateFreeze();
    Shown(CardType::Godfather, 3, {left + 340, top - 480, 0}).SetAvailability(false);
    Shown(CardType::Fox, 1, {left, top - 720, 0}).Hide();
    const Faction mafia(5, "Mafia");
    const Faction police(0, "Police");
    // The last two faces have no card, so nothing goes through Keep: the component is added by
    // hand and loaded from a faction, with false for the slot to buy a card and true for the
    // card's back.
    auto& slot = platform::SceneObject::Create("BuyCard").AddComponent<CardView>();
    slot.transform().SetPosition({left + 170, top - 720, 0});
    slot.Load(mafia, false);
    auto& back = platform::SceneObject::Create("Back").AddComponent<CardView>();
    back.transform().SetPosition({left + 340, top - 720, 0});
    back.Load(police, true);
}

// The player's hand of eight in army building under the party of four.
void BuildHandAndParty() {
    // Static, because the views go on being drawn after this function has returned.
    static CardsCollection hand{CardsCollection::Type::Hand};
    static CardsCollection party{CardsCollection::Type::Party};
    // The function runs once for each shape, and in one process the statics keep their old
    // content. Without this reset the second picture would append eight more cards to a hand that
    // already has eight.
    hand = CardsCollection(CardsCollection::Type::Hand);
    party = CardsCollection(CardsCollection::Type::Party);
    const CardType handTypes[] = {CardType::Nurse,  CardType::Timberman, CardType::Helicopter, CardType::Judge,
                                  CardType::Bikers, CardType::Hippie,    CardType::Miner,      CardType::Dog};
    for (const CardType type : handTypes) {
        hand.Append(Card(type, 1));
    }
    const CardType partyTypes[] = {CardType::Tank, CardType::Farmer, CardType::Lawyer, CardType::Thief};
    for (int i = 0; i < 4; ++i) {
        party.Insert(i, Card(partyTypes[i], 2));
    }
    auto& handView = platform::SceneObject::Create("PlayerHand").AddComponent<ArmyHandView>();
    handView.transform().SetPosition({320, 200, 0});
    handView.Load(hand, true);
    handView.SetMode(true);
    auto& partyView = platform::SceneObject::Create("PlayerParty").AddComponent<ArmyPartyView>();
    partyView.transform().SetPosition({320, 560, 0});
    partyView.Load(party, true);
    partyView.SortImmediate();
    // The loop goes over the view's own list, so it reaches only the cards that Load has already
    // given a view.
    for (CardView* card : partyView.Cards) {
        card->Card->SetAbleToAttack(true);
    }
}

// Both portraits, the player's own face active and a rival ruler's, with the power bar
// between them at 5 of 9 and a card's cost of 2 reserved.
void BuildHeroes() {
    // These statics are not replaced for the second shape; the lines below simply give them the
    // same state again.
    static ArmyHero player(true, 30);
    static ArmyHero enemy(false, 24);
    static Region rival(1);
    rival.RulerAvatar = {3, 6, 3, 9};
    player.SetActive(true);
    auto& own = platform::SceneObject::Create("PlayerHero").AddComponent<ArmyHeroView>();
    own.transform().SetPosition({320, 300, 0});
    // The second argument is the region whose ruler is portrayed; the player's own portrait has
    // none and passes null.
    own.Load(player, nullptr);
    auto& other = platform::SceneObject::Create("EnemyHero").AddComponent<ArmyHeroView>();
    other.transform().SetPosition({320, 860, 0});
    other.Load(enemy, &rival);
    auto& bar = platform::SceneObject::Create("PowerBar").AddComponent<PowerBar>();
    bar.transform().SetPosition({320, 560, 0});
    bar.Load();
    bar.SetValue(5);
    bar.Reserve(2);
}

// The picker on its first faction: the new-card slot, the cards the budget pays for and,
// with a small budget, the dearer ones in red.
void BuildPicker() {
    Player::RealPlayer().SetWarTutorialEnabled(false);
    // The loop below reads the world through the current session, so a session must be installed
    // first. The test sets it back to null after the picture.
    GameSession::SetCurrent(std::make_unique<GameSession>());
    for (const auto& faction : GameSession::Current()->World().Home().Factions) {
        faction->SetReputation(5);
    }
    auto& picker = platform::SceneObject::Create("CardPicker").AddComponent<CardPicker>();
    picker.transform().SetPosition({320, 760, 0});
    picker.Load();
}

// The splash once its swords have crossed.
void BuildSplash() {
    platform::Resources& resources = platform::Engine::Get().Resources();
    // The assets are registered before the splash is loaded by its asset name.
    RegisterBattleAssets(resources);
    platform::SceneObject& root = resources.Load<platform::SceneAsset>(BattleSplashController::Asset)->Instantiate();
    root.transform().SetPosition({320, 568 - 240, -5});
    // The callback is left empty: the picture is timed by the 70 frames of the gallery entry, not
    // by the end of the animation.
    root.GetComponent<BattleSplashController>()->AnimateIn({});
}

// The name goes into the scene title, the golden's file name and the test's name, so renaming a
// gallery also makes the test look for another image. The frame count decides at which moment of
// the animation the picture is taken.
struct Gallery {
    const char* name;
    std::function<void()> build;
    int frames;
};

// The size the scene is drawn at; the name becomes the second half of the golden's file name.
struct Shape {
    const char* name;
    int width;
    int height;
};

// Each test gets one gallery and one shape, so five galleries and two shapes make ten tests.
class BattleGalleryTest : public ::testing::TestWithParam<std::tuple<Gallery, Shape>> {};

// REGIME_UPDATE_GOLDEN=1 writes new goldens after an intended change.
TEST_P(BattleGalleryTest, MatchesTheGoldenImage) {
    const auto& [gallery, shape] = GetParam();
    // Capturing starts before the drawing, so messages from the build and from the animated frames
    // are both caught.
    platform::LogCapture log;
    const platform::WorldFrame frame = DrawGallery(
        shape.width, shape.height,
        [&gallery] {
            gallery.build();
            // The labels go once the build has placed them; the frames then animate.
            platform::Engine::Get().Step();
            HideTexts();
        },
        std::string("battle_") + gallery.name, gallery.frames);
    for (const auto& entry : log.Entries()) {
        // Any captured entry fails the test whatever its level, but the failure is not fatal, so
        // the picture is still compared.
        ADD_FAILURE() << entry.message;
    }
    // The faces gallery in the phone shape, for example, is compared with faces_phone.png in the
    // golden directory.
    ExpectMatchesGolden(frame.image, std::string(REGIME_GOLDEN_DIR) + "/" + gallery.name + "_" + shape.name + ".png");
    // The cards go only after the picture is done; left in the static deque, they would pile up
    // from test to test.
    Kept().clear();
    GameSession::SetCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Battle, BattleGalleryTest,
    ::testing::Combine(::testing::Values(Gallery{"faces", BuildFaces, 60}, Gallery{"hand_party", BuildHandAndParty, 40},
                                         Gallery{"heroes", BuildHeroes, 40},
                                         Gallery{"picker", BuildPicker, 40}, Gallery{"splash", BuildSplash, 70}),
                       ::testing::Values(Shape{"phone", 240, 520}, Shape{"tablet", 300, 400})),
    [](const auto& info) {
        // Gives names such as faces_phone. Googletest accepts only letters, digits and underscores
        // here, and the names must be unique.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace Alpha::test
