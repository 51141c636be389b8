#pragma once

#include "cards/market/GameOfferResultCode.hpp"
#include "cards/rules/OfferCountdown.hpp"
#include "framework/core/Event.hpp"
#include "ui/controls/KGUI.hpp"

#include <string>

namespace Alpha {

// A tile of a market page: the player accepts it, it raises BeforeAccepting, does its work
// and reports exactly one OfferResult. Between the two, touch is off, its interface is
// locked and its optional countdown stands still; a countdown that runs out reports
// Timeout once.
class GameOffer : public KGUI {
public:
    Ostra::Event<GameOffer&> BeforeAccepting;
    Ostra::Event<GameOffer&, GameOfferResultCode> OfferResult;
    // The whole seconds left, each time they change.
    Ostra::Event<GameOffer&, float> Timer;

    // (the top panel's width - 23, 145).
    static platform::Vector2 OfferDefaultSize();
    // "Market.TimeLeft" followed by ": {0}:{1:00}:{2:00}", built with the first tile.
    static const std::string& TimeLeftFormat();

    float OfferTime() const { return _countdown.Time(); }
    // A negative time is stored as 0: no limit.
    void SetOfferTime(float seconds);

    virtual void OnBeforeAccepting();
    virtual void OnOfferResult(GameOfferResultCode result);
    virtual void OnOfferTimer(float seconds);
    virtual void LockInterface() {}
    virtual void UnlockInterface() {}
    virtual void UpdateView() {}

protected:
    void Awake() override;
    void Update() override;

private:
    static std::string& SharedFormat();

    OfferCountdown _countdown;
};

}  // namespace Alpha
