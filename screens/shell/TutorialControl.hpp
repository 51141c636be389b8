#pragma once

#include "platform/engine/Vector3.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "ui/controls/KGUI.hpp"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace Alpha {

class KSprite;
class TalkCloud;

// The tutorial presenter: shows numbered tutorial steps one at a time over whatever is
// open, as a tutor standing in a lower corner with a speech cloud above him and, for a step
// that names a target, the pointing hand. A press anywhere on the screen or the back key
// moves on. It lives on a root object "Tutor" only while steps are shown and keeps no
// state of its own: the screens that queue steps decide from the profile whether a lesson
// was seen.
class TutorialControl : public KGUI, public IBackCatcher {
public:
    using Callback = std::function<void()>;
    using KGUI::Close;

    // One step.
    struct Data {
        // Looked up when the step is added.
        std::string Text;
        std::optional<platform::Vector3> Hand;
        // Tutor and cloud on the left instead of the right.
        bool FlipMan = false;
        // The hand mirrored vertically.
        bool FlipHand = false;
        // Runs just before the step shows.
        Callback Prepare;
        // Runs once when the step is dismissed.
        Callback CallBack;
    };

    static constexpr int LAYER = 9;
    // The tutor's z; the cloud stands 0.1 in front of him.
    static constexpr float POS_Z = -60.0f;
    static constexpr const char* ObjectName = "Tutor";

    // The live presenter; a new one on a root object "Tutor" when there is none or the live
    // one is closing (a step added then would otherwise be lost with it).
    static TutorialControl& Instance();
    // The live presenter, or null; nothing is created.
    static TutorialControl* Current();
    // "Tutorial.Text" and the number in at least two digits.
    static std::string TextKey(int num);

    // Queues a step; none logs "Trying to show Tutorial with empty data!". The first step
    // of a run shows at once.
    void AddStep(std::optional<Data> data);
    void AddStep(int num, Callback callback = {});
    void AddStep(int num, bool flipMan, std::optional<platform::Vector3> handTarget, bool flipHand, Callback prepare,
                 Callback callback);
    void AddStep(int num, std::optional<platform::Vector3> handTarget, Callback callback);
    void AddStep(int num, std::optional<platform::Vector3> handTarget, bool flipHand, Callback callback);
    void AddStep(int num, Callback prepare, Callback callback);
    void AddStep(int num, std::optional<platform::Vector3> handTarget, Callback prepare, Callback callback);

    // Dismisses the step on screen: the next one follows after the cloud's exit and a 1 s
    // wait, or, after the last, the presenter closes. Between two steps it changes nothing.
    void Skip();

    // The presenter, the tutor, the arrow and the cloud.
    void SetLayer(int layer) override;
    // Refused: the presenter is built by its first step.
    void Load() override;
    BackAction OnBackButtonPressed() override;

    // The cloud of the step on screen; null between two steps and while closing.
    TalkCloud* Cloud = nullptr;
    std::deque<Data> Steps;
    bool IsClosing() const { return _destroying; }
    KSprite* Man() const { return _man; }
    // The arrow of the cloud on screen; only while Cloud is set.
    KSprite* Arrow() const { return _arrow; }

protected:
    void OnDestroy() override;

private:
    void Show(Data data);
    void BuildMan(bool flipMan);
    void BuildCloud(const Data& data);
    void AnimateEntry();
    void RunCallBack();
    void ShowNextStep();
    void Close();
    void LeaveTutor();
    void FreeBackKey();

    static inline platform::WeakHandle<TutorialControl> s_instance;

    KSprite* _man = nullptr;
    KSprite* _arrow = nullptr;
    Callback _callBack;
    bool _destroying = false;
    bool _catching = false;
};

}  // namespace Alpha
