#pragma once

#include "platform/engine/EngineObject.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/engine/WeakHandle.hpp"

#include <functional>

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class Avatar;
class CentralButton;
class Counter;
class CounterButton;
class ICentralButtonHost;
class KMesh;
class KSlicedSprite;
class KSpriteButton;
class ShurikenMesh;
class TurnsCounter;

// The gameplay root's head-up display: the white back with its light-grey vignette, the top
// panel with the money, coins and turns counters, and the bottom row (menu, avatar, central
// and consul buttons), built once under the root's object, and the operations that slide,
// fade and flip its panels. The presses go to the root through the handlers it gives.
class GameplayHud {
public:
    struct Presses {
        std::function<void()> Menu;
        std::function<void()> Consul;
        std::function<void()> Avatar;
        std::function<void()> Coins;
    };

    // Builds every part under `root`, placed at world positions of the screen's metrics.
    void Build(platform::SceneObject& root, ICentralButtonHost& host, Presses presses);

    KMesh* Back() const { return _back.Get(); }
    ShurikenMesh* Fade() const { return _fade.Get(); }
    KSlicedSprite* TopPanel() const { return _topPanel.Get(); }
    Counter* Money() const { return _money.Get(); }
    Counter* Coins() const { return _coins.Get(); }
    TurnsCounter* Turns() const { return _turns.Get(); }
    KSpriteButton* MenuButton() const { return _menuButton.Get(); }
    CounterButton* Consul() const { return _consul.Get(); }
    CounterButton* AvatarButton() const { return _avatarButton.Get(); }
    Alpha::Avatar* AvatarFace() const { return _avatar.Get(); }
    Alpha::CentralButton* CentralButton() const { return _centralButton.Get(); }

    bool TopPanelHidden() const { return _topPanelHided; }
    void ShowTopPanel();
    void HideTopPanel();
    void ShowBottomPanel();
    void HideBottomPanel();
    void ShowBack(std::function<void()> callback);
    void HideBack();
    void HideGui();
    void ShowGui();
    void ShowMenuButton();
    // Draws the stars counter over the open dialogs, on their layer, or back in its panel:
    // the market raises it while it is on screen so the stars stay in view while buying.
    // Raised, it stands on a plate of the panel's light colour (the gold number does not read
    // on the market's awning) and takes no taps (the market is already open).
    void RaiseCoins(bool raised);

private:
    void BuildBack(platform::SceneObject& root);
    void BuildTopPanel(platform::SceneObject& root, std::function<void()> coinsTap);
    void BuildBottomRow(platform::SceneObject& root, ICentralButtonHost& host, Presses& presses);
    // The avatar, central and consul buttons flip in or out.
    void SetButtonsShown(bool shown);
    KSlicedSprite& CoinsPlate(Counter& coins);

    platform::WeakHandle<KMesh> _back;
    platform::WeakHandle<ShurikenMesh> _fade;
    platform::WeakHandle<KSlicedSprite> _topPanel;
    platform::WeakHandle<Counter> _money;
    platform::WeakHandle<Counter> _coins;
    platform::WeakHandle<KSlicedSprite> _coinsPlate;
    platform::WeakHandle<TurnsCounter> _turns;
    platform::WeakHandle<KSpriteButton> _menuButton;
    platform::WeakHandle<CounterButton> _consul;
    platform::WeakHandle<CounterButton> _avatarButton;
    platform::WeakHandle<Alpha::Avatar> _avatar;
    platform::WeakHandle<Alpha::CentralButton> _centralButton;

    bool _topPanelHided = false;
    // The panel's height while shown, shared by every gameplay root.
    static inline float _topPanelShowedPosY = 0.0f;
};

}  // namespace Alpha
