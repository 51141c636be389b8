#pragma once

#include "platform/engine/Vector3.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "ui/controls/KGUI.hpp"

#include <array>
#include <functional>
#include <optional>

namespace platform {
class SceneObject;
}

namespace Alpha {

class BuildingsStatus;
class KText;
class Region;
class ReportTable;
struct Answer;

// The screen after an answered petition: the region's building strip under the title and
// its six factions as rows that animate the answer's changes, apply its pattern and decide
// the wars; then the HUD's central button ends the turn. A saved game reopens it from the
// rows' saved changes, without the money pop-ups unless a war is decided.
class ReportControl : public KGUI, public IGameState, public IBackCatcher {
public:
    static constexpr const char* ObjectName = "Report";
    // A money pop-up's offset from its row's faction icon.
    static constexpr platform::Vector3 BONUS_OFFSET{27.0f, 0.0f, -1.1f};
    // The stagger of the header's and the rows' flips.
    static constexpr float DELAY = 0.08f;
    // Screen units kept free below and above the table.
    static constexpr float BOTTOM_BAR_HEIGHT = 240.0f;
    static constexpr float TITLE_HEIGHT = 170.0f;
    // The changed rows start this long after the screen is built.
    static constexpr float UPDATE_DELAY = 0.72f;
    static constexpr const char* CHANGES_KEY = "ReputationChanges";

    // A new report on an object "Report" under `parent`, not loaded: the petition's hand-over
    // loads it with the answer, the gameplay root's restore with LoadState.
    static ReportControl& Create(platform::SceneObject& parent);

    // Raises NotSupportedError: the report needs its answer or its saved changes.
    void Load() override;
    // After an answered petition in the session's active region: the stars won, the rows,
    // the answer's changes (none of a jailed faction, no losses with a consul) and the mark.
    void Load(const Answer& answer, bool isActiveConsul, int starGained);
    // Builds the screen; each row animates its change of `changes` (row order).
    void Load(bool silentBonuses, std::optional<std::array<int, 6>> changes);
    void AnimateIn();
    // Destroys the screen when the rows have gone, after `callback`.
    void AnimateOut(std::function<void()> callback);
    void Close(std::function<void()> callBack) override { AnimateOut(std::move(callBack)); }

    // "ReputationChanges0" to "ReputationChanges5": each row's change.
    void SaveState(GameSession& session) override;
    // Raises KeyNotFoundError for a missing value and InvalidCastError for one that is no
    // integer, as the bag does.
    void LoadState(GameSession& session) override;
    // Nothing while locked or until the central button is ready (the report has finished);
    // then once: to the map ending the turn, as the central button would.
    BackAction OnBackButtonPressed() override;

    ReportTable* Table() const { return _table; }
    BuildingsStatus* Header() const { return _header; }
    KText* Title() const { return _title; }

protected:
    void OnDestroy() override;

private:
    void BuildTitle(float notch);
    void HookTable();
    void ShowTutorial();

    KText* _title = nullptr;
    BuildingsStatus* _header = nullptr;
    ReportTable* _table = nullptr;
    Region* _region = nullptr;
    bool _catching = false;
};

}  // namespace Alpha
