/*
 * Decides which dialog is open and hands the screen from one to the next. A dialog enters through
 * ShowDialog or ShowDialogImmediate, is hidden and parented to the modal camera by Enqueue, and
 * waits in a list of weak handles until ShowNext takes it out and makes it the current one.
 * ShowNext also switches the camera, touch and the fade, so it is the step that both opens a
 * dialog and goes idle. While a scene switch runs, a routine polls for its end and then calls
 * ShowNext.
 */
#include "screens/shell/DialogsPool.hpp"

#include "game/root/SceneController.hpp"
#include "game/root/SceneTranslatorManager.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneAsset.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider2D.hpp"
#include "platform/gestures/CameraLayer2D.hpp"
#include "platform/gestures/TouchManager.hpp"
#include "platform/io/Log.hpp"
#include "platform/render/Camera.hpp"
#include "screens/shell/BackButtonHelper.hpp"
#include "screens/shell/Dialog.hpp"
#include "screens/shell/DialogsPoolEffects.hpp"

namespace Alpha {
namespace {

// A handle may still reach a dialog whose destruction has begun; such a dialog counts as gone.
bool Usable(const platform::WeakHandle<Dialog>& dialog) {
    return dialog && !dialog->IsDestroying();
}

// The dialogs take touches before every layer but those whose cameras draw over them (the
// tutor's): a tap lands on what the player sees on top.
int FrontSlot(const platform::TouchManager& touches, const platform::TouchLayer& own) {
    // The own layer is left out of the count, so the result is the index it has when rightly
    // placed. The count stops at the first layer that has no camera or is not above the own one.
    // With own depth 10 and layers of depth 20, 10 and 5, the result is 1.
    const auto* ownLayer = dynamic_cast<const platform::CameraLayer2D*>(&own);
    const platform::Camera* ownCamera = ownLayer != nullptr ? ownLayer->Camera() : nullptr;
    if (ownCamera == nullptr) {
        return 0;
    }
    int slot = 0;
    for (const platform::TouchLayer* layer : touches.Layers()) {
        if (layer == &own) {
            continue;
        }
        const auto* cameraLayer = dynamic_cast<const platform::CameraLayer2D*>(layer);
        const platform::Camera* camera = cameraLayer != nullptr ? cameraLayer->Camera() : nullptr;
        if (camera == nullptr || camera->Depth() <= ownCamera->Depth()) {
            break;
        }
        ++slot;
    }
    return slot;
}

void SetTouch(bool enabled) {
    if (SceneController* controller = SceneController::Instance()) {
        controller->SetTouchEnabled(enabled);
    }
}

}  // namespace

DialogsPool::DialogsPool() {
    // Registered before the asset is loaded, so Current() finds the pool even when the load fails
    // and the camera handle stays empty.
    s_current = this;
    auto asset = platform::Engine::Get().Resources().Load<platform::SceneAsset>(ModalCameraAsset);
    if (!asset) {
        platform::Log::Error(std::string("DialogsPool: no scene asset ") + ModalCameraAsset);
        return;
    }
    platform::SceneObject& camera = asset->Instantiate();
    _camera = &camera;
    camera.transform().SetPosition(Help::ScreenCenter());
    camera.SetActive(false);
    camera.MarkPersistent();
    const platform::Vector3 size = Help::TargetScreenSize();
    camera.AddComponent<platform::BoxCollider2D>().SetSize({size.x, size.y});
    _cameraLayer = camera.GetComponentInChildren<platform::CameraLayer2D>(true);
    if (_cameraLayer != nullptr) {
        if (SceneController* controller = SceneController::Instance()) {
            if (platform::TouchManager* touches = controller->TouchManager()) {
                touches->AddLayer(*_cameraLayer, FrontSlot(*touches, *_cameraLayer));
            }
        }
    }
}

DialogsPool::~DialogsPool() {
    // A pool made later has taken over the pointer and must stay registered.
    if (s_current == this) {
        s_current = nullptr;
    }
}

DialogsPool* DialogsPool::Current() {
    return s_current;
}

void DialogsPool::Enqueue(Dialog& dialog) {
    // Hidden while it waits; ShowNext makes it visible when its turn comes.
    dialog.SetVisible(false);
    if (platform::SceneObject* camera = _camera.Get()) {
        dialog.Object().SetParent(camera, false);
    }
}

void DialogsPool::ShowDialog(Dialog& dialog) {
    // Queued before the test, because ShowNext takes its dialog from the lists. With a dialog open
    // the test ends early and no wait is started.
    _basePool.emplace_back(&dialog);
    Enqueue(dialog);
    if (!Usable(_current) && !IsNeedToWait()) {
        ShowNext(false);
    }
}

void DialogsPool::ShowDialogImmediate(Dialog& dialog) {
    Dialog* current = Usable(_current) ? _current.Get() : nullptr;
    if (current == nullptr) {
        ShowDialog(dialog);
        return;
    }
    // A closing dialog must not be stacked: it would come back after it had answered.
    // The new one waits on top of the stack until the closing one has left.
    if (current->isClosing) {
        _priorityPool.emplace_back(&dialog);
        Enqueue(dialog);
        return;
    }
    // The covered dialog goes in first and the new one on top. With A open and B arriving, the
    // stack becomes A, B; ShowNext takes B from the back and leaves A to come next, ahead of the
    // queue.
    _priorityPool.emplace_back(current);
    current->AnimateOut(Dialog::CloseBehavior::Hide);
    _current.Reset();
    _priorityPool.emplace_back(&dialog);
    Enqueue(dialog);
    if (!IsNeedToWait()) {
        ShowNext(false);
    }
}

bool DialogsPool::IsNeedToWait() {
    // A wait already running will call ShowNext itself, so a second routine is not started.
    if (_waitForLoadingComplete) {
        return true;
    }
    SceneTranslatorManager* switcher = SceneTranslatorManager::Instance();
    if (switcher == nullptr || !switcher->TransitionInProgress()) {
        return false;
    }
    switcher->StartRoutine(WaitForLoadingComplete(), _waitForLoadingComplete);
    return true;
}

platform::Routine DialogsPool::WaitForLoadingComplete() {
    while (true) {
        SceneTranslatorManager* switcher = SceneTranslatorManager::Instance();
        if (switcher == nullptr || !switcher->TransitionInProgress()) {
            // Cleared before ShowNext, so that a dialog requested while the next one opens is not
            // told to wait for a routine that is about to end.
            _waitForLoadingComplete = {};
            ShowNext(false);
            co_return;
        }
        co_await platform::NextFrame();
    }
}

void DialogsPool::ShowNext(bool fast) {
    // Dead handles are dropped just at the ends dialogs are taken from; those deeper in go when
    // they surface. After both loops a list that is not empty has a usable dialog at its end, so
    // next is not null below.
    while (!_priorityPool.empty() && !Usable(_priorityPool.back())) {
        _priorityPool.pop_back();
    }
    while (!_basePool.empty() && !Usable(_basePool.front())) {
        _basePool.pop_front();
    }
    if (_basePool.empty() && _priorityPool.empty()) {
        _current.Reset();
        SetTouch(true);
        if (platform::SceneObject* camera = _camera.Get()) {
            camera->SetActive(false);
        }
        return;
    }
    // Must run before the dialog leaves its list: the fade is not created when Count() is 0, and a
    // lone dialog is counted only while it is still listed.
    DialogsPoolEffects::Show();
    SetTouch(false);
    if (platform::SceneObject* camera = _camera.Get()) {
        camera->SetActive(true);
    }
    // The layer lives on the camera object: without it there is no layer to move.
    SceneController* controller = SceneController::Instance();
    if (_cameraLayer != nullptr && _camera && controller != nullptr) {
        if (platform::TouchManager* touches = controller->TouchManager()) {
            // Layers may have come or gone since the last opening, so the slot is worked out again
            // and the layer is added anew only when its index differs.
            const int front = FrontSlot(*touches, *_cameraLayer);
            if (touches->GetLayerIndex(*_cameraLayer) != front) {
                touches->AddLayer(*_cameraLayer, front);
            }
        }
    }
    Dialog* next = nullptr;
    if (!_priorityPool.empty()) {
        next = _priorityPool.back().Get();
        _priorityPool.pop_back();
        // Set before the dialog is shown, so calls into the pool from its opening already see it
        // as the open one. The fast opening applies to stacked dialogs; queued ones take the
        // normal motion.
        _current = next;
        // Visible before its motion starts: an inactive object runs no actions.
        next->SetVisible(true);
        if (fast) {
            next->FastAnimateIn();
        } else {
            next->AnimateIn();
        }
    } else {
        next = _basePool.front().Get();
        _basePool.pop_front();
        _current = next;
        next->SetVisible(true);
        next->AnimateIn();
    }
    if (BackButtonHelper* helper = BackButtonHelper::Instance()) {
        helper->Add(next);
    }
}

void DialogsPool::CurrentDestroyed(const Dialog& dialog) {
    // A waiting dialog that dies needs nothing here: its handle is skipped by the counts and
    // dropped by ShowNext.
    if (_current.Get() != &dialog || SceneController::IsShuttingDown()) {
        return;
    }
    // The modal camera going away takes every dialog with it: nothing is left to open.
    platform::SceneObject* camera = _camera.Get();
    if (camera == nullptr || camera->IsDestroying()) {
        _current.Reset();
        return;
    }
    _current.Reset();
    ShowNext(false);
}

bool DialogsPool::IsBackAction() const {
    // The whole stack is searched, since dead handles may lie on top of a usable one.
    for (const auto& dialog : _priorityPool) {
        if (Usable(dialog)) {
            return true;
        }
    }
    return false;
}

int DialogsPool::Length() const {
    int count = 0;
    for (const auto& dialog : _basePool) {
        count += Usable(dialog) ? 1 : 0;
    }
    return count;
}

int DialogsPool::Count() const {
    int stacked = 0;
    for (const auto& dialog : _priorityPool) {
        stacked += Usable(dialog) ? 1 : 0;
    }
    return Length() + stacked;
}

platform::Transform& DialogsPool::Root() const {
    return _camera->transform();
}

}  // namespace Alpha
