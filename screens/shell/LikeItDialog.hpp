#pragma once

#include "core/DialogResult.hpp"
#include "platform/engine/EngineObject.hpp"
#include "platform/engine/WeakHandle.hpp"
#include "screens/shell/PromotionDialog.hpp"

#include <functional>
#include <memory>

namespace platform {
class SceneObject;
}

namespace Alpha {

class Action;
class KSkewedSimpleButton;
class KSprite;

// Invites the player to like the makers' page on the social network. The like button opens
// the page, unlocks the bonus card Like with a card flip and confetti, and the dialog closes
// itself 4 s later. Any close marks the offer dismissed for the running game, so it comes at
// most once a game (the army hall offers it after the game's first battle).
class LikeItDialog : public PromotionDialog {
public:
    static constexpr const char* ObjectName = "LikeItDialog";
    static constexpr const char* CaptionKey = "LikeIt.Caption";
    static constexpr const char* BonusKey = "LikeIt.Bonus";
    static constexpr float CloseDelay = 4.0f;

    // Built and loaded, `onClose` (when given) after its own handlers; not shown.
    static LikeItDialog& Create(DialogHandler onClose);

    // Opens the makers' page in the browser; installed by the application. Empty: the press
    // logs that the page is not there and goes on.
    static void SetMakersPageOpener(std::function<void()> opener) { s_openMakersPage = std::move(opener); }

    void Load() override;

    KSprite* CardBack() const { return _card; }
    KSkewedSimpleButton* LikeButton() const { return _button; }
    platform::SceneObject* Confetti() const { return _confetti.Get(); }

protected:
    void OnDestroy() override;

private:
    void OnLike();
    void ShowCardFace();

    static inline std::function<void()> s_openMakersPage;

    KSprite* _card = nullptr;
    KSkewedSimpleButton* _button = nullptr;
    bool _liked = false;
    std::shared_ptr<Action> _closeTimer;
    platform::WeakHandle<platform::SceneObject> _confetti;
};

}  // namespace Alpha
