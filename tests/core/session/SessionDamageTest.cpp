#include "core/session/GameSession.hpp"

#include "core/storage/StorageOld.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/MemoryFileSystem.hpp"
#include "tests/core/session/FakeSessionHost.hpp"
#include "tests/core/session/SessionTestBase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Alpha::Testing {
namespace {

class SessionDamageTest : public SessionTestBase {
protected:
    FakeSessionHost host;
};

// A saved session damaged at every byte, cut there or with one bit flipped, beside a sound
// old copy: the load never raises; it fails cleanly, falls back to the old copy (which the
// next save keeps) or loads the damaged file, which the next save keeps as an old copy that
// loads. A flipped bit that only changes a value cannot be seen without a checksum.
TEST_F(SessionDamageTest, DamageAtEveryByteNeverCostsTheSoundOldCopy) {
    const auto sessionFile = [](int money) {
        GameSession session;
        session.SetMoney(money);
        session.SetTurns(12);
        session.RemovedQuestions = {3, 5};
        session.World().Regions[2].NeutralMessagesCount = 4;
        return Write(session);
    };
    const std::vector<std::uint8_t> sound = sessionFile(42);
    const std::vector<std::uint8_t> newer = sessionFile(99);
    // Whether the bytes load as a session on their own.
    const auto loadsAsSession = [](const std::vector<std::uint8_t>& bytes) {
        platform::MemoryFileSystem alone;
        StorageOld::Configure(alone, "data");
        alone.WriteAll("data/session.dat", bytes);
        GameSession::SetCurrent(nullptr);
        GameSession::Load(GameSession::Type::Campaign);
        return GameSession::Current() != nullptr;
    };

    platform::LogCapture quiet;
    int fellBack = 0;
    for (std::size_t at = 0; at < newer.size(); ++at) {
        std::vector<std::uint8_t> flipped = newer;
        flipped[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
        const std::vector<std::uint8_t> cut(newer.begin(), newer.begin() + static_cast<std::ptrdiff_t>(at));
        for (const std::vector<std::uint8_t>* main : {&cut, &std::as_const(flipped)}) {
            SCOPED_TRACE(testing::Message() << (main == &cut ? "cut at " : "bit flipped at ") << at);
            platform::MemoryFileSystem caseFs;
            StorageOld::Configure(caseFs, "data");
            caseFs.WriteAll("data/session.dat", *main);
            caseFs.WriteAll("data/session_old.dat", sound);
            GameSession::SetCurrent(nullptr);
            ASSERT_NO_THROW(GameSession::Load(GameSession::Type::Campaign));
            GameSession* session = GameSession::Current();
            if (session == nullptr) {
                EXPECT_EQ(caseFs.Files(),
                          (std::vector<std::string>{"data/session.dat", "data/session_old.dat"}));
                continue;
            }
            session->SetTurns(13);
            ASSERT_TRUE(session->Save());
            const std::vector<std::uint8_t> old = caseFs.ReadAll("data/session_old.dat");
            if (caseFs.Exists("data/session_damaged.dat")) {
                ++fellBack;
                EXPECT_EQ(old, sound);
            } else {
                EXPECT_EQ(old, *main);
                EXPECT_TRUE(loadsAsSession(old)) << "a damaged file became the old copy";
            }
        }
    }
    // Every cut is seen, and the flips that change a count or a code.
    EXPECT_GT(fellBack, static_cast<int>(newer.size()));
}

}  // namespace
}  // namespace Alpha::Testing
