/*
 * Checks the hand, a fan of cards on a turning wheel, and the party with its slots. The fan's
 * angles and the insert index are tested as plain functions first; then a real hand gets its cards
 * through AddCard and is turned by direct scrolls, momentum, mouse wheel and drags. All of these
 * end in the wheel's angle, which the tests read back along with the cards' positions. Cards glide
 * to their places, so positions are read after a wait.
 */
#include "battle/rules/CardsCollection.hpp"
#include "battle/views/ArmyHandView.hpp"
#include "battle/views/ArmyPartyView.hpp"
#include "battle/views/CardViews.hpp"
#include "battle/views/HandButton.hpp"
#include "battle/views/PartySlot.hpp"
#include "battle/views/hand_fan.hpp"
#include "core/profile/Player.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/gestures/PanGesture.hpp"
#include "tests/battle/views/view_fixture.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSprite.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Alpha::test {
namespace {

using platform::Vector3;

// In these cases n cards cover 2n degrees, from 90 + n down to 90 - n, so the gap is 2n / (n - 1):
// 4 degrees for two cards and 2.5 for five. A single card stands at 90. The second argument is
// added to every angle.
TEST(HandFan, CardsSpreadTwoDegreesEachAroundTheTopOfTheWheel) {
    EXPECT_EQ(FanAngles(1, 0), (std::vector<float>{90}));
    EXPECT_EQ(FanAngles(2, 0), (std::vector<float>{92, 88}));
    EXPECT_EQ(FanAngles(5, 0), (std::vector<float>{95, 92.5f, 90, 87.5f, 85}));
    EXPECT_EQ(FanAngles(2, -3), (std::vector<float>{89, 85})) << "a turned wheel turns the fan";
    EXPECT_TRUE(FanAngles(0, 0).empty());
}

// The result is the index of the first x strictly greater than the dropped one: 150 gives 1, and
// 200 passes the equal card and gives 2. When none is greater the result is -1, which means the
// end and also covers an empty hand.
TEST(HandFan, ADroppedCardGoesBeforeTheFirstCardRightOfIt) {
    const std::vector<float> xs{100, 200, 300};
    EXPECT_EQ(InsertIndex(xs, 50), 0);
    EXPECT_EQ(InsertIndex(xs, 150), 1);
    EXPECT_EQ(InsertIndex(xs, 200), 2) << "a card at the same x stays right of it";
    EXPECT_EQ(InsertIndex(xs, 350), -1);
    EXPECT_EQ(InsertIndex({}, 10), -1);
}

// Starts each test with an empty player's hand at (320, 300), with the war tutorial off and in the
// mode that has the fill button.
class HandViewTest : public BattleViewTest {
protected:
    HandViewTest() : hand(platform::SceneObject::Create("PlayerHand").AddComponent<ArmyHandView>()) {
        Player::RealPlayer().SetWarTutorialEnabled(false);
        hand.transform().SetPosition({320, 300, 0});
        hand.Load(empty, true);
        hand.SetMode(false);
    }

    // The view is put at the hand's height, so x alone decides its place unless forceInsert names
    // one. AddCard's index goes to result when a pointer is given; -1 means the card was appended.
    CardView& Add(float x, int forceInsert = -1, int* result = nullptr) {
        CardView& view = CardViews::Create(Keep(CardType::Hammer), false, true, 0, false, false);
        view.transform().SetPosition({x, 300, 0});
        const int index = hand.AddCard(view, forceInsert);
        if (result != nullptr) {
            *result = index;
        }
        return view;
    }
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            // From x 1000 on, each card is right of the whole fan and of the card added just
            // before it, so it goes to the end even while the others are still gliding.
            Add(1000.0f + static_cast<float>(i));
        }
        Seconds(0.3f);
    }
    float WheelZ() const {
        const float z = hand.Wheel()->transform().LocalEulerAngles().z;
        // Euler angles are read as 0 to 360; this turns 357 back into -3, so the sign shows which
        // way the wheel was turned.
        return z > 180.0f ? z - 360.0f : z;
    }

    CardsCollection empty{CardsCollection::Type::Hand};
    // Created in the scene as a component, so the fixture only refers to it.
    ArmyHandView& hand;
};

TEST_F(HandViewTest, OneCardStandsUprightAndTwoLeanAway) {
    CardView& first = Add(320);
    Seconds(0.3f);
    EXPECT_NEAR(first.transform().Position().x, 320.0f, 0.01f);
    EXPECT_NEAR(first.transform().Position().y, 300.0f, 0.01f) << "the wheel's top is the hand's origin";
    CardView& second = Add(400);
    Seconds(0.3f);
    // Two cards stand at 92 and 88 degrees on the wheel. Upright is 90, so the first leans by 2
    // and the second by -2, which reads as 358.
    const float lean = first.transform().EulerAngles().z;
    EXPECT_NEAR(lean, 2.0f, 0.01f);
    EXPECT_NEAR(second.transform().EulerAngles().z, 358.0f, 0.01f);
    // The wheel's radius is 1800: the cosine of 92 degrees is about -0.035, which puts the first
    // card some 63 left of the centre, near x 257.
    EXPECT_NEAR(first.transform().Position().x, 320.0f + 1800.0f * std::cos(92.0f * 3.14159265f / 180.0f), 0.05f);
    EXPECT_LT(second.transform().LocalPosition().z, first.transform().LocalPosition().z) << "later cards nearer";
}

// The two cards settle near x 257 and 383, so -100 lies left of both and 900 right of both. The
// last card is also dropped at 900, but its forced place 1 is what counts.
TEST_F(HandViewTest, InsertIndexesComeFromTheDropPosition) {
    Add(300);
    Add(340);
    Seconds(0.3f);
    int result = 99;
    CardView& left = Add(-100, -1, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(hand.Cards.front(), &left);
    CardView& right = Add(900, -1, &result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(hand.Cards.back(), &right);
    Add(900, 1, &result);
    EXPECT_EQ(result, 1) << "a forced place wins over the position";
}

// Scrolling by 100 turns the wheel by -3 degrees, 0.03 a unit. The ninth card keeps that angle; of
// the two removals the first leaves eight cards and the second seven, where the wheel goes back to
// 0.
TEST_F(HandViewTest, AHandOfEightKeepsItsScrollAndSevenResetsIt) {
    Fill(8);
    ASSERT_TRUE(hand.Scroll(100));
    const float turned = WheelZ();
    EXPECT_NEAR(turned, -3.0f, 1e-3f);
    Add(2000);
    EXPECT_NEAR(WheelZ(), turned, 1e-3f) << "nine cards keep the scroll";
    hand.RemoveCard(*hand.Cards.back());
    hand.RemoveCard(*hand.Cards.back());
    EXPECT_NEAR(WheelZ(), 0.0f, 1e-3f) << "seven cards reset it";
}

TEST_F(HandViewTest, ScrollIsRefusedAtTheEdgesAndWithoutCards) {
    EXPECT_FALSE(hand.Scroll(10));
    Add(320);
    Seconds(0.3f);
    EXPECT_FALSE(hand.Scroll(10)) << "the only card is already well inside the left edge";
    EXPECT_FALSE(hand.Scroll(-10)) << "and well inside the right edge";
}

TEST_F(HandViewTest, AFlickDecaysAndAnEdgeBouncesItBack) {
    Fill(8);
    hand.StartMomentum(300);
    int frames = 0;
    // The frame limit keeps the test from hanging if the momentum never dies down; the check after
    // the loop then fails.
    while (hand.HasMomentum() && frames < 2000) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(hand.HasMomentum()) << "ends once the impulse is 0.1 or less";
    EXPECT_LT(WheelZ(), 0.0f);

    // A second hand with one card, which cannot scroll either way, so the flick meets the edge in
    // its very first frame.
    CardsCollection none{CardsCollection::Type::Hand};
    auto& single = platform::SceneObject::Create("EnemyHand").AddComponent<ArmyHandView>();
    single.Load(none, false);
    CardView& only = CardViews::Create(Keep(CardType::Hammer), false, true, 0, false, false);
    single.AddCard(only, -1);
    single.StartMomentum(1000);
    Frames(1);
    const float step = 1000.0f * Step;
    // The impulse first loses four times the frame's step and is then reversed at 6 percent. With
    // frames of 1/60 second the step is 16.7, so 1000 falls to about 933 and bounces back as about
    // -56.
    EXPECT_FLOAT_EQ(single.Impulse(), (1000.0f - 4.0f * step) * -0.06f);
}

// The button goes and comes with an animation, so each check waits before reading whether its
// object is active.
TEST_F(HandViewTest, TheFillButtonLeavesWithTheFirstCardAndReturnsWithTheLast) {
    ASSERT_NE(hand.AutoButton(), nullptr);
    hand.AnimateIn(0, {});
    Seconds(0.5f);
    EXPECT_TRUE(hand.AutoButton()->Object().ActiveSelf());
    CardView& card = Add(320);
    Seconds(1.0f);
    EXPECT_FALSE(hand.AutoButton()->Object().ActiveSelf());
    hand.RemoveCard(card);
    Seconds(0.5f);
    EXPECT_TRUE(hand.AutoButton()->Object().ActiveSelf());
    int builds = 0;
    hand.OnAutoBuild = [&] { ++builds; };
    hand.AutoButton()->InvokePress();
    EXPECT_EQ(builds, 1);
}

// With no cards there is nothing to animate: the callback runs inside the call itself, before any
// frame passes, and the delay is returned unchanged.
TEST_F(HandViewTest, AnEmptyHandAnimatesOutAtOnceAndReturnsItsDelay) {
    hand.SetMode(true);
    int calls = 0;
    EXPECT_FLOAT_EQ(hand.AnimateOut(0.7f, [&] { ++calls; }), 0.7f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hand.AutoButton(), nullptr) << "the battle layout has no fill button";
}

// The hand stands at y 300, so 420 is 120 above it and accepted, while 460 is 160 above and
// refused.
TEST_F(HandViewTest, CanAddCardMeasuresTheDropZone) {
    CardView& near = CardViews::Create(Keep(CardType::Hammer), false, true, 0, false, false);
    near.transform().SetPosition({320, 420, 0});
    EXPECT_TRUE(hand.CanAddCard(near));
    near.transform().SetPosition({320, 460, 0});
    EXPECT_FALSE(hand.CanAddCard(near)) << "150 above the hand is the edge";
}

// One notch is 2 degrees, and a negative notch turns the wheel the positive way without leaving
// momentum.
TEST_F(HandViewTest, TheWheelTurnsTheFanACardANotchUpToTheEdges) {
    Fill(11);
    const auto turn = [&](float notches) {
        Mouse().Wheel({320, 300}, notches);
        Frames(1);
    };
    turn(-1);
    EXPECT_NEAR(WheelZ(), 2.0f, 1e-3f) << "towards the user turns the right-hand cards in, by one card";
    EXPECT_FALSE(hand.HasMomentum());
    // Thirty more notches would be 60 degrees, far more than the fan needs, so the turning has to
    // be stopped by the edge.
    for (int i = 0; i < 30; ++i) {
        turn(-1);
    }
    // One card's step along the rim is 1800 x 2 degrees, about 63 units.
    const float last = hand.Cards.back()->transform().Position().x;
    EXPECT_LT(last, Help::TargetScreenMax().x - 100.0f);
    EXPECT_GT(last, Help::TargetScreenMax().x - 100.0f - 63.0f) << "stopped at the last step past the edge margin";
    for (int i = 0; i < 30; ++i) {
        turn(1);
    }
    const float first = hand.Cards.front()->transform().Position().x;
    EXPECT_GT(first, Help::TargetScreenZero().x + 100.0f);
    EXPECT_LT(first, Help::TargetScreenZero().x + 100.0f + 63.0f);
}

// A long hand stands as a fan centred on the view, wider than the screen; a drag sideways
// brings its end cards in until they stand just past 100 units inside the screen's edges.
TEST_F(HandViewTest, ALongHandIsACentredFanThatADragScrollsUpToTheEdgeMargins) {
    Fill(8);
    for (const std::size_t count : {9u, 10u, 11u}) {
        // Adds one card a round, so the same hand is checked with nine, ten and eleven cards.
        Fill(1);
        ASSERT_EQ(hand.Cards.size(), count);
        SCOPED_TRACE(count);
        const float centre = hand.transform().Position().x;
        for (std::size_t i = 0; i < count; ++i) {
            const float left = hand.Cards[i]->transform().Position().x - centre;
            const float right = hand.Cards[count - 1 - i]->transform().Position().x - centre;
            // The first and last cards, the second and last but one and so on lie equally far from
            // the centre, which shows that no scroll is left over.
            EXPECT_NEAR(left, -right, 0.5f) << "card " << i << " mirrors card " << count - 1 - i;
        }
        EXPECT_LT(hand.Cards.front()->transform().Position().x, Help::TargetScreenZero().x + 100.0f);
        EXPECT_GT(hand.Cards.back()->transform().Position().x, Help::TargetScreenMax().x - 100.0f);
    }
    const float y = hand.transform().Position().y + 100.0f;
    // A slow drag that ends at rest leaves no momentum behind.
    const auto drag = [&](float dx) {
        // Sixty equal moves, one a frame: a drag of 1500 goes 25 units at a time, or 0.75 degrees
        // at 0.03 a unit.
        float x = 320.0f;
        Down({x, y});
        for (int i = 0; i < 60; ++i) {
            x += dx / 60.0f;
            Mouse().Moved({x, y});
            Frames(1);
        }
        Mouse().Moved({x, y});
        Frames(1);
        Up({x, y});
        Frames(1);
    };
    drag(1500.0f);
    // One step of the drag turns the fan by 0.75 degrees, about 24 units along the rim.
    const float first = hand.Cards.front()->transform().Position().x;
    EXPECT_GT(first, Help::TargetScreenZero().x + 100.0f);
    EXPECT_LT(first, Help::TargetScreenZero().x + 100.0f + 30.0f);
    // Twice as long as the first drag, because it has to undo that scroll before it can bring in
    // the other end.
    drag(-3000.0f);
    const float last = hand.Cards.back()->transform().Position().x;
    EXPECT_LT(last, Help::TargetScreenMax().x - 100.0f);
    EXPECT_GT(last, Help::TargetScreenMax().x - 100.0f - 30.0f);
}

// The finger lands on a card in the hand: the first gesture recognised wins the touch.
TEST_F(HandViewTest, ASidewaysSwipeOverACardScrollsAndTheCardsDragFails) {
    Fill(8);
    CardView& card = *hand.Cards[3];
    // Taken before the touch: the card moves with the scrolling hand, but the mouse path must stay
    // a straight line from here.
    const Vector3 at = card.transform().Position();
    int drags = 0;
    int failed = 0;
    card.OnDrag = [&](CardView&, Vector3, platform::Vector2) { ++drags; };
    card.OnDragFailed = [&](CardView&, Vector3, platform::Vector2) { ++failed; };
    Down({at.x, at.y});
    for (float dx : {10.0f, 20.0f, 30.0f, 40.0f}) {
        Mouse().Moved({at.x + dx, at.y});
        Frames(1);
    }
    Up({at.x + 40, at.y});
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_LT(WheelZ(), 0.0f) << "the hand scrolled";
}

// The same swipe turned upwards: now the card's drag wins, and the hand neither turns during it
// nor keeps momentum after the release.
TEST_F(HandViewTest, AnUpwardSwipeOverACardLiftsItAndTheHandStays) {
    Fill(8);
    CardView& card = *hand.Cards[3];
    const Vector3 at = card.transform().Position();
    int drags = 0;
    card.OnDrag = [&](CardView&, Vector3, platform::Vector2) { ++drags; };
    Down({at.x, at.y});
    for (float dy : {10.0f, 20.0f, 30.0f, 40.0f}) {
        Mouse().Moved({at.x, at.y + dy});
        Frames(1);
    }
    Up({at.x, at.y + 40});
    EXPECT_GE(drags, 1);
    EXPECT_NEAR(WheelZ(), 0.0f, 1e-4f);
    EXPECT_FALSE(hand.HasMomentum());
}

class PartyViewTest : public BattleViewTest {};

// With a delay of 0.2 the callback is still out at 0.75 seconds and has come once by 0.85,
// although no slot holds a card.
TEST_F(PartyViewTest, SlotsAnimateEvenEmptyAndTheCallbackComesWithSlotThree) {
    CardsCollection party{CardsCollection::Type::Party};
    auto& view = platform::SceneObject::Create("PlayerParty").AddComponent<ArmyPartyView>();
    view.Load(party, true);
    EXPECT_FLOAT_EQ(view.Slots[0]->transform().LocalPosition().x, -225.0f);
    EXPECT_FLOAT_EQ(view.Slots[3]->transform().LocalPosition().x, 225.0f);
    EXPECT_FALSE(view.CanAttack());
    int calls = 0;
    view.AnimateIn(0.2f, [&] { ++calls; });
    Seconds(0.75f);
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1);
}

// Both rounds make the same calls and differ only in the player flag. CanAttack is true for either
// side; the flag decides only whether the markers are shown.
TEST_F(PartyViewTest, TheAttackMarkerPulsesForThePlayerOnly) {
    for (const bool player : {true, false}) {
        CardsCollection party{CardsCollection::Type::Party};
        Card& card = Keep(CardType::Hammer);
        card.SetAbleToAttack(true);
        auto& view = platform::SceneObject::Create(player ? "PlayerParty" : "EnemyParty").AddComponent<ArmyPartyView>();
        view.Load(party, player);
        CardView& cv = CardViews::Create(card, true, true, 0, false, false);
        view.AddCard(1, cv);
        view.SortImmediate();
        EXPECT_TRUE(view.CanAttack());
        Frames(2);
        const platform::Color marker = view.Slots[1]->Marker(0)->Color();
        if (player) {
            EXPECT_GT(marker.a, 0.5f) << "the first pulse comes at once";
            Seconds(1.0f);
            EXPECT_GT(view.Slots[1]->Marker(1)->Color().a, 0.5f) << "the second marker a second later";
            // Once the card can no longer attack, both markers must be fully transparent within
            // two frames, wherever their pulses were.
            card.SetAbleToAttack(false);
            Frames(2);
            EXPECT_FLOAT_EQ(view.Slots[1]->Marker(0)->Color().a, 0.0f);
            EXPECT_FLOAT_EQ(view.Slots[1]->Marker(1)->Color().a, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(marker.a, 0.0f) << "never on the enemy's party";
        }
    }
}

}  // namespace
}  // namespace Alpha::test
