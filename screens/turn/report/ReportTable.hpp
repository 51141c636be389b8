#pragma once

#include "core/DialogResult.hpp"
#include "game/root/SceneComponent.hpp"
#include "platform/engine/Color.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Alpha {

class ActionTransformTarget;
class Faction;
class FactionReport;
class Region;
struct Answer;

// The six faction rows of one region in display order (GameConst::FACTIONS_ORDER). It
// animates reputation changes, applies an answer's pattern to the region and, once all has
// come to rest, decides the region's wars: a war at 10 is won, a war at 0 lost (the region,
// or the game at home), a faction at 20 rises in rebellion, fought or suppressed for stars.
// When nothing is left to decide it shows each row's money and hands over through
// OnFinished. A war lost at home ends the game through the gameplay root's neighbours
// (GameEnd, and Leaders for the result screen's friends). The turn report owns one; the map's region panel builds one too and sets
// ActiveUpdates to -1 at once, so it never decides, shows money or hands over.
class ReportTable : public SceneComponent {
public:
    using Callback = std::function<void()>;
    // A row's money: the amount, the row and the world position of its faction icon.
    using MoneyShow = std::function<void(int amount, FactionReport& row, platform::Vector3 iconPosition)>;

    static constexpr float WAIT_TIME = 0.2f;
    static constexpr int RowCount = 6;

    // Running updates, dialogs and war animations; 0 idle and due for a check, -1 finished.
    int ActiveUpdates = 0;
    // Runs once, when the report finishes, with the region's id.
    std::function<void(int regionId)> OnFinished;
    // Shows a row's money pop-up; when empty no money is shown.
    MoneyShow ShowMoney;

    FactionReport* operator[](int i) const { return _items[static_cast<std::size_t>(i)]; }
    int Length() const { return RowCount; }
    int Count() const { return RowCount; }
    float Height() const;

    // `changes` (row order) are what each row animates from; none for no change.
    void Create(Region& region, bool silentBonus, std::optional<std::array<int, RowCount>> changes = std::nullopt);
    void AnimateIn(float delay, Callback callback, float startDelay);
    void AnimateOut(float delay, Callback callback, float startDelay);
    // Animates the rows the pattern changes, one after another `delay` seconds on, and
    // applies the pattern to the region (jailed factions unchanged, with a consul no losses).
    void UpdateValues(const Answer& answer, float delay, bool isActiveConsul);

    // Starts a dialog for every decision due and answers how many it started.
    int CheckWars();
    // The rebellion of row `id` becomes a war row.
    void StartWars(int id);
    // The won war of row `id` becomes a plain row; `callback` after its crosses landed.
    void StopWar(int id, Callback callback);
    platform::Routine ShowBonuses();

    Region* GetRegion() const { return _region; }
    bool SilentBonus() const { return _silentBonus; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The faction row `i` stands for in the region now (a lost region has fresh ones).
    Faction& FactionOf(int i) const;
    // Whether the region still holds the faction of row `i` (it was not lost meanwhile).
    bool StillHolds(int i) const;
    void Finish();
    void Victory(int i);
    void OnVictoryAnswered(int i);
    void Defeat(int i);
    void PlanRebellions();
    void OnRebellionAnswered(int id, DialogResult result);
    void Settled();
    FactionReport& MakeRow(int i, bool war, const char* name, platform::Vector3 local, platform::Color color,
                           int changes);
    // The crosses of a new row drop in one after another from 0.6 s on; `landed` after the
    // last one (at once when it has none).
    void DropCrosses(FactionReport& row, Callback landed);
    ActionTransformTarget& Timer();

    Region* _region = nullptr;
    bool _silentBonus = false;
    std::array<FactionReport*, RowCount> _items{};
    std::optional<std::vector<int>> _plannedWars;
    bool _activeUpdate = false;
    std::shared_ptr<ActionTransformTarget> _timer;
};

}  // namespace Alpha
