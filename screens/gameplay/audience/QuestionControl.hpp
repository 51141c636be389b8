#pragma once

#include "core/DialogResult.hpp"
#include "core/petitions/Question.hpp"
#include "screens/gameplay/audience/ConsulReveal.hpp"
#include "screens/gameplay/IGameState.hpp"
#include "ui/controls/KText.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {
class SceneObject;
}

namespace Alpha {

class Building;
class ConsulChangedEvent;
class Dialog;
class Faction;
class KButton;
class KSimpleButton;
class KSprite;
class Region;
class ReputationHint;

// The petition a faction brings after the audience splash: its emblem and name, the text
// and the two answers ("yes" above "no") with their costs. The answer chosen is recorded on
// the region, counted, and handed to the turn report, which applies it. One answer of an
// ordinary petition hides a star coin; a consul spent on it reveals who gains by each answer
// and where the star lies (ConsulReveal). A plot petition jails the plotter on "yes"
// (building or growing the jail first when it is full) and bribes it back to 4 on "no". The
// screen also shows the home-invasion tutorial's fixed petition, and is saved and restored
// with the game.
class QuestionControl : public KText, public IGameState {
public:
    static constexpr const char* ObjectName = "Question";
    static constexpr float BUTTONS_HEIGHT = 190.0f;
    static constexpr std::int32_t BRIBE = 300000;
    static constexpr std::uint8_t NO_STAR = 255;
    static constexpr std::uint8_t STAR_YES = 1;
    static constexpr std::uint8_t STAR_NO = 2;

    // What the petition reaches outside the gameplay screens; app/ installs it. Each empty
    // member is logged when needed and its step skipped.
    struct Neighbours {
        // Builds the turn report under `parent` (the petition's own parent) and loads it with
        // the answer (its pattern already replaced for a plot), the consul flag and the star.
        std::function<void(platform::SceneObject& parent, const Alpha::Answer& answer, bool consul, int star)> OpenReport;
        // The region management's one build step: level 1 with its statistics and
        // achievements, in the region of that id.
        std::function<void(Building& building, int regionId)> ApplyBuild;
        // The upgrade dialog offering the next level, `onClose` after its own handlers; the
        // petition queues it.
        std::function<Dialog&(Building& building, DialogHandler onClose)> UpgradeDialog;
    };
    static void SetNeighbours(Neighbours neighbours);

    // Extra handlers of the answers: a press goes on only when the list is empty or its last
    // handler answers true.
    std::vector<std::function<bool()>> YesAction;
    std::vector<std::function<bool()>> NoAction;
    // Set by a restore of a plot petition: the root keeps the consul button off.
    bool IsPlotLoaded = false;

    // Raises NotSupportedError: the petition needs its faction.
    void Load() override;
    // Draws a new petition of the faction and shows it; the faction becomes one of the
    // region's last three audiences. An empty draw logs and leaves for the map.
    void LoadNew(Alpha::Faction& faction);
    void LoadTutorial();
    void Close(std::function<void()> callBack) override { AnimateOut(std::move(callBack)); }
    void SaveState(GameSession& session) override;
    // A missing or mistyped value raises; the root then opens the map.
    void LoadState(GameSession& session) override;

    const Alpha::Question& Question() const { return _question; }
    Alpha::Faction* PetitionFaction() const { return _faction; }
    KSimpleButton* YesButton() const { return _yesButton; }
    KSimpleButton* NoButton() const { return _noButton; }
    KSprite* Star() const { return _reveal.Star(); }
    ReputationHint* YesHint() const { return _reveal.YesHint(); }
    ReputationHint* NoHint() const { return _reveal.NoHint(); }
    std::uint8_t StarPosition() const { return _starPosition; }
    bool IsActiveConsul() const { return _isActiveConsul; }
    bool IsPlot() const { return _isPlot; }

protected:
    void OnDestroy() override;

private:
    bool LoadQuestion(int questionId);
    void InternalLoad();
    void LoadAnswerButton(KSimpleButton& button, const Alpha::Answer& answer, void (QuestionControl::*pressed)());
    void AnimateIn();
    void OnEntered();
    void AddTutorials();
    void OnConsulCalled(const ConsulChangedEvent& e);
    void YesButtonPressed();
    void NoButtonPressed();
    void Press(bool positive);
    bool JailPlotter();
    bool BribePlotter();
    void OfferJail();
    void CountPlotAchievements();
    void HandOver(Alpha::Answer answer, bool positive, int star);
    void AnimateOut(std::function<void()> callBack);
    bool CloseTutorial();
    void LeaveForMap();

    static Neighbours& Installed();

    Region* _region = nullptr;
    Alpha::Faction* _faction = nullptr;
    Alpha::Question _question;
    KSprite* _icon = nullptr;
    KText* _title = nullptr;
    KSimpleButton* _yesButton = nullptr;
    KSimpleButton* _noButton = nullptr;
    bool _isActiveConsul = false;
    bool _isPlot = false;
    bool _listening = false;
    // A failed jail press and the bribe count "Visionary" and "Conqueror" once per petition,
    // so that repeated presses cannot farm them.
    bool _plotAchievementsCounted = false;
    std::uint8_t _starPosition = NO_STAR;
    ConsulReveal _reveal{*this};

    friend class ConsulReveal;
};

}  // namespace Alpha
