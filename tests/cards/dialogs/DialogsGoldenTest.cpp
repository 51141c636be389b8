#include "cards/dialogs/UnitUpgradeDialog.hpp"
#include "cards/dialogs/UnlockCardDialog.hpp"
#include "core/world/Region.hpp"
#include "core/world/World.hpp"
#include "tests/cards/CardsGolden.hpp"

#include <gtest/gtest.h>

namespace Alpha::test {
namespace {

// The card sheet of a level-2 card with one copy in purchase mode and the unlock dialog, at phone and tablet shapes.
class DialogsGoldenTest : public CardsGoldenFixture {
protected:
    void Build(const std::string& name) override;
};

void DialogsGoldenTest::Build(const std::string& name) {
    if (name == "sheet") {
        Store(CardType::Banker, 2, 1);
        Show(UnitUpgradeDialog::Show(nullptr, CardType::Banker, nullptr, 0));
    } else {
        const Faction& faction = *GameSession::Current()->World().Home().Factions[2];
        Show(UnlockCardDialog::Create(faction, nullptr, nullptr));
    }
    Seconds(1.5f);
}

TEST_P(DialogsGoldenTest, MatchesTheGoldenImage) {
    Check();
}

INSTANTIATE_TEST_SUITE_P(Cards, DialogsGoldenTest,
                         ::testing::Values(GoldenCase{"sheet", Testing::PhoneShape}, GoldenCase{"sheet", Testing::TabletShape},
                                           GoldenCase{"unlock", Testing::PhoneShape}, GoldenCase{"unlock", Testing::TabletShape}),
                         GoldenName);

}  // namespace
}  // namespace Alpha::test
