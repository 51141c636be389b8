#pragma once

#include "game/root/root_neighbours.hpp"
#include "platform/engine/Vector2.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "screens/turn/brokers/BrokersLedger.hpp"
#include "screens/turn/brokers/BrokersPile.hpp"
#include "ui/controls/KGUI.hpp"

#include <functional>

namespace Alpha {

class KIconButton;
class KSlicedButton;
class KSlicedSprite;
class KSprite;
class KText;

// The brokers board, a screen of the gameplay scene: the brokers' picture, the level with
// its income and capacity, the tube of money accrued over real time, the collect button
// showing the amount (refreshed once a second, its frame pulsing while the board is full)
// and the upgrade button. Each tap on the picture pays a second's income; after 1,500 to
// 1,999 taps a gift falls. Money on its way to the treasury is saved with the game as
// "BrokerMoney" and, should the board go first, paid when it is destroyed. Opened by the
// gameplay root from the consul button in its brokers role; left for the map by the
// central button or the back key.
class BrokersBoard : public KGUI, public IGameState, public IBackCatcher {
public:
    using Level = BrokersLevel;

    static constexpr const char* ObjectName = "BrokersBoard";
    static constexpr const char* MoneyKey = "BrokerMoney";
    static constexpr int TAPS_MIN = 1500;
    static constexpr int TAPS_MAX = 1999;

    // Whether the consul button may open the board now.
    static bool IsAbleToOpen();
    static Level GetLevel(int level) { return BrokersLedger::GetLevel(level); }

    BrokersBoard();

    // Builds the board, makes it the open screen and animates it in.
    void Load() override;
    // The money accrued now.
    int GetIncome() { return _ledger.GetIncome(); }
    void OnCollect();
    void OnUpgrade();
    // A tap on the picture at a screen point.
    void OnArtTapped(platform::Vector2 screen);

    void Close(std::function<void()> callBack) override { AnimateOut(std::move(callBack)); }
    void SaveState(GameSession& session) override;
    void LoadState(GameSession& session) override;
    BackAction OnBackButtonPressed() override;

    // Counted from 0; the board shows it plus one.
    int CurrentLevel() const { return _level; }
    // The amount the collect button shows.
    int Income() const { return _income; }
    // Collected or tapped money not yet in the treasury.
    int MoneyInFlight() const { return _moneyForSave; }
    int TapsUntilGift() const { return _tapTarget - _taps; }
    const BrokersPile& Pile() const { return _pile; }
    KSprite* Art() const { return _art; }
    KSlicedButton* CollectButton() const { return _collectButton; }
    KIconButton* UpgradeButton() const { return _upgradeButton; }
    KText* Stats() const { return _stats; }
    KText* LevelLabel() const { return _levelLabel; }
    // The pulsing frame of a full board; null otherwise.
    KSlicedSprite* CollectStroke() const { return _collectStroke; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void BuildCollectButton();
    void ShowLevel();
    void SetCollectPositions();
    void ShowIncome();
    void Refresh();
    void LoadMax();
    void TryDestroyMax();
    void ApplyUpgrade();
    void SendMoney(int amount, platform::Vector3 from, int banknotes, float delay = 0);
    void PayMoney(int amount);
    void AnimateIn();
    void AnimateOut(std::function<void()> callBack);

    BrokersLedger _ledger;
    int _level = 0;
    Level _levelData;
    KText* _title = nullptr;
    KSprite* _circle = nullptr;
    KText* _levelLabel = nullptr;
    KText* _stats = nullptr;
    KSprite* _art = nullptr;
    KSlicedButton* _collectButton = nullptr;
    KSprite* _collectSprite = nullptr;
    KSprite* _moneyIcon = nullptr;
    KIconButton* _upgradeButton = nullptr;
    KSlicedSprite* _pileBack = nullptr;
    BrokersPile _pile;
    int _income = 0;
    int _taps = 0;
    int _tapTarget = TAPS_MIN;
    float tick = 0;
    KSlicedSprite* _collectStroke = nullptr;
    int _moneyForSave = 0;
};

}  // namespace Alpha
