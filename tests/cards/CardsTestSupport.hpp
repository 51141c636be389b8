/*
 * Gives card and market tests a running game with plenty of money and stars, and the global hooks
 * that the dialogs use to find each other. CardsFixture owns the card dialogs, the market dialogs
 * and a fake host, and installs pointers to them for the length of one test. Tests write a card's
 * state with Store, show a dialog, let frames pass and read the results.
 */
#pragma once

#include "cards/dialogs/CardDialogs.hpp"
#include "cards/market/IMarketHost.hpp"
#include "cards/market/MarketDialogs.hpp"
#include "cards/splash/CardsSplashController.hpp"
#include "core/cards/CardsLibrary.hpp"
#include "core/profile/Player.hpp"
#include "core/session/GameSession.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/Dialog.hpp"
#include "tests/support/ScreenFixture.hpp"
#include "ui/effects/effect_assets.hpp"

#include <memory>

namespace Alpha::test {

// The gameplay root as the market sees it: present or not, counting the splashes asked for.
class FakeMarketHost final : public IMarketHost {
public:
    bool InGame() const override { return inGame; }
    bool IsAbleToShowVungle() const override { return videoOffered; }
    void SetLastVungleTurn(int turn) override { lastVungleTurn = turn; }
    void HideVungleButton() override { ++hiddenButtons; }
    void LoadCardsSplash() override { ++splashes; }
    void RaiseStarsCounter(bool raised) override { starsRaised = raised; }

    // The first two are answers a test can choose; the rest record what was asked of the host, and
    // nothing is really shown.
    bool inGame = true;
    bool videoOffered = false;
    int lastVungleTurn = -2;
    int hiddenButtons = 0;
    int splashes = 0;
    bool starsRaised = false;
};

// A running default game over the screen fixture, the real card sheet and market installed
// and a fake gameplay root for the market.
class CardsFixture : public Testing::ScreenFixture {
protected:
    // The session has to be current before its money can be set through Current().
    explicit CardsFixture(Testing::ScreenShape shape = Testing::DesignShape) : ScreenFixture(shape) {
        GameSession::SetCurrent(std::make_unique<GameSession>());
        GameSession::Current()->SetMoney(10'000'000);
        Player::RealPlayer().SetStarCoins(10'000);
        ICardDialogs::Install(&cards);
        IMarketDialogs::Install(&market);
        IMarketHost::Install(&host);
        RegisterEffectAssets(engine.Resources());
    }
    // The hooks hold plain pointers to members of this fixture, so they are cleared here, before
    // those members are destroyed.
    ~CardsFixture() override {
        IMarketHost::Install(nullptr);
        IMarketDialogs::Install(nullptr);
        ICardDialogs::Install(nullptr);
        GameSession::SetCurrent(nullptr);
    }

    // The enum's number is the index, so the library's rows must stay in the order of CardType.
    static const CardData& Row(CardType type) { return CardsLibrary::Cards()[static_cast<std::size_t>(type)]; }
    static void Store(CardType type, int level, int collected) {
        Row(type).SetLevel(level);
        Row(type).SetCollected(collected);
    }
    static void Show(Dialog& dialog) { DialogsPool::Current()->ShowDialog(dialog); }

    CardDialogs cards{[](platform::SceneObject& parent) -> ICardsSplashScreen* {
        return &CardsSplashController::Create(&parent);
    }};
    MarketDialogs market;
    FakeMarketHost host;
};

}  // namespace Alpha::test
