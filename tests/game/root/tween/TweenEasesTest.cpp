/*
 * Checks that an ease reshapes the progress of the tween it wraps, by formula or by a curve looked
 * up by tag. Curves come from a JSON resource that TweenCurvesCollection reads; the tests place
 * their own text there and then go through Instance(). Bad input is covered at both levels: an
 * unknown tag or a null curve throws from the ease's constructor, while unreadable JSON is logged
 * and leaves an empty collection.
 */
#include "game/root/tween/EaseCurve.hpp"
#include "game/root/tween/Eases.hpp"
#include "game/root/tween/TweenCurvesCollection.hpp"
#include "game/root/tween/VectorBy.hpp"
#include "platform/engine/BytesAsset.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "tests/game/root/tween/TweenTestSupport.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Tween::test {
namespace {

using platform::Vector3;

class TweenEasesTest : public TweenTest {
protected:
    // Puts the text where the collection looks for its resource. The tests call it before they
    // first ask for the collection or build an ease by tag.
    void Source(const std::string& json) {
        const std::vector<std::uint8_t> bytes(json.begin(), json.end());
        engine.Resources().Register<platform::BytesAsset>(TweenCurvesCollection::ResourcePath,
                                                          std::make_shared<platform::BytesAsset>(bytes));
    }
    static std::unique_ptr<PositionTo> MoveX(float x, float duration) {
        return std::make_unique<PositionTo>(Vector3{x, 0, 0}, duration);
    }
    float X() { return node.transform().LocalPosition().x; }

    platform::SceneObject& node = Node();
};

TEST_F(TweenEasesTest, EaseLastsItsTweensDurationAndHandsItTheFormula) {
    auto ease = std::make_shared<EaseRateOut>(MoveX(1, 0.3f), 4.0f);
    EXPECT_FLOAT_EQ(ease->Duration(), 0.3f);
    engine.Time().SetFixedStep(0.01875f);  // 0.0625 of 0.3 s
    RunTween(node.transform(), ease);
    // The second step is at progress 0.0625, and its fourth root is 0.5, so x is half way.
    Step(2);
    EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(TweenEasesTest, CurveByTagTakesTheFirstItemAndSeesLaterEdits) {
    Source(R"({"items": [
        {"tag": "twice", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
        {"tag": "twice", "keys": [{"time": 0, "value": 5}, {"time": 1, "value": 5}]}]})");
    // Both items carry the tag. The flat second curve would put x at 50, so the check below tells
    // which one was taken.
    auto ease = std::make_shared<EaseCurve>("twice", MoveX(10, 1.0f));
    RunTween(node.transform(), ease);
    Step(3);
    // Hermite with flat ends between 0 and 2 at 0.5 gives 1: the move is at 10 x 1.
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    // The ease shares the curve with the collection, so the new key counts at once. At progress
    // 0.75 the edited curve gives about 1 and x is near 10; unedited it would give 1.6875 and x
    // 16.875, above the limit of 15.
    TweenCurvesCollection::Instance()->FindItem("twice")->Curve()->AddKey({0.5f, 0.0f, 0.0f, 0.0f});
    Step(1);
    EXPECT_LT(X(), 20.0f * 0.75f);
}

TEST_F(TweenEasesTest, MissingTagAndNullCurveFailInTheConstructor) {
    Source(R"({"items": []})");
    try {
        // The tag is looked up in the constructor, so the error appears here and not on the first
        // frame.
        EaseCurve missing("pop", MoveX(1, 1.0f));
        FAIL() << "unknown tag accepted";
    } catch (const platform::MissingMemberError& error) {
        EXPECT_STREQ(error.what(), "There is no tween curve with tag 'pop'");
    }
    try {
        EaseCurve none(std::shared_ptr<platform::AnimationCurve>{}, MoveX(1, 1.0f));
        FAIL() << "null curve accepted";
    } catch (const platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "curve");
    }
}

TEST_F(TweenEasesTest, UnreadableCurveSourceIsLoggedAndGivesAnEmptyCollection) {
    platform::LogCapture log;
    // The JSON breaks off in the middle of an item. Asking for the collection must not throw.
    Source("{\"items\": [ {\"tag\": 3");
    EXPECT_EQ(TweenCurvesCollection::Instance()->Count(), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "TweenCurvesCollection"));
}

TEST_F(TweenEasesTest, ShippedCollectionLoadsCleanly) {
    platform::LogCapture log;
    std::ifstream file(REGIME_TWEEN_CURVES_SOURCE);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also reads as empty text, so this stops the test before the
    // parse could mislead.
    ASSERT_FALSE(text.empty());
    // The shipped file holds no curves; adding one means changing this count.
    EXPECT_EQ(TweenCurvesCollection::FromJson(text)->Count(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TweenEasesTest, CollectionItemsAndTheirDefaults) {
    TweenCurvesCollection collection;
    auto item = std::make_shared<TweenCurvesCollectionItem>();
    EXPECT_EQ(item->Curve()->Evaluate(0.25f), 0.25f) << "linear from (0, 0) to (1, 1)";
    // Setting null leaves the item with a usable curve, whereas the constructor at the end of this
    // test refuses null.
    item->SetCurve(nullptr);
    EXPECT_NE(item->Curve(), nullptr);
    collection.Add(item);
    // A null item is ignored, so the count stays at 1.
    collection.Add(nullptr);
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_EQ(collection.FindItem(""), item);
    EXPECT_TRUE(collection.Remove(*item));
    EXPECT_FALSE(collection.Remove(*item));
    EXPECT_THROW(TweenCurvesCollectionItem("x", nullptr), platform::ArgumentNullError);
}

}  // namespace
}  // namespace Tween::test
