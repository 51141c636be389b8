/*
 * Checks the card face in two ways. The first tests call the face rules as plain functions with
 * numbers; the others build real views in the fixture's scene, change the card or send mouse
 * input, let time pass and read the view's parts. Changes made to a card reach its view by
 * themselves, so many tests touch only the card. Several effects are animated, and the waits
 * between a call and its check belong to the expectation.
 */
#include "battle/views/CardView.hpp"
#include "battle/views/card_face_rules.hpp"
#include "core/world/Faction.hpp"
#include "platform/io/Log.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "tests/battle/views/view_fixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/KText.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

// One number on the face: value is the new one and shown the one displayed before it. The hp flag
// picks the rule; ATK has no maximum, so its rows leave maxHP at 0.
struct LookCase {
    const char* name;
    bool hp;
    int value;
    int shown;
    int maxHP;
    int inborn;
    platform::Color color;
    bool buff;
};

// Red for a wound wins over green: 5 of 6 is red although it is above the inborn 4. A buff needs a
// number that both rises and ends above the inborn value, so 4 to 6 over 4 is one, 7 to 6 is not,
// and 0 to 4 over 4 is not either.
TEST(CardFaceRules, NumberColoursFollowTheMaximumAndTheInbornValue) {
    const std::vector<LookCase> cases{
        {"HP at its inborn value and maximum", true, 4, 0, 4, 4, Palette::AlmostBlack, false},
        {"HP healed above the inborn value with a raised maximum", true, 6, 4, 6, 4, Palette::PlagueGreen, true},
        {"HP above inborn that did not rise", true, 6, 7, 6, 4, Palette::PlagueGreen, false},
        {"HP wounded below the maximum, still above inborn", true, 5, 6, 6, 4, Palette::Red, false},
        {"ATK raised from 3 to 5 over an inborn 3", false, 5, 3, 0, 3, Palette::PlagueGreen, true},
        {"ATK lowered back to 3", false, 3, 5, 0, 3, Palette::AlmostBlack, false},
        {"ATK below inborn", false, 2, 3, 0, 3, Palette::Red, false},
    };
    for (const LookCase& c : cases) {
        const NumberLook look = c.hp ? HPLook(c.value, c.shown, c.maxHP, c.inborn) : ATKLook(c.value, c.shown, c.inborn);
        EXPECT_EQ(look.color, c.color) << c.name;
        EXPECT_EQ(look.buff, c.buff) << c.name;
    }
}

// Two icons stand 40 apart, at -23 and 17. With three the step is 30, which puts the second at 7
// and the third at 37, so the second icon has to move when a third one arrives.
TEST(CardFaceRules, OnlySixAbilitiesHaveIconsStackedFortyThenThirtyApart) {
    for (const Ability ability : {Ability::Taunt, Ability::Stealth, Ability::DoubleTurn, Ability::Shield, Ability::Shot,
                                  Ability::Haste}) {
        EXPECT_TRUE(HasFaceIcon(ability)) << AbilityName(ability);
    }
    for (const Ability ability : {Ability::Heal, Ability::HealthUp1, Ability::HitHero5}) {
        EXPECT_FALSE(HasFaceIcon(ability)) << AbilityName(ability);
    }
    EXPECT_FLOAT_EQ(AbilityIconPosition(0, 2).y, -23.0f);
    EXPECT_FLOAT_EQ(AbilityIconPosition(1, 2).y, 17.0f);
    EXPECT_FLOAT_EQ(AbilityIconPosition(1, 3).y, 7.0f);
    EXPECT_FLOAT_EQ(AbilityIconPosition(2, 3).y, 37.0f);
    EXPECT_FLOAT_EQ(AbilityIconPosition(2, 3).z, -0.182f);
}

// The lambda plays the part of the check whether a clip exists and knows a single path. Hammer's
// attack is found; every other request falls back to its kind's default, whose file names are
// dying for Death and appear for Play. Without a card type the default is taken directly.
TEST(CardFaceRules, ACardSoundFallsBackToTheDefaultClipOfItsKind) {
    const auto only = [](const std::string& path) { return path == "Audio/Cards/Hammer_attack"; };
    EXPECT_EQ(CardSoundPath(CardType::Hammer, CardSfx::Attack, only), "Audio/Cards/Hammer_attack");
    EXPECT_EQ(CardSoundPath(CardType::Hammer, CardSfx::Death, only), "Audio/Cards/default_dying");
    EXPECT_EQ(CardSoundPath(CardType::Farmer, CardSfx::Play, only), "Audio/Cards/default_appear");
    EXPECT_EQ(CardSoundPath(std::nullopt, CardSfx::Attack, only), "Audio/Cards/default_attack");
}

// Gives these tests their own suite name over the shared battle view fixture.
class CardViewTest : public BattleViewTest {};

// A refused icon is reported by false and leaves the others alone: here the second Shield, and
// Heal, which has no face icon. The new icon stands at its final place from the start, while the
// ones already there slide to make room.
TEST_F(CardViewTest, IconsAreRefusedTwiceOrWithoutArtAndMakeRoomForAThird) {
    CardView& view = Show(Keep(CardType::Hammer));
    EXPECT_TRUE(view.TryAddAbilityIcon(Ability::Shield, false));
    EXPECT_FALSE(view.TryAddAbilityIcon(Ability::Shield, false));
    EXPECT_FALSE(view.TryAddAbilityIcon(Ability::Heal, false));
    EXPECT_TRUE(view.TryAddAbilityIcon(Ability::Taunt, false));
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(view.AbilityIcon(0)->transform().LocalPosition().y, -23.0f);
    EXPECT_FLOAT_EQ(view.AbilityIcon(1)->transform().LocalPosition().y, 17.0f);
    EXPECT_TRUE(view.TryAddAbilityIcon(Ability::Haste, true));
    EXPECT_FLOAT_EQ(view.AbilityIcon(2)->transform().LocalPosition().y, 37.0f) << "placed at once";
    EXPECT_FLOAT_EQ(view.AbilityIcon(2)->Color().a, 0.0f) << "an animated icon starts transparent";
    // Long enough for both animations: the second icon slides from 17 to 7 and the third fades
    // from 0 to 1.
    Seconds(0.35f);
    EXPECT_NEAR(view.AbilityIcon(1)->transform().LocalPosition().y, 7.0f, 1e-3f);
    EXPECT_FLOAT_EQ(view.AbilityIcon(2)->Color().a, 1.0f);

    // Removing the first icon closes the gap: Taunt becomes index 0 and Haste index 1, and both
    // return to the places of a pair, -23 and 17.
    view.TryRemoveAbilityIcon(Ability::Shield);
    Seconds(0.35f);
    ASSERT_EQ(view.AbilityIconCount(), 2);
    EXPECT_NEAR(view.AbilityIcon(0)->transform().LocalPosition().y, -23.0f, 1e-3f);
    EXPECT_NEAR(view.AbilityIcon(1)->transform().LocalPosition().y, 17.0f, 1e-3f);
}

// The number's right edge is fixed at x 60 and the heart stands at 47 less the number's width,
// always 13 left of the number's left edge. With a width of 30 the edge is at 30 and the heart at
// 17.
TEST_F(CardViewTest, TheHPNumberKeepsItsRightEdgeAndTheHeartMovesLeftOfIt) {
    Card& card = Keep(CardType::Hammer);
    CardView& view = Show(card);
    // The left edge of the one-digit number, its centre less half its width, kept for comparison
    // with the wider 12.
    const float oneDigitHeart = view.HPText()->transform().LocalPosition().x - view.HPText()->Size().x / 2.0f;
    card.SetMaxHP(12);
    // Raising the maximum raises the HP with it, which is why the number below is green and not
    // red.
    ASSERT_EQ(view.HP(), 12);
    KText& hp = *view.HPText();
    EXPECT_FLOAT_EQ(hp.transform().LocalPosition().x + hp.Size().x / 2.0f, 60.0f);
    EXPECT_LT(hp.transform().LocalPosition().x - hp.Size().x / 2.0f, oneDigitHeart);
    KSprite& heart = *view.Object().FindChild("Content/Heart")->GetComponent<KSprite>();
    EXPECT_FLOAT_EQ(heart.transform().LocalPosition().x, 47.0f - hp.Size().x);
    EXPECT_EQ(hp.Color(), Palette::PlagueGreen) << "healed above the inborn 4";
    card.SetHP(10);
    EXPECT_EQ(hp.Color(), Palette::Red) << "wounded below the maximum, though above inborn";
}

// ATK is set before the view exists. The face counts up from 0, so 0 to 6 over a lower inborn
// value is a buff and gets an "Eff" child, while HP goes from 0 to its inborn value and gets none.
TEST_F(CardViewTest, NumbersStartAtZeroSoABuffedCardShowsItsBuffWhenBuilt) {
    Card& card = Keep(CardType::Hammer);
    card.SetATK(6);
    CardView& view = Show(card);
    EXPECT_NE(view.ATKText()->Object().FindChild("Eff"), nullptr);
    EXPECT_EQ(view.HPText()->Object().FindChild("Eff"), nullptr) << "HP is at its inborn value";
    EXPECT_EQ(view.ATKText()->Color(), Palette::PlagueGreen);
}

// The buffing flag is static and so shared by all views: the first buff raises it, and the second
// one, coming while it is up, plays no sound of its own.
TEST_F(CardViewTest, TwoBuffsInTheSameMomentPlayOneHealSound) {
    Card& first = Keep(CardType::Hammer);
    Card& second = Keep(CardType::Farmer);
    Show(first);
    Show(second, false, true, {100, 300, 0});
    Seconds(0.6f);
    // Plays are counted as a difference, so a sound from before this point does not matter.
    const int before = Played("Audio/Cards/Abilities/heal");
    first.SetATK(first.ATK() + 2);
    second.SetATK(second.ATK() + 2);
    Frames(2);
    EXPECT_EQ(Played("Audio/Cards/Abilities/heal") - before, 1);
    EXPECT_TRUE(CardView::Buffing());
    Seconds(0.6f);
    EXPECT_FALSE(CardView::Buffing()) << "cleared when a floating number finished";
}

TEST_F(CardViewTest, CostBadgeAvailabilityAndLevel) {
    Card& card = Keep(CardType::Hammer);
    CardView& hand = Show(card);
    ASSERT_NE(hand.CostText(), nullptr);
    EXPECT_EQ(hand.CostText()->Text(), "4X");
    EXPECT_EQ(hand.CostBack()->Color(), Palette::MoneyGreen);
    EXPECT_EQ(hand.CostText()->Color(), Palette::AlmostBlack);
    hand.SetAvailability(false);
    EXPECT_EQ(hand.Frame()->SpriteName(), "CardBackRed");
    EXPECT_EQ(hand.CostBack()->Color(), Palette::Red);
    EXPECT_EQ(hand.CostText()->Color(), platform::Color::White());

    // A battle view has no cost badge, so its availability shows on the frame alone, and the call
    // must cope with the missing badge.
    Card& fighter = Keep(CardType::Farmer);
    CardView& party = Show(fighter, true);
    EXPECT_EQ(party.CostBack(), nullptr) << "a battle view has no cost";
    party.SetAvailability(false);
    EXPECT_EQ(party.Frame()->SpriteName(), "CardBackRed");
    EXPECT_EQ(party.CostBack(), nullptr);

    // Level 7 is cut to 5 on the card as well as on the badge.
    hand.SetLevel(7);
    EXPECT_EQ(card.Level(), 5);
    EXPECT_EQ(hand.LevelBadge()->SpriteName(), "Level5");

    // The capture has to exist before the refused SetSize, which changes nothing and only logs an
    // error.
    platform::LogCapture log;
    const platform::Vector2 size = hand.Size();
    hand.SetSize({1, 1});
    EXPECT_EQ(hand.Size(), size);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "You can't set the card Size!"));
}

// Hiding turns the frame's renderer off and revealing turns it on again, but the cost badge and
// its number stay at alpha 0 after the flip back.
TEST_F(CardViewTest, RevealAfterHideLeavesTheCostHidden) {
    CardView& view = Show(Keep(CardType::Hammer));
    view.Hide();
    Seconds(0.25f);
    EXPECT_TRUE(view.IsFlipped());
    EXPECT_FALSE(view.Frame()->Sprite()->Renderer()->Enabled());
    view.Reveal();
    Seconds(0.25f);
    EXPECT_FALSE(view.IsFlipped());
    EXPECT_TRUE(view.Frame()->Sprite()->Renderer()->Enabled());
    EXPECT_FLOAT_EQ(view.CostBack()->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(view.CostText()->Color().a, 0.0f);
}

// Being born with Stealth does not create the overlay, so DeactivateStealth has nothing to remove
// and returns false. On such a card ActivateTaunt adds the icon but leaves the frame and the flag
// as they were.
TEST_F(CardViewTest, OverlaysComeOnceAndTauntGivesWayToStealth) {
    Card& card = Keep(CardType::Soltane);  // born with Stealth
    CardView& view = Show(card);
    EXPECT_FALSE(view.DeactivateStealth()) << "no overlay yet";
    view.ActivateTaunt();
    EXPECT_FALSE(view.IsActiveTaunt) << "a stealthed taunter only shows the icon";
    EXPECT_EQ(view.Frame()->SpriteName(), "CardBack");
    EXPECT_NE(view.Object().FindChild("Content/Taunt"), nullptr);

    view.ActivateShield();
    KSprite* shield = view.Shield;
    view.ActivateShield();
    EXPECT_EQ(view.Shield, shield);
    EXPECT_TRUE(view.DeactivateShield());
    // Activating during the blink neither makes a second overlay nor stops the removal: the
    // pointer stays the same for now and is null 1.1 seconds later.
    view.ActivateShield();
    EXPECT_EQ(view.Shield, shield) << "still there while it blinks out";
    Seconds(1.1f);
    EXPECT_EQ(view.Shield, nullptr);
    EXPECT_FALSE(view.DeactivateShield());

    Card& plain = Keep(CardType::Hammer);
    CardView& taunter = Show(plain, true);
    taunter.ActivateTaunt();
    EXPECT_TRUE(taunter.IsActiveTaunt);
    Seconds(0.6f);
    EXPECT_EQ(taunter.Frame()->SpriteName(), "Taunt");
    // The taunt flag and the frame both go back at once, with no time passing before the checks.
    taunter.FixZoneView(true);
    EXPECT_FALSE(taunter.IsActiveTaunt);
    EXPECT_EQ(taunter.Frame()->SpriteName(), "CardBack");
}

// A drag's steps and its drop, with the mouse through the root camera.
TEST_F(CardViewTest, ADropPassesTheWholeDragAndANewDragStartsFromZero) {
    CardView& view = Show(Keep(CardType::Hammer));
    std::vector<float> steps;
    std::vector<float> drops;
    view.OnDrag = [&](CardView&, Vector3 delta, platform::Vector2) { steps.push_back(delta.y); };
    view.OnDrop = [&](CardView&, Vector3 delta, platform::Vector2) { drops.push_back(delta.y); };
    // The same drag twice, from 568 to 628. If the second one carried on from the first, its drop
    // would report about 120 instead of 60.
    for (int drag = 0; drag < 2; ++drag) {
        Down({320, 568});
        for (float y : {588.0f, 608.0f, 628.0f}) {
            Mouse().Moved({320, y});
            Frames(1);
        }
        Up({320, 628});
    }
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_NEAR(drops[0], 60.0f, 0.5f);
    EXPECT_NEAR(drops[1], 60.0f, 0.5f);
    // The two drags make six moves, and four reported steps are enough, so not every move has to
    // arrive as a step.
    EXPECT_GE(steps.size(), 4u);
}

// The move is 40 to the right with no height, and the click afterwards shows that the view still
// takes touches.
TEST_F(CardViewTest, ASidewaysMoveNeverStartsACardsDrag) {
    CardView& view = Show(Keep(CardType::Hammer));
    int drags = 0;
    int taps = 0;
    view.OnDrag = [&](CardView&, Vector3, platform::Vector2) { ++drags; };
    view.OnTap = [&](CardView&, Vector3, platform::Vector2) { ++taps; };
    Down({320, 568});
    Mouse().Moved({360, 568});
    Frames(1);
    Up({360, 568});
    EXPECT_EQ(drags, 0);
    Click({320, 568});
    EXPECT_EQ(taps, 1);
}

// A face loaded from a faction can be tapped but not dragged. Its parts hang directly under the
// object, as "Art" or "Heart", whereas a card's face has them under "Content".
TEST_F(CardViewTest, ThePlaceholderFacesHoldNoCardAndNoDrag) {
    Faction faction(2, "People");
    auto& slot = platform::SceneObject::Create("BuyCard").AddComponent<CardView>();
    slot.Load(faction, false);
    EXPECT_EQ(slot.Card, nullptr);
    EXPECT_EQ(slot.PanRecognizer(), nullptr);
    EXPECT_NE(slot.TapRecognizer(), nullptr);
    EXPECT_EQ(slot.Object().FindChild("Art")->GetComponent<KSprite>()->SpriteName(), "PeopleBack");
    EXPECT_NE(slot.Object().FindChild("Plus"), nullptr);
    auto& back = platform::SceneObject::Create("Back").AddComponent<CardView>();
    back.Load(faction, true);
    EXPECT_EQ(back.Object().FindChild("Heart")->GetComponent<KSprite>()->Color(), Palette::ButtonsGray);
    EXPECT_EQ(back.Object().FindChild("Plus"), nullptr);
}

TEST_F(CardViewTest, TheViewFollowsItsCardAcrossMovesAndForgetsItWhenItGoes) {
    std::vector<Card> zone;
    zone.emplace_back(CardType::Hammer, 1);
    CardView& view = Show(zone.front());
    for (int i = 0; i < 8; ++i) {
        // Growing the vector moves its cards to new memory, so a view that kept the first address
        // would be left with a dangling pointer.
        zone.emplace_back(CardType::Farmer, 1);  // the list grows and moves its cards
    }
    EXPECT_EQ(view.Card, &zone.front());
    zone.front().SetATK(9);
    EXPECT_EQ(view.ATK(), 9);
    // Erasing the front shifts the eight Farmers down, so the Hammer's old place now holds a live
    // card. The view must end with null and not take over the Farmer.
    zone.erase(zone.begin());
    EXPECT_EQ(view.Card, nullptr);
}

}  // namespace
}  // namespace Alpha::test
