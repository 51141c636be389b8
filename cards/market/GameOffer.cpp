/*
 * Runs the steps shared by the market's tiles: locking while an offer is processed, reporting its
 * result and driving the optional countdown. A subclass calls OnBeforeAccepting, does its work and
 * then calls OnOfferResult, which undoes the lock. Update feeds frame time to the countdown and
 * turns its ticks into Timer events and a Timeout result.
 */
#include "cards/market/GameOffer.hpp"

#include "core/GameConst.hpp"
#include "core/LangLibrary.hpp"
#include "game/root/SceneController.hpp"
#include "platform/engine/Engine.hpp"

namespace Alpha {
namespace {

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

}  // namespace

platform::Vector2 GameOffer::OfferDefaultSize() {
    return {GameConst::GUI_TOP_PANEL_SIZE().x - 23, 145};
}

std::string& GameOffer::SharedFormat() {
    static std::string format;
    return format;
}

const std::string& GameOffer::TimeLeftFormat() {
    return SharedFormat();
}

// One string serves all tiles, so after the first tile the text keeps the language it was built
// in.
void GameOffer::Awake() {
    if (SharedFormat().empty()) {
        SharedFormat() = LangLibrary::GetText("Market.TimeLeft") + ": {0}:{1:00}:{2:00}";
    }
}

void GameOffer::SetOfferTime(float seconds) {
    _countdown.SetTime(seconds);
    UpdateView();
}

void GameOffer::OnBeforeAccepting() {
    SetTouch(false);
    LockInterface();
    _countdown.SetPaused(true);
    BeforeAccepting.Raise(*this);
}

void GameOffer::OnOfferResult(GameOfferResultCode result) {
    SetTouch(true);
    _countdown.SetPaused(false);
    // A timed-out tile stays locked, an accepted one loses its time limit, and a rejected one
    // resumes its countdown and can be pressed again.
    if (result != GameOfferResultCode::Timeout) {
        if (result == GameOfferResultCode::Accepted) {
            _countdown.Clear();
        }
        UnlockInterface();
    }
    // Raised last, so listeners find touch and the tile's state already settled.
    OfferResult.Raise(*this, result);
}

void GameOffer::OnOfferTimer(float seconds) {
    Timer.Raise(*this, seconds);
}

void GameOffer::Update() {
    const OfferCountdown::Tick tick = _countdown.Step(platform::Engine::Get().Time().DeltaTime());
    if (tick.Seconds) {
        OnOfferTimer(static_cast<float>(*tick.Seconds));
    }
    if (tick.Timeout) {
        OnOfferResult(GameOfferResultCode::Timeout);
    }
}

}  // namespace Alpha
