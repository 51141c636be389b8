/*
 * Pins down what the collection, list, array and number helpers answer, above all at their edges:
 * empty containers, indices out of range, duplicates and bounds in the wrong order. The tests call
 * the helpers directly and compare results, and several run one list through a chain of calls, so
 * the order of those lines matters. Only the shuffle test touches state outside itself: it
 * replaces the generator shared through FrameworkHelp and has to take it out again.
 */
#include "framework/core/ArrayExtensions.hpp"
#include "framework/core/CollectionsHelper.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/IListExtensions.hpp"
#include "framework/core/NormalizeHelper.hpp"
#include "framework/core/NumericExtensions.hpp"
#include "platform/io/RandomGenerator.hpp"
#include "platform/io/errors.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Ostra {
namespace {

using Helpers::CollectionsHelper;

// An index outside the collection starts over instead of failing: for three items, both 3 and -1
// give 0 as the next index and 2 as the previous one. An empty collection has no index to give and
// answers -1.
TEST(CollectionsHelperTest, IndicesWrapAndAnEmptyCollectionHasNone) {
    const std::vector<int> three{1, 2, 3};
    const std::vector<int> none;
    struct Case {
        const std::vector<int>* items;
        int index;
        int next;
        int previous;
        bool valid;
    };
    const Case cases[] = {
        {&three, 0, 1, 2, true},  {&three, 1, 2, 0, true},   {&three, 2, 0, 1, true},
        {&three, 3, 0, 2, false}, {&three, -1, 0, 2, false}, {&none, 0, -1, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollectionsHelper::GetNextIndex(*c.items, c.index), c.next) << c.index;
        EXPECT_EQ(CollectionsHelper::GetPreviousIndex(*c.items, c.index), c.previous) << c.index;
        EXPECT_EQ(CollectionsHelper::IsValidIndex(*c.items, c.index), c.valid) << c.index;
    }
    // A list has no access by index, so IsEmpty must do without it.
    const std::list<std::string> uncounted;
    EXPECT_TRUE(CollectionsHelper::IsEmpty(uncounted));
    // A bare nullptr carries no collection type, so the template argument has to be written out.
    EXPECT_TRUE(CollectionsHelper::IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_TRUE(CollectionsHelper::IsNullOrEmpty(&none));
    EXPECT_FALSE(CollectionsHelper::IsNullOrEmpty(&three));
}

// The prefix and suffix go around each item and the separator only between items, so three items
// get two separators and an empty collection gives empty text.
TEST(CollectionsHelperTest, FormattedTextPutsSeparatorsBetweenWrappedItemsOnly) {
    const std::vector<int> numbers{1, 2, 3};
    EXPECT_EQ(CollectionsHelper::ToFormatedString(numbers), "1, 2, 3");
    EXPECT_EQ(CollectionsHelper::ToString(numbers, "|", "[", "]"), "[1]|[2]|[3]");
    EXPECT_EQ(CollectionsHelper::ToFormatedString(std::vector<int>{}), "");
    // 0.1f is printed in its short form, without the digits of its binary value.
    EXPECT_EQ(CollectionsHelper::ToFormatedString(std::vector<float>{1.5f, 0.1f}), "1.5, 0.1");
    EXPECT_EQ(CollectionsHelper::ToFormatedString(
                  numbers, [](int n) { return std::to_string(n * 10); }, "; "),
              "10; 20; 30");
}

TEST(IListExtensionsTest, ShuffleDrawsFromTheSharedGeneratorDownFromTheCount) {
    // Scripts the draws so that the swaps are known: k = n - 1 keeps the order, k = 0
    // brings the first item to the back.
    class Scripted : public platform::RandomGenerator {
    public:
        // The base class wants a seed, but its value plays no part because DrawInt is overridden.
        Scripted() : RandomGenerator(1) {}
        std::vector<int> bounds;

    protected:
        // Notes the upper bound of each draw and answers 0, so that the swap partner is the first
        // item each time.
        int DrawInt(int a, int b) override {
            bounds.push_back(b);
            (void)a;
            return 0;
        }
    };
    auto scripted = std::make_unique<Scripted>();
    // The reference is taken before the move, which leaves the pointer empty. It is valid only
    // until the generator is replaced at the end of the test.
    Scripted& draws = *scripted;
    FrameworkHelp::SetRandom(std::move(scripted));

    std::vector<std::string> list{"a", "b", "c", "d"};
    IListExtensions::Shuffle(list);
    // Four items need three draws; a last item alone has nothing to swap with, so no draw with
    // bound 1 is made.
    EXPECT_EQ(draws.bounds, (std::vector<int>{4, 3, 2}));
    // n=4: swap 0,3 -> d b c a; n=3: swap 0,2 -> c b d a; n=2: swap 0,1 -> b c d a.
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "d", "a"}));
    // Takes the scripted generator out again, or later tests in the same process would go on
    // drawing zeros.
    FrameworkHelp::SetRandom(nullptr);
}

// The exclusive calls answer false and leave the list alone when the item is already there. An
// index out of range is brought to the nearest end.
TEST(IListExtensionsTest, LastItemsAndExclusiveInsertion) {
    std::vector<int> list{5, 6};
    EXPECT_EQ(IListExtensions::LastItem(list), 6);
    std::vector<int> empty;
    // LastItem throws on an empty list, while LastItemOrDefault gives back the caller's value.
    EXPECT_THROW(IListExtensions::LastItem(empty), platform::ArgumentOutOfRangeError);
    EXPECT_EQ(IListExtensions::LastItemOrDefault(empty, -1), -1);

    EXPECT_FALSE(IListExtensions::AddExclusive(list, 5));
    EXPECT_TRUE(IListExtensions::AddExclusive(list, 7));
    EXPECT_TRUE(IListExtensions::InsertExclusive(list, 99, 8)) << "an index beyond the end appends";
    EXPECT_TRUE(IListExtensions::InsertExclusive(list, -3, 4)) << "a negative index inserts at 0";
    EXPECT_TRUE(IListExtensions::InsertExclusive(list, 2, 1));
    EXPECT_FALSE(IListExtensions::InsertExclusive(list, 0, 8));
    // From 5 6 the list becomes 5 6 7, then 5 6 7 8, then 4 5 6 7 8, and the 1 inserted at index 2
    // gives this result; the refused 5 and second 8 leave no trace.
    EXPECT_EQ(list, (std::vector<int>{4, 5, 1, 6, 7, 8}));
}

// InitWith replaces the content and sets the length, so four nines become three items. Fill keeps
// the length and overwrites each place.
TEST(IListExtensionsTest, InitWithAndFillTakeGeneratorsIndexedGeneratorsAndValues) {
    std::vector<int> list{9, 9, 9, 9};
    int made = 0;
    // The generator without an index is called once for each item in order, which the counter
    // shows; the indexed one below receives 0, 1 and 2.
    EXPECT_EQ(IListExtensions::InitWith(list, [&] { return ++made; }, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(IListExtensions::InitWith(list, [](int i) { return i * i; }, 3), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(IListExtensions::InitWith(list, 7, 2), (std::vector<int>{7, 7}));

    std::array<int, 3> array{};
    EXPECT_EQ(ArrayExtensions::Fill(array, [](int i) { return i + 10; }), (std::array<int, 3>{10, 11, 12}));
    EXPECT_EQ(ArrayExtensions::Fill(array, 4), (std::array<int, 3>{4, 4, 4}));
    std::vector<std::string> texts(2);
    EXPECT_EQ(ArrayExtensions::Fill(texts, [] { return std::string("x"); }), (std::vector<std::string>{"x", "x"}));
}

// Min and Max are named after the bound they apply: Min(3, 5) raises 3 to the lower bound 5, and
// Max(7.5, 5) cuts 7.5 down to 5.
TEST(NumericHelpersTest, BoundsClampAndSmoothing) {
    const Helpers::NormalizeHelper bounds;
    EXPECT_EQ(bounds.Min(3, 5), 5);
    EXPECT_EQ(bounds.Min(std::int64_t{7}, std::int64_t{5}), 7);
    EXPECT_EQ(bounds.Max(7.5f, 5.0f), 5.0f);
    EXPECT_EQ(bounds.MinMax(-1, 0, 10), 0);
    EXPECT_EQ(bounds.MinMax(11, 0, 10), 10);
    EXPECT_EQ(bounds.MinMax(4, 0, 10), 4);

    EXPECT_EQ(NumericExtensions::Clamp(-2, 0, 5), 0);
    EXPECT_EQ(NumericExtensions::Clamp(9, 0, 5), 5);
    EXPECT_EQ(NumericExtensions::Clamp(0.5f, 0.0f, 1.0f), 0.5f);
    // With reversed bounds the lower one is tested first: 3 is below 5, so the answer is 5, and
    // the upper bound 1 is not applied to it afterwards.
    EXPECT_EQ(NumericExtensions::Clamp(3, 5, 1), 5) << "min above max: below min gives min";

    // prev goes in and comes out: the call answers 0.5 and leaves 1 in prev, so a caller has to
    // keep the variable between calls.
    float prev = 0.0f;
    EXPECT_FLOAT_EQ(NumericExtensions::Normalize(10.0f, prev), 0.5f);
    EXPECT_FLOAT_EQ(prev, 1.0f);
}

}  // namespace
}  // namespace Ostra
