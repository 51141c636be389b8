#pragma once

#include "screens/gameplay/IGameState.hpp"
#include "ui/controls/KGUI.hpp"

#include <functional>
#include <string>

namespace Alpha {

class Faction;
class KSprite;
class KText;
class Region;
class SplashController;

// The interlude between choosing a faction and its petition: the stripes slide in, "Action.
// Audience" and the faction's name (or the plot word) show over the chosen emblem, and at
// 1.7 s the petition opens. Locked for its whole life and never saved: a game saved now
// reopens on the audience screen.
class Splash : public KGUI, public IGameState {
public:
    static constexpr const char* ObjectName = "Splash";
    static constexpr const char* StripesInSfx = "Audio/SFX/ui_stripes_in";
    static constexpr const char* StripesOutSfx = "Audio/SFX/ui_stripes_out";
    // When the exit begins and when the last stripe has turned away.
    static constexpr float EXIT_AT = 1.1f;

    // The faction's name in lower case, or the plot word.
    KText* Header = nullptr;

    // Takes over `icon` (it keeps its place on the screen) and starts; `sfx` is a special
    // sound played in place of the stripes' own, or empty. `region` is not used.
    void Create(Region& region, Faction& faction, KSprite& icon, std::string sfx);

    // The splash runs to its end and then calls `callBack` instead of opening the petition.
    void Close(std::function<void()> callBack) override { _replacement = std::move(callBack); }
    void SaveState(GameSession&) override {}
    void LoadState(GameSession&) override {}

    KText* Title() const { return _title; }
    KSprite* Icon() const { return _icon; }
    SplashController* Controller() const { return _controller; }

private:
    void AnimateIn();
    void Destroy();
    void Finish();
    bool HasSound() const { return !_sfxPath.empty(); }

    KText* _title = nullptr;
    SplashController* _controller = nullptr;
    KSprite* _icon = nullptr;
    Faction* _faction = nullptr;
    std::string _sfxPath;
    std::function<void()> _replacement;
};

}  // namespace Alpha
