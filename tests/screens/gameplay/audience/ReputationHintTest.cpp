/*
 * Checks the row of icons that a reputation hint builds from a pattern of six faction changes:
 * which entries get an icon, where each one sits, what colour its square takes and where the gain
 * is written. A helper builds a fresh hint for each pattern, and the tests read the icons back
 * from that hint, so hints made earlier in the same test do not disturb the result. Where the
 * colour matters, the faction's reputation is set first and the hint is made afterwards.
 */
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Mesh.hpp"
#include "screens/gameplay/audience/ReputationHint.hpp"
#include "screens/gameplay/audience/ReputationIcon.hpp"
#include "tests/screens/gameplay/audience/AudienceTestSupport.hpp"
#include "ui/Palette.hpp"
#include "ui/controls/KSlicedSprite.hpp"
#include "ui/controls/KText.hpp"
#include "ui/text/TextLabel.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace Alpha::test {
namespace {

using Pattern = std::array<std::int32_t, 6>;

class ReputationHintTest : public AudienceFixture {
protected:
    // The object is placed before Create runs. Each call adds another object under the same name,
    // so use the returned reference rather than a lookup by name.
    ReputationHint& Hint(const Pattern& pattern) {
        platform::SceneObject& object = platform::SceneObject::Create(ReputationHint::ObjectName);
        object.transform().SetPosition({320, 568, 0});
        ReputationHint& hint = object.AddComponent<ReputationHint>();
        hint.Create(Home(), pattern);
        return hint;
    }
    // The local x is measured from the icon's parent, so the expected offsets do not include the
    // hint's own 320.
    static float X(const ReputationIcon* icon) { return icon->transform().LocalPosition().x; }
};

TEST_F(ReputationHintTest, OnlyGainsGetIconsRightToLeftInFactionOrder) {
    // Losses and zeros alike give no icon, so a pattern without a gain leaves the list empty.
    EXPECT_TRUE(Hint({-2, 0, -1, 0, -3, 0}).Icons().empty());

    const ReputationHint& two = Hint({0, 2, -1, 0, 1, 0});
    ASSERT_EQ(two.Icons().size(), 2u);
    // The icon's object is named after the faction's index: entry 1 holds the first gain, 2, and
    // so becomes the first and rightmost icon.
    EXPECT_EQ(two.Icons()[0]->Object().Name(), "1");
    EXPECT_FLOAT_EQ(X(two.Icons()[0]), 45.5f);
    EXPECT_FLOAT_EQ(X(two.Icons()[1]), -45.5f);

    // Icons are 91 apart and centred as a group: three stand at 91, 0 and -91, two at 45.5 and
    // -45.5, and a single one at 0.
    const ReputationHint& three = Hint({1, 0, 1, 0, 1, 0});
    ASSERT_EQ(three.Icons().size(), 3u);
    EXPECT_FLOAT_EQ(X(three.Icons()[0]), 91.0f);
    EXPECT_FLOAT_EQ(X(three.Icons()[1]), 0.0f);
    EXPECT_FLOAT_EQ(X(three.Icons()[2]), -91.0f);
    EXPECT_EQ(three.Icons()[0]->Text()->Text(), "+1");

    const ReputationHint& one = Hint({0, 0, 0, 3, 0, 0});
    ASSERT_EQ(one.Icons().size(), 1u);
    EXPECT_FLOAT_EQ(X(one.Icons()[0]), 0.0f);
    EXPECT_EQ(one.Icons()[0]->SpriteName(), "RichesSmall");
}

TEST_F(ReputationHintTest, TheSquareShowsTheReputationTheGainWouldReach) {
    struct Case {
        int reputation;
        platform::Color color;
    };
    // With a gain of 2 the three cases ask for the colours of reputations 10, 11 and 3, not of the
    // current 8, 9 and 1.
    for (const Case& c : {Case{8, Palette::Teal}, Case{9, Palette::LightGreen}, Case{1, Palette::Red}}) {
        FactionOf(1).SetReputation(c.reputation);
        const ReputationHint& hint = Hint({0, 2, 0, 0, 0, 0});
        SCOPED_TRACE(c.reputation);
        // Faction 1 has an odd number: no shade.
        const platform::Color square = hint.Icons()[0]->Back()->Color();
        // The alpha is replaced by 1 because no time has run since the hint was made, and the icon
        // may still be fading in.
        EXPECT_EQ((platform::Color{square.r, square.g, square.b, 1}), c.color);
    }
    // Faction 0 also reaches 8 + 2 = 10, hence Teal again, but its even number adds a shade of
    // 0.05 to the channels.
    FactionOf(0).SetReputation(8);
    const platform::Color shaded = Hint({2, 0, 0, 0, 0, 0}).Icons()[0]->Back()->Color();
    EXPECT_NEAR(shaded.r, Palette::Teal.r + 0.05f, 1e-5f);
    EXPECT_NEAR(shaded.b, Palette::Teal.b + 0.05f, 1e-5f);
}

TEST_F(ReputationHintTest, IconsDropInAndTheirPartsFollowTheAlpha) {
    const ReputationHint& hint = Hint({0, 0, 4, 0, 0, 0});
    ReputationIcon& icon = *hint.Icons()[0];
    // The drop-in has ended by 1.5 s, with scale and alpha both at 1.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(icon.Scale().x, 1.0f);
    EXPECT_FLOAT_EQ(icon.Color().a, 1.0f);
    // The icon takes just the alpha from this colour: its own red, green and blue stay 1, while
    // the square and the text receive the 0.5.
    icon.SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    EXPECT_EQ(icon.Color(), (platform::Color{1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(icon.Back()->Color().a, 0.5f);
    EXPECT_FLOAT_EQ(icon.Text()->Color().a, 0.5f);
}

// The gain is written in the square's lower right corner, inside its rounded edge.
TEST_F(ReputationHintTest, TheGainIsDrawnInsideTheSquaresCorner) {
    // One and two digits are both tried, since the wider text reaches further to the left.
    for (const int gain : {2, 12}) {
        SCOPED_TRACE(gain);
        const ReputationHint& hint = Hint({gain, 0, 0, 0, 0, 0});
        const KText& text = *hint.Icons()[0]->Text();
        // The label's mesh is read after a frame has run, so that the text has been built.
        Frames(1);
        const std::shared_ptr<platform::Mesh>& mesh = text.Label->OwnMesh();
        ASSERT_TRUE(mesh && !mesh->Vertices().empty());
        const platform::Vector3 at = text.transform().LocalPosition();
        // The mesh bounds are relative to the text, so its local position is added to compare them
        // with the square, which spans -half to half around the icon's centre.
        const platform::Bounds& drawn = mesh->Bounds();
        const float half = ReputationIcon::SIZE / 2;
        // The square's art rounds its corners with a radius of about a tenth of its side.
        const float room = 4.0f;
        EXPECT_LE(at.x + drawn.Max().x, half - room);
        EXPECT_GE(at.y + drawn.Min().y, -half + room);
        EXPECT_GE(at.x + drawn.Min().x, -half);
        EXPECT_LE(at.y + drawn.Max().y, half);
    }
}

TEST_F(ReputationHintTest, AnIconWithoutItsFactionIsRefused) {
    ReputationIcon& icon = platform::SceneObject::Create("Icon").AddComponent<ReputationIcon>();
    EXPECT_THROW(icon.Load(), platform::NotSupportedError);
}

}  // namespace
}  // namespace Alpha::test
