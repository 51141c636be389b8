#pragma once

#include "platform/engine/Component.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Alpha {

class IStartupDelegate;

// The first thing every run shows, on the "SceneRoot" of the loading scene. When it is
// created it centres itself on the screen, has the delegate make the host builder, loads the
// player profile, picks the interface language and, until the profile records the player's
// acceptance, shows the consent dialog. Only then does it cover the screen in red with the
// loading caption, ask whether ad tracking is allowed and hand the answer to the delegate's
// main start-up, which leaves for the main menu or the saved game.
class LoadingScreen : public platform::Component {
public:
    static constexpr int SORTING_ORDER = 5;
    static constexpr const char* FALLBACK_LANGUAGE = "en";

    // The delegate of the next loading screens; nullptr restores the game's own.
    static void SetDelegate(IStartupDelegate* delegate);

    // The system language when the table lists it (exact, case-sensitive), else English.
    static std::string ChooseLanguage(const std::optional<std::string>& systemCode,
                                      const std::vector<std::string>& supported);

    // Builds the red backdrop and its caption, then asks for the ad-tracking answer.
    void EndGDPR();

protected:
    void Awake() override;

private:
    static void SelectLanguage();
    static IStartupDelegate& Delegate();

    static inline IStartupDelegate* s_delegate = nullptr;
};

}  // namespace Alpha
