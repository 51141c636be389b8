#include "platform/io/Log.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/turn/brokers/BrokersBoard.hpp"
#include "screens/turn/brokers/BrokersBoardDialog.hpp"
#include "tests/screens/turn/brokers/BrokersTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Alpha::test {
namespace {

// The full board with its "MAX" sign, and the upgrade dialog at the first level, at phone
// and tablet shapes, text kept out. REGIME_UPDATE_GOLDEN=1 rewrites them.
class BrokersGoldenTest : public BrokersFixture, public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    BrokersGoldenTest() : BrokersFixture(GetParam()) { Help::SetRandom(std::make_unique<RandomGenerator>(7)); }

    void Expect(const char* name) {
        HideTexts();
        for (const auto& entry : log.Entries()) {
            ADD_FAILURE() << entry.message;
        }
        ExpectGolden(REGIME_GOLDEN_DIR, name);
    }

    platform::LogCapture log;
};

TEST_P(BrokersGoldenTest, TheFullBoard) {
    LastUsedAgo(20'000);
    Open();
    // Near the brightest moment of the stroke's pulse.
    Seconds(0.25f);
    Expect("board_full");
}

TEST_P(BrokersGoldenTest, TheUpgradeDialog) {
    DialogsPool::Current()->ShowDialog(BrokersBoardDialog::Show(BrokersBoard::GetLevel(0), BrokersBoard::GetLevel(1), {}));
    Seconds(1.5f);
    Expect("upgrade");
}

INSTANTIATE_TEST_SUITE_P(Brokers, BrokersGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
