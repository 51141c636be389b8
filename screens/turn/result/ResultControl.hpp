#pragma once

#include "platform/engine/Rect.hpp"
#include "screens/shell/IBackCatcher.hpp"
#include "ui/controls/KGUI.hpp"

namespace platform {
class SceneObject;
}  // namespace platform

namespace Alpha {

class Avatar;
class ContextButton;
class FriendControl;
class KSlicedButton;
class KSprite;
class KText;
class ResultParameter;
class SocialButton;
class StackPanel;

// The result screen at the end of a game: the ruler's avatar, the turns ruled, the best
// invasion against the world's regions, the money spent, the game's mark, four friends'
// results (made-up rivals without the social network) and the share, play-again and menu
// buttons. Opening it puts the game in the Result state, keeps the profile's records and
// saves, so a game closed here reopens here. Each button acts once; the back key acts as
// play again.
class ResultControl : public KGUI, public IBackCatcher {
public:
    static constexpr const char* ObjectName = "ResultControl";
    static constexpr const char* MenuMusic = "Audio/BGM/menu_theme";

    // A new object "ResultControl" under `parent` (the gameplay root; none puts it at the top)
    // carrying the screen, not loaded.
    static ResultControl& Create(platform::SceneObject* parent);

    void Load() override;
    void OnAgainButtonPressed();
    void OnMenuButtonPressed();
    BackAction OnBackButtonPressed() override;

    StackPanel* Friends() const { return _friends; }
    const platform::Rect& ShareRect() const { return _scrRect; }
    // The rectangle the share button photographs, kept in ShareRect.
    platform::Rect ComputeShareRect();

protected:
    void OnDestroy() override;

private:
    template <class T>
    T& Row(const char* name);
    void BuildFriends();
    void Share();
    void AnimateIn();

    StackPanel* _panel = nullptr;
    KText* _title = nullptr;
    KSprite* _avatarBack = nullptr;
    Avatar* _avatar = nullptr;
    ResultParameter* _turns = nullptr;
    ResultParameter* _regions = nullptr;
    ResultParameter* _money = nullptr;
    KText* _mark = nullptr;
    StackPanel* _friends = nullptr;
    SocialButton* _shareButton = nullptr;
    KSlicedButton* _againButton = nullptr;
    ContextButton* _menuButton = nullptr;
    platform::Rect _scrRect;
    bool _registered = false;
};

}  // namespace Alpha
