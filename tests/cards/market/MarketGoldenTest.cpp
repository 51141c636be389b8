/*
 * Compares the market with stored images, one case per tab and screen shape. Build() sets up the
 * scene for a case name, and Check() does the comparing.
 */
#include "cards/market/BlackMarketDialog.hpp"
#include "tests/cards/CardsGolden.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

// The market opened on each of its tabs, at phone and tablet shapes.
class MarketGoldenTest : public CardsGoldenFixture {
protected:
    void Build(const std::string& name) override;
};

void MarketGoldenTest::Build(const std::string& name) {
    // Any name other than "market" opens the Tyrants tab, so a new case name needs its own branch
    // here.
    Show(BlackMarketDialog::Create(name == "market" ? BlackMarketTab::Cards : BlackMarketTab::Tyrants));
    Seconds(2.0f);
}

TEST_P(MarketGoldenTest, MatchesTheGoldenImage) {
    Check();
}

INSTANTIATE_TEST_SUITE_P(Cards, MarketGoldenTest,
                         ::testing::Values(GoldenCase{"tyrants", Testing::PhoneShape}, GoldenCase{"tyrants", Testing::TabletShape},
                                           GoldenCase{"market", Testing::PhoneShape}, GoldenCase{"market", Testing::TabletShape}),
                         GoldenName);

}  // namespace
}  // namespace Alpha::test
