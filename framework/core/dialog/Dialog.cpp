/*
 * Connects a dialog's scene with the dialog manager: Start gives the canvas its camera and depth,
 * OnLoaded prepares the out-transition, and the two Close methods store the result and pass that
 * transition on. Intention must be set before OnLoaded runs, or the out-transition stays unbound,
 * and before a close, which throws without it.
 */
#include "framework/core/dialog/Dialog.hpp"

#include "framework/core/FrameworkGame.hpp"
#include "framework/core/dialog/DialogIntention.hpp"
#include "framework/core/dialog/DialogManager.hpp"
#include "framework/core/scenes/ImmediateSceneTransition.hpp"
#include "platform/io/errors.hpp"
#include "platform/render/Canvas.hpp"

namespace Ostra {

void Dialog::Start() {
    RootObject::Start();
    platform::Canvas* canvas = Canvas.Get();
    FrameworkGame* game = FrameworkGame::Instance();
    if (canvas != nullptr && game != nullptr) {
        canvas->SetWorldCamera(game->DialogCamera());
        canvas->SetPlaneDistance(static_cast<float>(FrameworkGame::DialogsDepthShift));
    }
}

void Dialog::OnLoaded(const std::any& data) {
    (void)data;
    if (Intention && Intention->OutTransition) {
        if (Intention->InTransition) {
            Intention->OutTransition->SceneName = Intention->InTransition->SceneName;
        }
        Intention->OutTransition->BindRootComponent(*this);
    }
}

void Dialog::Close() {
    // A second call while the dialog is closing ends here, so a repeated back press does not start
    // the out-transition again.
    if (_isClosing) {
        return;
    }
    _isClosing = true;
    if (!Intention) {
        throw platform::InvalidOperationError("Dialog '" + Object().Name() +
                                              "' cannot close: it was not opened through the dialog manager");
    }
    Close(Intention->Result);
}

void Dialog::Close(const std::string& result) {
    if (!Intention) {
        throw platform::InvalidOperationError("Dialog '" + Object().Name() +
                                              "' cannot close: it was not opened through the dialog manager");
    }
    // Stored before the manager is called, because its end handler reads Result from the intention
    // once the out-transition completes.
    Intention->Result = result;
    DialogManager* manager = DialogManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (Intention->OutTransition) {
        manager->CloseDialog(Intention->OutTransition);
    } else if (!Intention->InTransition) {
        throw platform::NullReferenceError("Missed bouth transitions in '" + Object().Name() +
                                           "' dialog. Something went defenitely NOT right!");
    } else {
        manager->CloseDialog(
            std::make_shared<ImmediateSceneTransition>(Object().GetScene(), nullptr, std::string(), true));
    }
}

}  // namespace Ostra
