/*
 * Covers the speech bubble that shows an avatar beside a text: which face it takes, how its
 * expansion sizes the bubble and the text mask, and how a show or hide cycle ends. Callbacks
 * append to a shared list, which reveals both which ones ran and in what order. Because a finished
 * popup destroys itself, the tests follow it with weak handles. The last test runs the rulers'
 * localized messages through one bubble to check that they fit.
 */
#include "screens/gameplay/avatar/AvatarMessage.hpp"

#include "core/random.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "platform/localization/Localization.hpp"
#include "screens/gameplay/avatar/Avatar.hpp"
#include "screens/gameplay/avatar/Mask.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/text/TextLabel.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Alpha::test {
namespace {

class AvatarMessageTest : public Testing::ScreenFixture {
protected:
    // Leaving out the avatar asks the popup for a random face; four given numbers are used as
    // skin, top, center and bottom.
    AvatarMessage& Make(std::optional<std::array<int, 4>> avatar = std::nullopt) {
        AvatarMessage& message =
            AvatarMessage::CreatePopup("Hello", platform::Color::Black(), platform::Color::White(), avatar);
        message.transform().SetPosition({100, 600, 0});
        return message;
    }

    std::vector<std::string> calls;
};

TEST_F(AvatarMessageTest, APopupWithoutAnAvatarShowsARandomFace) {
    Help::SetRandom(std::make_unique<RandomGenerator>(21));
    RandomGenerator same(21);
    // Braces evaluate their elements from left to right, so the draws are made in the order skin,
    // top, center, bottom. Function arguments would not guarantee that order.
    const AvatarIndexes expected{same.Next(4), same.Next(35), same.Next(26), same.Next(29)};
    AvatarMessage& message = Make();
    EXPECT_EQ(message.Avatar()->Indexes(), expected);
    EXPECT_EQ(message.Text(), "Hello");
    Help::SetRandom(nullptr);

    AvatarMessage& ruler = Make(std::array<int, 4>{3, 33, 7, 6});
    EXPECT_EQ(ruler.Avatar()->Indexes(), (AvatarIndexes{3, 33, 7, 6}));
}

TEST_F(AvatarMessageTest, TheExpansionIsClampedAndDrivesTheBubbleAndTheMask) {
    AvatarMessage& message = Make();
    // Taken before any factor is set: a new popup starts collapsed, and factor 0 must lead back to
    // exactly this size.
    const platform::Vector2 collapsed = message.Size();
    // Factors are limited to the range 0 to 1: 1.5 becomes 1 and -1 becomes 0.
    message.SetExpandFactor(1.5f);
    EXPECT_EQ(message.ExpandFactor(), 1.0f);
    EXPECT_EQ(message.Size().x, 500.0f);
    EXPECT_EQ(message.Back()->Size().x, 519.0f);
    // Opened, the bubble reaches past the text's widest line: nothing is masked.
    EXPECT_FALSE(message.TextMask()->Object().ActiveSelf());
    message.SetExpandFactor(-1.0f);
    EXPECT_EQ(message.ExpandFactor(), 0.0f);
    EXPECT_EQ(message.Size(), collapsed);
    EXPECT_TRUE(message.TextMask()->Object().ActiveSelf());
    message.SetExpandFactor(0.5f);
    const platform::Vector3 mask = message.TextMask()->Object().transform().LocalPosition();
    const float right = message.Label()->transform().LocalPosition().x + message.Label()->MaxWidth();
    // The mask is positioned by its centre and its x scale is its width, so centre plus half the
    // scale gives its right edge, which has to meet the right end of the label's widest line.
    EXPECT_FLOAT_EQ(mask.x + message.TextMask()->Object().transform().LocalScale().x / 2, right);
}

TEST_F(AvatarMessageTest, HidingDuringAShowRunsOnlyTheHidesCallback) {
    AvatarMessage& message = Make();
    const platform::WeakHandle<AvatarMessage> alive(&message);
    message.ShowPopup([this] { calls.push_back("show"); });
    Seconds(1.0f);
    EXPECT_EQ(message.ExpandFactor(), 1.0f);
    // The popup is fully open after a second, but its show cycle is still running. Hiding takes
    // over from it, and the show's callback is dropped.
    message.HidePopup([this] { calls.push_back("hide"); });
    Seconds(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hide"}));
    Frames(1);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_EQ(Played(AvatarMessage::PushSfx), 1);
}

TEST_F(AvatarMessageTest, ShowingTwiceRestartsTheCycleAndRunsOnlyTheSecondCallback) {
    AvatarMessage& message = Make();
    const platform::WeakHandle<AvatarMessage> alive(&message);
    message.ShowPopup([this] { calls.push_back("first"); });
    Seconds(2.0f);
    message.ShowPopup([this] { calls.push_back("second"); });
    // The second show starts again from a flat bubble instead of carrying on from the open one.
    EXPECT_EQ(message.Scale().y, 0.0f);
    // Seven seconds after the first show nothing has been called, so the old cycle is really gone.
    // The new one ends between 5 and 6 s after its own start.
    Seconds(5.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(alive.Get(), nullptr);
    Seconds(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(alive.Get(), nullptr);
}

// The rulers' messages are shown in this bubble, whose height is the avatar's: a message of
// three lines would run over its top and bottom edges.
TEST_F(AvatarMessageTest, EveryRulersMessageFitsTheBubbleInTwoLines) {
    AvatarMessage& message = Make();
    int checked = 0;
    for (int region = 0; region < 40; ++region) {
        for (const char* kind : {".ThreatMessage", ".NeutralMessage"}) {
            // Messages are numbered from 0 and the first empty text ends the series, so the
            // numbers must have no gaps: texts behind one would go unchecked.
            for (int n = 0;; ++n) {
                const std::string key = "Region" + std::to_string(region) + kind + std::to_string(n);
                const std::string_view text = platform::Localization::Instance().GetText(key);
                if (text.empty()) {
                    break;
                }
                ++checked;
                message.SetText(std::string(text));
                // The wrapped lines are read after a frame, once the label has laid out the new
                // text.
                Frames(1);
                const auto lines = message.Label()->Label->GetWrappedText();
                // This has to stop the test on failure, since the next line dereferences the
                // value.
                ASSERT_TRUE(lines.has_value()) << key;
                EXPECT_LE(lines->Count(), 2u) << key << ": " << text;
            }
        }
    }
    // Guards against a pass without any work, for instance when no key yields a text.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace Alpha::test
