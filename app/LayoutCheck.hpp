#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}  // namespace platform

namespace app {

// The whole-game tests' check of a screen at rest, as a player sees it: every text that
// is drawn lies on the screen, within its wrap width and, when wider or taller than the
// sprite it sits on (its parent's or a sibling's, under its middle), within that sprite,
// and that sprite lies on the screen too;
// every button lies on the screen; neither lies hidden under the gameplay HUD's top panel.
// What lies wholly off the screen is put away, not cut, and passes. Objects are named by
// their paths ("SceneRoot/HUD/Menu"); an allow-list names the ones a rule places so.
class LayoutCheck {
public:
    // The allow-list's text: one entry a line, "PATTERN  REASON", where PATTERN is an object
    // path in which '*' stands for any run of characters (slashes included) and REASON
    // says in words the rule that places the object so; an entry without it is malformed.
    // Blank lines and lines starting with '#' are comments. Every malformed entry adds "line N: what is wrong" to
    // `errors`.
    static LayoutCheck Parse(std::string_view text, std::vector<std::string>& errors);

    // Every fault of the screens now drawn, one line each; none when the layout is sound.
    std::vector<std::string> Faults(platform::Engine& engine) const;

    bool Allowed(const std::string& path) const;

private:
    std::vector<std::string> _patterns;
};

}  // namespace app
