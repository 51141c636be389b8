#pragma once

#include "framework/core/FrameworkGame.hpp"
#include "framework/core/FrameworkHelp.hpp"
#include "framework/core/dialog/Dialog.hpp"
#include "framework/core/EngineClassesExtensions.hpp"
#include "framework/core/scenes/SceneTransition.hpp"
#include "framework/core/sound/SoundManager.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ostra {

// The result handler: `sender` is null when a request is cancelled before its dialog loaded.
using DialogHandler = std::function<void(Ostra::Dialog* sender, const std::string& result)>;

// A request for a framework dialog: its scene, the transitions that bring it in and take it
// out, the result it will report and who receives it. Shared by the requester and the
// dialog manager's queues.
class DialogIntention {
public:
    enum class Cancel { No = 0, Silent = 1, CancelAndResult = 2 };

    virtual ~DialogIntention() = default;

    std::string Name;
    std::shared_ptr<SceneTransition> InTransition;
    std::shared_ptr<SceneTransition> OutTransition;
    std::string Result = Ostra::Dialog::RES_CANCELED;
    DialogHandler ResultHandler;
    // Set when the scene has loaded; null when it had no dialog root or has gone.
    platform::WeakHandle<Ostra::Dialog> Dialog;
    Cancel Cancelation = Cancel::No;

    void CancelDialog(bool invokeResult) { Cancelation = invokeResult ? Cancel::CancelAndResult : Cancel::Silent; }
};

// The clip a dialog transition plays: none for an empty name, the clip at a given path, else
// one of the defaults drawn with FrameworkHelp::Random() (none when there are none).
std::shared_ptr<const platform::AudioClip> DialogSound(
    const std::optional<std::string>& name, const std::vector<std::shared_ptr<platform::AudioClip>>& defaults);

// An intention whose transitions are a new TIn and a new TOut. The in-transition's
// completion runs `onOpened` and then the dialog's OnShown, each time the dialog is shown;
// the out-transition's runs `onClose`, when the dialog is hidden by an urgent request as
// well as when it closes.
template <class TIn, class TOut>
class DialogIntentionOf : public DialogIntention {
public:
    explicit DialogIntentionOf(std::string dialog, std::any inData = {}, DialogHandler result = {},
                               std::string defaultResult = Ostra::Dialog::RES_CANCELED,
                               SceneTransition::SceneLoadedHandler onOpened = {},
                               SceneTransition::SceneLoadedHandler onClose = {},
                               std::optional<std::string> inSfx = std::nullopt,
                               std::optional<std::string> outSfx = std::nullopt) {
        Name = dialog;
        Result = std::move(defaultResult);

        auto in = std::make_shared<TIn>();
        in->SceneName = dialog;
        in->Data = std::move(inData);
        in->Sfx = DialogSound(inSfx, FrameworkGame::DefaultDialogOpenSfxs);
        if (onOpened) {
            in->Completed.Add(std::move(onOpened));
        }
        in->Completed.Add([](platform::Scene* scene) {
            if (Ostra::Dialog* shown = EngineClassesExtensions::GetRootComponent<Ostra::Dialog>(scene)) {
                shown->OnShown();
            }
        });
        InTransition = std::move(in);

        auto out = std::make_shared<TOut>();
        out->SceneName = dialog;
        out->Sfx = DialogSound(outSfx, FrameworkGame::DefaultDialogCloseSfxs);
        if (onClose) {
            out->Completed.Add(std::move(onClose));
        }
        OutTransition = std::move(out);

        ResultHandler = std::move(result);
    }
};

}  // namespace Ostra
