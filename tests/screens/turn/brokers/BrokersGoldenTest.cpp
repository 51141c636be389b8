#include "platform/io/Log.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/turn/brokers/BrokersLedger.hpp"
#include "screens/turn/brokers/BrokersBoardDialog.hpp"
#include "tests/screens/turn/brokers/BrokersTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Alpha::test {
namespace {

// The upgrade dialog at the first level, at phone and tablet shapes, text kept out.
// REGIME_UPDATE_GOLDEN=1 rewrites them.
class BrokersGoldenTest : public BrokersFixture, public ::testing::WithParamInterface<Testing::ScreenShape> {
protected:
    BrokersGoldenTest() : BrokersFixture(GetParam()) {}

    void Expect(const char* name) {
        HideTexts();
        for (const auto& entry : log.Entries()) {
            ADD_FAILURE() << entry.message;
        }
        ExpectGolden(REGIME_GOLDEN_DIR, name);
    }

    platform::LogCapture log;
};

TEST_P(BrokersGoldenTest, TheUpgradeDialog) {
    DialogsPool::Current()->ShowDialog(BrokersBoardDialog::Show(BrokersLedger::GetLevel(0), BrokersLedger::GetLevel(1), {}));
    Seconds(1.5f);
    Expect("upgrade");
}

INSTANTIATE_TEST_SUITE_P(Brokers, BrokersGoldenTest, ::testing::Values(Testing::PhoneShape, Testing::TabletShape),
                         [](const ::testing::TestParamInfo<Testing::ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Alpha::test
