/*
 * Shows a petition with two answers, checks whether the chosen one may go ahead, and passes it on
 * to the turn report. LoadNew, LoadState and LoadTutorial first settle what is asked and by whom,
 * then meet in InternalLoad, which builds the texts and buttons from those fields. Both buttons
 * lead to Press, where the handler lists can hold an answer back; one that passes goes through the
 * flip animation to HandOver and on to AnimateOut, which destroys the petition. IsLocked bars
 * further presses on that way. A plot's "yes" can be held back by a jail dialog, whose callback
 * then repeats the press.
 */
#include "screens/gameplay/audience/QuestionControl.hpp"

#include "core/LangLibrary.hpp"
#include "core/buildings/Jail.hpp"
#include "core/events/ConsulChangedEvent.hpp"
#include "core/events/Events.hpp"
#include "core/money_format.hpp"
#include "core/petitions/Answer.hpp"
#include "core/profile/AchievementProgress.hpp"
#include "core/profile/Player.hpp"
#include "core/random.hpp"
#include "core/session/GameSession.hpp"
#include "core/world/Faction.hpp"
#include "core/world/Region.hpp"
#include "game/root/AdHelper.hpp"
#include "game/root/SceneController.hpp"
#include "game/root/SoundManager.hpp"
#include "screens/gameplay/audience/call_action.hpp"
#include "game/root/actions/ActionDelay.hpp"
#include "game/root/actions/ActionOpacityTo.hpp"
#include "game/root/actions/ActionSequence.hpp"
#include "game/root/actions/ActionTo.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "platform/io/Log.hpp"
#include "platform/io/errors.hpp"
#include "screens/gameplay/Gameplay.hpp"
#include "screens/gameplay/audience/touch_and_sound.hpp"
#include "screens/gameplay/QuestionsPool.hpp"
#include "screens/gameplay/hud/CentralButton.hpp"
#include "screens/shell/Dialogs.hpp"
#include "screens/shell/DialogsPool.hpp"
#include "screens/shell/PopupDialog.hpp"
#include "screens/shell/TutorialControl.hpp"
#include "screens/shell/TutorialHand.hpp"
#include "services/analytics/AnalyticsHelper.hpp"
#include "ui/Atlases.hpp"
#include "ui/Palette.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/CounterButton.hpp"
#include "ui/controls/KSimpleButton.hpp"
#include "ui/controls/KSprite.hpp"
#include "ui/controls/child_control.hpp"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace Alpha {
namespace {

constexpr platform::Color TransparentBlack{0, 0, 0, 0};
constexpr const char* AcceptSfx = "Audio/SFX/ui_decision_accept";
constexpr const char* DenySfx = "Audio/SFX/ui_decision_deny";
constexpr const char* AppearSfx = "Audio/SFX/ui_decision_window_appear";
constexpr float EntrySeconds = 0.5f;
constexpr float ExitSeconds = 0.3f;
// The reputation a bribed plotter ends on; HandOver turns it into a change relative to the
// faction's present value.
constexpr int BribedReputation = 4;
constexpr int RightDefenders = 4;
constexpr int People = 2;

platform::Color WithAlpha(platform::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

// Null when there is no gameplay root or it has no consul button, so callers test the result
// before using it.
CounterButton* ConsulButton() {
    Gameplay* root = Gameplay::Instance();
    return root != nullptr ? root->Consul() : nullptr;
}

void SetConsulState(const KButton::States& state) {
    if (CounterButton* consul = ConsulButton()) {
        consul->SetState(state);
    }
}

// Every handler runs, even after one has answered false, and the last answer wins: false then true
// lets the press go on, true then false stops it. An empty list gives true, which is how an
// ordinary petition passes.
bool RunHandlers(const std::vector<std::function<bool()>>& handlers) {
    bool goOn = true;
    for (const auto& handler : handlers) {
        goOn = handler();
    }
    return goOn;
}

// Without a pool nobody would show or close the dialog, so it is destroyed here. Its callbacks
// then do not run, and the press that asked for it is not repeated.
void QueueDialog(Dialog& dialog) {
    if (DialogsPool* pool = DialogsPool::Current()) {
        pool->ShowDialog(dialog);
        return;
    }
    platform::Log::Error("QuestionControl: no dialog pool to show the jail's dialog");
    platform::Destroy(&dialog.Object());
}

// Turns a missing key into an exception, so a restore stops at the first gap instead of going on
// with a default. The reference points into the session's stored values.
const SerializableValue& Saved(const GameSession& session, const char* key) {
    if (const SerializableValue* value = session.StateValues.Find(key)) {
        return *value;
    }
    throw platform::KeyNotFoundError(std::string("The given key '") + key + "' was not present in the dictionary.");
}

// The sign of the cost picks the label and the amount is shown without it: 300000 reads as a cost
// of 300000, -500 as a profit of 500. A cost of 0 adds no second line.
std::string AnswerText(const Answer& answer) {
    std::string text = LangLibrary::GetText(answer.Text);
    if (answer.Cost != 0) {
        const char* kind = answer.Cost >= 1 ? "Game.Cost" : "Game.Profit";
        text += "\n" + LangLibrary::GetText(kind) + ": " + Help::FormatMoney(std::abs(answer.Cost));
    }
    return text;
}

}  // namespace

// The static inside the function is created on first use, so SetNeighbours can be called at any
// point of start-up. All petitions share this one set.
QuestionControl::Neighbours& QuestionControl::Installed() {
    static Neighbours neighbours;
    return neighbours;
}

void QuestionControl::SetNeighbours(Neighbours neighbours) {
    Installed() = std::move(neighbours);
}

void QuestionControl::Load() {
    throw platform::NotSupportedError("Loading QuestionControl without parameters doesn't supported!");
}

void QuestionControl::LoadNew(Alpha::Faction& faction) {
    _faction = &faction;
    GameSession* session = GameSession::Current();
    _region = session != nullptr ? session->ActiveRegion : nullptr;
    // The id -1 asks for a fresh draw. When the draw fails nothing has been built or subscribed
    // yet, so the petition can simply be dropped, and the region's audience history stays as it
    // was.
    if (!LoadQuestion(-1)) {
        LeaveForMap();
        return;
    }
    // Only a newly drawn petition is an audience: a restored one was recorded when drawn,
    // and recording it again would push an older faction out of the blocking queue.
    if (_region != nullptr) {
        _region->NextAudience(_region->Factions[static_cast<std::size_t>(faction.Id)]);
    }
    InternalLoad();
}

// A negative id draws a new question and any other id fetches that very one, as a restore needs.
// False comes back only from an empty draw. The plot handlers are appended, not replaced, so this
// has to run once per petition; a second call would jail or bribe twice on one press.
bool QuestionControl::LoadQuestion(int questionId) {
    // Read from the faction's present trouble, on a restore too; the flag itself is not part of
    // the saved state.
    _isPlot = _faction->ActiveTrouble && _faction->ActiveTrouble->Type == FactionTrouble::Types::Plot;
    if (questionId < 0) {
        const auto drawn = QuestionsPool::PullNewQuestion(
            _faction->Id, _isPlot ? Question::Types::Plot : Question::Types::Audience);
        if (!drawn) {
            platform::Log::Error("QuestionControl: no petition to draw for " + _faction->KeyName);
            return false;
        }
        _question = *drawn;
    } else {
        _question = QuestionsPool::GetQuestionById(questionId);
    }
    if (_isPlot) {
        YesAction.emplace_back([this] { return JailPlotter(); });
        NoAction.emplace_back([this] { return BribePlotter(); });
    }
    return true;
}

void QuestionControl::LeaveForMap() {
    // OnEntered, which normally gives touch back, will not run for a petition that was never
    // shown.
    SetTouch(true);
    if (Gameplay* root = Gameplay::Instance()) {
        root->OpenWorldMap(false, -1, true, false);
    }
    platform::Destroy(&Object());
}

// Common end of the three ways to load. It relies on _question, _isPlot and, for a restore,
// _starPosition and _isActiveConsul being set already; _faction may be null, and then the emblem
// and title are left out.
void QuestionControl::InternalLoad() {
    if (GameSession* session = GameSession::Current()) {
        session->State = GameSession::States::Question;
    }
    const platform::Vector3 centre = Help::ScreenCenter();
    transform().SetPosition({centre.x, centre.y + 195, -2});
    FontPath = "Fonts/MyriadPro";
    SetFontSize(36);
    SetHorizontalAlignment(HorizontalAlignment::Center);
    SetVerticalAlignment(VerticalAlignment::Center);
    SetMaxWidth(0.95f * Help::ScreenSize().x);
    SetColor(platform::Color::Black());

    if (_faction != nullptr) {
        _icon = &AddChildControl<KSprite>(Object(), "Icon", {0, 200, 0});
        _icon->Load(Atlases::Gameplay, _faction->KeyName + "Small");
        _title = &AddChildControl<KText>(Object(), "Title", {0, 140, 0});
        _title->FontPath = "Fonts/MyriadPro";
        _title->SetFontSize(30);
        _title->SetText(_faction->Name);
        _title->SetColor(TransparentBlack);
        _title->Load();
    }

    // This must come before the buttons are loaded, because the label of the "no" button is made
    // from this cost. A plot keeps NO_STAR, so neither answer can match a star in Press. A star
    // position brought back by a restore is kept; only NO_STAR leads to a new toss between the two
    // answers.
    if (_isPlot) {
        _question.Negative.Cost = BRIBE;
    } else if (_starPosition == NO_STAR) {
        _starPosition = Help::Random().NextDouble() > 0.5 ? STAR_YES : STAR_NO;
    }

    _yesButton = &AddChildControl<KSimpleButton>(Object(), "YesButton", {0, -230, 2});
    _yesButton->ClickSfx = SoundManager::GetClip(AcceptSfx);
    LoadAnswerButton(*_yesButton, _question.Positive, &QuestionControl::YesButtonPressed);
    // Placed by the height of the first button, which LoadAnswerButton has just set: with 190 the
    // second one stands at -230 - 190 = -420.
    _noButton = &AddChildControl<KSimpleButton>(Object(), "NoButton", {0, -230 - _yesButton->Size().y, 2});
    _noButton->SetNormalColor(Palette::DarkRed);
    _noButton->ClickSfx = SoundManager::GetClip(DenySfx);
    LoadAnswerButton(*_noButton, _question.Negative, &QuestionControl::NoButtonPressed);

    SetText(LangLibrary::GetText(_question.Text));
    KText::Load();
    // Subscribed before AnimateIn, whose tutorial step may raise a ConsulChangedEvent itself. That
    // event carries the player's current count, so OnConsulCalled ignores it. _listening tells
    // OnDestroy that there is a subscription to remove.
    Events::Instance().AddListener(this, &QuestionControl::OnConsulCalled);
    _listening = true;
    AnimateIn();
    if (Gameplay* root = Gameplay::Instance()) {
        root->SetRootControl(*this);
    }
    PlayOnce(AppearSfx);
}

// The member pointer lets both buttons share this set-up while each keeps its own press method.
// The size is set here, before the caller reads it to place the next button.
void QuestionControl::LoadAnswerButton(KSimpleButton& button, const Alpha::Answer& answer,
                                       void (QuestionControl::*pressed)()) {
    button.SetSize({0.9f * Help::TargetScreenSize().x, BUTTONS_HEIGHT});
    button.FontPath = "Fonts/MyriadPro";
    button.FontSize = 35;
    button.SetText(AnswerText(answer));
    button.OnPressed.Add([this, pressed](KButton&) { (this->*pressed)(); });
    button.Load();
}

// Starts the text at zero opacity and fades it in over half a second; OnEntered is chained behind
// the fade, so touch returns only when the text is fully visible.
void QuestionControl::AnimateIn() {
    SetColor(WithAlpha(Color(), 0));
    if (_faction != nullptr) {
        _icon->RunAction(std::make_shared<ActionColorTo>(platform::Color::White(), EntrySeconds));
        _title->RunAction(std::make_shared<ActionColorTo>(Palette::AlmostBlack, EntrySeconds));
    }
    Animations::HorizontalFlipIn(*_yesButton);
    Animations::HorizontalFlipIn(*_noButton);
    RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionOpacityTo>(1.0f, EntrySeconds),
                                               CallAction([this] { OnEntered(); })));
    AddTutorials();
}

void QuestionControl::OnEntered() {
    SetTouch(true);
    // A consul already spent can be true here after a restore: the hints are shown again and the
    // button stays off, so the player does not pay twice. A plot gets no consul, and at tutorial
    // step 0 the button keeps the disabled state set by AddTutorials.
    if (_isActiveConsul) {
        SetConsulState(KButton::States::Disabled());
        _reveal.ShowHints();
    } else if (!_isPlot && ConsulButton() != nullptr && Player::RealPlayer().AudienceTutorialStep() >= 1) {
        SetConsulState(KButton::States::Normal());
    }
    AdHelper::TryShowInterstitial();
}

// The branches exclude each other and the home-invasion lesson goes first. Step 0 explains the
// petition with the consul off. Step 1 turns this round: the consul is on and both answers are off
// until OnConsulCalled sees a consul spent, enables them and moves the player to step 2.
void QuestionControl::AddTutorials() {
    Player& player = Player::RealPlayer();
    if (player.HomeInvasionTutorialEnabled()) {
        TutorialControl::Instance().AddStep(64);
    } else if (player.AudienceTutorialStep() == 0) {
        SetConsulState(KButton::States::Disabled());
        TutorialControl::Instance().AddStep(12);
        TutorialControl::Instance().AddStep(20);
    } else if (player.AudienceTutorialStep() == 1) {
        SetConsulState(KButton::States::Normal());
        _yesButton->SetState(KButton::States::Disabled());
        _noButton->SetState(KButton::States::Disabled());
        // Refreshes the HUD's consul counter, which the lesson shows with a free consul.
        Events::Instance().Raise(ConsulChangedEvent(player.Consul()));
        // Stays empty when there is no consul button to point at; otherwise the hand stands 50
        // units above it.
        std::optional<platform::Vector3> hand;
        if (CounterButton* consul = ConsulButton()) {
            hand = consul->transform().Position() + platform::Vector3{0, 50, 0};
        }
        TutorialControl::Instance().AddStep(15, true, hand, true, {}, {});
    }
}

// The test compares the event with the count the player still holds, so the event has to arrive
// before that count is lowered: 2 left against 3 held is a spent consul, 3 against 3 is a mere
// refresh. Once _isActiveConsul is set, later events are ignored.
void QuestionControl::OnConsulCalled(const ConsulChangedEvent& e) {
    Player& player = Player::RealPlayer();
    // A lower count is a consul spent; consuls bought change nothing here.
    if (e.Left >= player.Consul() || _isActiveConsul) {
        return;
    }
    _isActiveConsul = true;
    _reveal.ShowHints();
    if (player.AudienceTutorialStep() == 1) {
        player.SetAudienceTutorialStep(2);
        _yesButton->SetState(KButton::States::Normal());
        _noButton->SetState(KButton::States::Normal());
        TutorialHand::DestroyHand();
        TutorialControl::Instance().AddStep(16);
    }
}

void QuestionControl::YesButtonPressed() {
    Press(true);
}

void QuestionControl::NoButtonPressed() {
    Press(false);
}

// The lock is tested before the handlers, so a late press cannot jail, bribe or open a dialog
// again. It is set only after they agree; a held-back press therefore leaves the buttons usable,
// which the repeated press from the jail dialogs depends on.
void QuestionControl::Press(bool positive) {
    // An answer on its way (or the lesson's end) takes no second press.
    if (IsLocked || !RunHandlers(positive ? YesAction : NoAction)) {
        return;
    }
    IsLocked = true;
    SetConsulState(KButton::States::Disabled());
    SetTouch(false);
    // The sign carries the answer: question 12 is counted as 12 for "yes" and as -12 for "no".
    AchievementProgress::IncreaseByAnswer(positive ? _question.Id : -_question.Id);
    const bool audience = !_isPlot && _faction != nullptr;
    if (positive && audience) {
        if (_faction->Id == RightDefenders) {
            AchievementProgress::IncreaseBy("Freedom", 1);
        } else if (_faction->Id == People) {
            AchievementProgress::IncreaseBy("Righteous", 1);
        }
    }
    KSimpleButton& pressed = positive ? *_yesButton : *_noButton;
    // Copied, because the callbacks below run later and carry the answer along with them.
    const Alpha::Answer answer = positive ? _question.Positive : _question.Negative;
    const std::uint8_t here = positive ? STAR_YES : STAR_NO;
    // HandOver waits for the flip, and for the star's animation as well when this answer hides it.
    // The last argument is the number of coins earned, 1 or 0.
    Animations::HorizontalFlip(pressed, 0, [this, answer, positive, here] {
        if (_starPosition == here) {
            _reveal.AnimateStar([this, answer, positive] { HandOver(answer, positive, 1); });
        } else {
            HandOver(answer, positive, 0);
        }
    });
    if (audience) {
        Player& player = Player::RealPlayer();
        player.SetAudienceCount(_faction->KeyName, player.GetAudienceCount(_faction->KeyName) + 1);
        if (positive) {
            player.SetYesAnswers(player.YesAnswers() + 1);
        } else {
            player.SetNoAnswers(player.NoAnswers() + 1);
        }
    }
}

// Answers true only when the plotter has gone into a cell. Otherwise the press stops here and
// comes back through InvokePress, which runs this method from the top and tries the cell again.
bool QuestionControl::JailPlotter() {
    Player& player = Player::RealPlayer();
    Jail& jail = *_region->Jail;
    if (jail.JailFaction(*_faction)) {
        if (player.FactionJailedTutorialEnabled()) {
            player.SetFactionJailedTutorialEnabled(false);
            TutorialControl::Instance().AddStep(46);
        }
        // LoadNew put the faction among the recent audiences; once jailed it is taken out of that
        // history again.
        _region->RemoveFromHistoryLastAudienceFactions(*_faction);
        return true;
    }
    if (player.NeedJailTutorialEnabled()) {
        // Cleared before the step is added, so the press repeated by its callback passes this
        // branch and reaches OfferJail.
        player.SetNeedJailTutorialEnabled(false);
        TutorialControl::Instance().AddStep(45, [this] { _yesButton->InvokePress(); });
        return false;
    }
    OfferJail();
    CountPlotAchievements();
    return false;
}

// Chooses between building and enlarging. Both ways repeat the "yes" press from the dialog's
// callback, so the answer itself goes through JailPlotter and Press as usual. Declining to build
// leaves the petition open, and the player may still bribe.
void QuestionControl::OfferJail() {
    Jail& jail = *_region->Jail;
    const Neighbours& neighbours = Installed();
    if (jail.Level() < 1) {
        // The same build step as the region management's, statistics and achievements
        // included.
        const int regionId = _region->Id;
        QueueDialog(Dialogs::Build(jail, [this, &jail, regionId](DialogResult result) {
            if (result != DialogResult::Positive) {
                return;
            }
            if (Installed().ApplyBuild) {
                Installed().ApplyBuild(jail, regionId);
            } else {
                platform::Log::Error("QuestionControl: the build step is not installed; the jail is built without its statistics");
                jail.SetLevel(1);
            }
            _yesButton->InvokePress();
        }));
        return;
    }
    if (!neighbours.UpgradeDialog) {
        platform::Log::Error("QuestionControl: the upgrade dialog is not installed; the jail cannot grow");
        return;
    }
    // Cells stop at 4: an upgrade of a full jail from level 4 frees none, and the press is
    // then not repeated.
    QueueDialog(neighbours.UpgradeDialog(jail, [this, &jail](DialogResult) {
        // The dialog's result is not looked at: a free cell decides, so closing the dialog without
        // an upgrade leaves a full jail full and the petition waiting.
        if (jail.IsLeftFreeWard()) {
            _yesButton->InvokePress();
        }
    }));
}

// Paying needs no further condition, so the press goes on. The cost was put on the negative answer
// in InternalLoad and reaches the region in HandOver.
bool QuestionControl::BribePlotter() {
    Player& player = Player::RealPlayer();
    player.SetTotalBribes(player.TotalBribes() + 1);
    CountPlotAchievements();
    return true;
}

void QuestionControl::CountPlotAchievements() {
    if (_plotAchievementsCounted) {
        return;
    }
    _plotAchievementsCounted = true;
    AchievementProgress::IncreaseBy("Visionary", 1);
    AchievementProgress::IncreaseBy("Conqueror", 1);
}

// The answer is taken by value because a plot rewrites its reputation pattern here. The report is
// opened before AnimateOut, while this object and its parent are still there to hang it on.
void QuestionControl::HandOver(Alpha::Answer answer, bool positive, int star) {
    if (_isPlot) {
        for (std::size_t i = 0; i < answer.Reputation.size(); ++i) {
            if (positive) {
                answer.Reputation[i] = -1;
            } else {
                // Only the plotter's entry changes, by the distance to 4: a reputation of 1 gives
                // +3, one of 6 gives -2. Every other faction gets 0.
                answer.Reputation[i] = static_cast<int>(i) == _faction->Id ? BribedReputation - _faction->Reputation() : 0;
            }
        }
    }
    if (_region != nullptr) {
        // Assigned, not added, so it replaces whatever the region held. A profit is a negative
        // cost and keeps its sign.
        _region->AdditionalOutcome = answer.Cost;
    }
    const bool reported = static_cast<bool>(Installed().OpenReport);
    if (reported) {
        platform::Transform* parent = Object().transform().Parent();
        Installed().OpenReport(parent != nullptr ? parent->Object() : Object(), answer, _isActiveConsul, star);
    } else {
        platform::Log::Error("QuestionControl: the turn report is not built; the answer is recorded without it");
    }
    if (star == 1) {
        if (GameSession* session = GameSession::Current()) {
            ++session->CoinsFromQuestions;
        }
    }
    AnalyticsHelper::Instance().LogQuestionEvent(_faction, positive);
    AnimateOut([reported] {
        if (CentralButton* central = CentralButton::Live()) {
            central->SetType(CentralButton::Types::EndTurn);
            // The report enables it once it has decided every war.
            central->SetState(reported ? KButton::States::Disabled() : KButton::States::Normal());
        }
    });
}

// Fades and flips everything out, then runs the callback and destroys the petition, in that order,
// when the "no" button's flip ends. The callback may be empty. The scene object is captured
// directly, as it is what gets destroyed.
void QuestionControl::AnimateOut(std::function<void()> callBack) {
    IsLocked = true;
    RunAction(std::make_shared<ActionOpacityTo>(0.0f, ExitSeconds));
    if (_faction != nullptr) {
        _icon->RunAction(std::make_shared<ActionColorTo>(Palette::WhiteTransparent, ExitSeconds));
        _title->RunAction(std::make_shared<ActionColorTo>(TransparentBlack, ExitSeconds));
    }
    Animations::HorizontalFlipOut(*_yesButton);
    platform::SceneObject* self = &Object();
    Animations::HorizontalFlipOut(*_noButton, 0, [self, callBack = std::move(callBack)] {
        if (callBack) {
            callBack();
        }
        platform::Destroy(self);
    });
    SetConsulState(KButton::States::Disabled());
}

// The faction stays null here, which later marks the petition as the tutorial's: no emblem is
// built, and SaveState writes only the marker. Both answers share one handler that ends the
// lesson.
void QuestionControl::LoadTutorial() {
    GameSession* session = GameSession::Current();
    _region = session != nullptr ? session->ActiveRegion : nullptr;
    _question = {};
    _question.Id = 0;
    _question.Type = Question::Types::Audience;
    _question.Text = "Tutorial.Question";
    _question.Positive.Text = "Tutorial.QuestionP";
    _question.Negative.Text = "Tutorial.QuestionN";
    YesAction.emplace_back([this] { return CloseTutorial(); });
    NoAction.emplace_back([this] { return CloseTutorial(); });
    InternalLoad();
    // InternalLoad sets the position itself, so the shift has to follow it.
    MoveLocal(*this, {0, 100, 0});
}

// Answers false so that Press goes no further: the lesson's answer is not counted, earns no star
// and opens no report. The lock has to be set here because Press sets it only for answers that
// pass.
bool QuestionControl::CloseTutorial() {
    // One answer ends the lesson; further presses wait for it.
    IsLocked = true;
    TutorialControl::Instance().AddStep(65, [this] {
        SetTouch(false);
        RunAction(std::make_shared<ActionSequence>(std::make_unique<ActionDelay>(1.0f), CallAction([this] {
            AnimateOut([] {
                // The lesson is marked as done only once the petition has faded out; until then a
                // saved game still restores it.
                Player::RealPlayer().SetHomeInvasionTutorialEnabled(false);
                if (Gameplay* root = Gameplay::Instance()) {
                    root->OpenWorldMap(false, -1, true, false);
                }
            });
        })));
    });
    return false;
}

// Keys and value types must match those LoadState reads, hence the casts to 32 bits. The question
// is stored by id and its text fetched again; the star is stored so that a reload cannot move it
// to the other answer.
void QuestionControl::SaveState(GameSession& session) {
    if (_faction == nullptr) {
        session.AddValue("TutorialQuestion", true);
        return;
    }
    session.AddValue("TutorialQuestion", false);
    session.AddValue("Faction", static_cast<std::int32_t>(_faction->Id));
    session.AddValue("Question", static_cast<std::int32_t>(_question.Id));
    session.AddValue("Consul", _isActiveConsul);
    session.AddValue("Star", _starPosition);
}

void QuestionControl::LoadState(GameSession& session) {
    _region = session.ActiveRegion;
    if (Saved(session, "TutorialQuestion").As<bool>()) {
        LoadTutorial();
        return;
    }
    if (_region == nullptr) {
        throw platform::InvalidOperationError("A petition restored without its region");
    }
    const std::int32_t factionId = Saved(session, "Faction").As<std::int32_t>();
    // Checked before the index is used: the saved number must lie within the region's factions and
    // point to one that exists.
    if (factionId < 0 || factionId >= static_cast<std::int32_t>(_region->Factions.size()) ||
        _region->Factions[static_cast<std::size_t>(factionId)] == nullptr) {
        throw platform::ArgumentOutOfRangeError("Faction");
    }
    _faction = _region->Factions[static_cast<std::size_t>(factionId)].get();
    LoadQuestion(Saved(session, "Question").As<std::int32_t>());
    // Both fields come before InternalLoad, which would otherwise toss for a new star and leave
    // the spent consul's hints hidden.
    _isActiveConsul = Saved(session, "Consul").As<bool>();
    _starPosition = Saved(session, "Star").As<std::uint8_t>();
    InternalLoad();
    IsPlotLoaded = _question.Type == Question::Types::Plot;
}

void QuestionControl::OnDestroy() {
    // A petition whose draw failed is destroyed before it has subscribed.
    if (_listening) {
        Events::Instance().RemoveListener(this, &QuestionControl::OnConsulCalled);
    }
    KText::OnDestroy();
}

}  // namespace Alpha
