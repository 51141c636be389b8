#pragma once

#include "core/RandomGenerator.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/DateTime.hpp"
#include "platform/io/ManualClock.hpp"
#include "platform/io/ticks.hpp"
#include "screens/turn/brokers/BrokersBoard.hpp"
#include "tests/support/ScreenFixture.hpp"

#include <cstdint>
#include <memory>

namespace Alpha::test {

// Every draw of the shared generator at the low or the high end of its range.
class EdgeRandom final : public RandomGenerator {
public:
    explicit EdgeRandom(bool high) : RandomGenerator(1), _high(high) {}

protected:
    int DrawInt(int a, int b) override { return _high ? b - 1 : a; }

private:
    bool _high;
};

// Constructed before the screen fixture and gone after it, so that the engine never holds
// a destroyed clock.
struct BrokersClock {
    platform::ManualClock clock;
};

// A running game with money for an upgrade, the engine's and the profile's UTC clock in the
// test's hand, and the board's tutorial step seen already.
class BrokersFixture : protected BrokersClock, public Testing::ScreenFixture {
protected:
    explicit BrokersFixture(Testing::ScreenShape shape = Testing::DesignShape) : ScreenFixture(shape) {
        engine.Time().SetUtcClock(clock);
        Player::SetClock(&clock);
        GameSession::SetCurrent(std::make_unique<GameSession>());
        GameSession::Current()->SetMoney(10'000'000);
        Player::RealPlayer().SetBrokersBoardTutorialEnabled(false);
    }
    ~BrokersFixture() override {
        GameSession::SetCurrent(nullptr);
        Player::SetClock(nullptr);
        Help::SetRandom(nullptr);
    }

    static int Money() { return GameSession::Current()->Money(); }
    void Wait(std::int64_t seconds) { clock.Advance(seconds * platform::Ticks::PerSecond); }
    // The board's clock as if it was last used `seconds` ago.
    void LastUsedAgo(std::int64_t seconds) {
        Player::RealPlayer().SetBrokerLastUse(
            platform::DateTime(clock.UtcNowTicks() - seconds * platform::Ticks::PerSecond, platform::DateTimeKind::Utc));
    }
    // Opens the board as the gameplay root does and lets it animate in.
    BrokersBoard& Open() {
        BrokersBoard& board = platform::SceneObject::Create(BrokersBoard::ObjectName).AddComponent<BrokersBoard>();
        board.Load();
        Seconds(1.5f);
        return board;
    }
};

}  // namespace Alpha::test
