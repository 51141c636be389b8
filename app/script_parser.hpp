#pragma once

// The scripted-input language of `regime --script FILE`: one command a line, blank lines
// and lines starting with '#' ignored. Coordinates are world units, paths are scene-object
// name paths ("SceneRoot/Menu/Play": a root object's name, then child names; "Tile[2]" is
// the third object of the name "Tile" there, object_path.hpp), texts are double-quoted
// (\" \\ \n \t inside them stand for " \, a line break and a tab).
//
//   frames N                 run N frames (at most a day of game time)
//   wait SECONDS             run frames until that much game time has passed (at most a day)
//   tap X Y                  press and release there, a frame each
//   tap-object PATH          tap the middle of the object's touch area (else its position)
//   press X Y / move X Y     put the pointer down, move it while down (a frame each)
//   release [X Y]            lift it, where it is or at X Y (a frame)
//   wheel X Y NOTCHES        turn the mouse wheel there, NOTCHES positive away from the
//                            user (scrolling up), negative towards them (a frame)
//   back                     the back key (a frame)
//   screenshot NAME.png      write the last drawn frame
//   golden NAME.png          write the frame with every text hidden, for the run's wrapper
//                            to compare with the golden picture of that name (a wording
//                            or a font change then leaves the goldens as they are)
//   expect-text PATH "text"  the object shows exactly that text
//   expect-active PATH       the object exists and is active in the hierarchy
//   expect-inactive PATH     the object exists and is not active in the hierarchy
//   expect-absent PATH       there is no such object
//   expect-hand-over PATH    the tutorial's pointing hand is shown and points inside the
//                            rectangle of what the object draws (a glide at either end)
//   expect-visible PATH      the object is drawn on the screen now: active, some pixel of
//                            it shows, no open dialog's layer lies over it (SightCheck.hpp)
//   expect-hidden PATH       the opposite: missing, inactive, nothing of it on the screen,
//                            or under a dialog
//   expect-enabled PATH / expect-disabled PATH
//                            the object's button is not Disabled / is Disabled
//   expect-sprite PATH NAME  the object draws the atlas sprite of that name
//   expect-value PATH NUMBER a progress bar, counter or counting text shows the number (to
//                            within 0.0005), a count under way being a failure
//   expect-sound CLIP        a clip of that resource path ("Audio/SFX/ui_click") or last
//                            name ("ui_click") was started since the last expect-sound
//   expect-clean-log         nothing went wrong so far: no error or exception logged, no
//                            sprite or text found missing since the run began
//   print-tree PATH [DEPTH]  print the names below the object, DEPTH levels deep (3 when
//                            left out), inactive ones marked and shared names indexed
//                            (for writing scripts); every root object for "*"
//   window-size W H          ask the window to take that size in window points and wait
//                            until it has (windowed runs only)
//   expect-screen W H        the game lays out a screen of W x H pixels: the screen's size,
//                            and the shape of the visible rectangle its metrics give
//   expect-screen-area X Y W H  the window shows that screen in this rectangle of its
//                            pixels, from its upper left (windowed runs only)
//   seed N                   reseed the game's shared random generator
//   seed-deal N              the next card deal (a pack, a bought card) reseeds the shared
//                            generator with N as it starts, so its cards stay the same
//                            whatever steps come before it
//   clock +SECONDS           move the program's set clock (a headless run's, --now) on by
//   clock "YYYY-MM-DD HH:MM:SS"  that many seconds, or to that local time (forward only)
//   pause / resume           the application goes to the background / comes back (a frame)
//   kill                     end the program at once, without its quit hooks, as a phone
//                            kills an app in the background
//   quit                     stop here
//   repeat N COMMAND ...     the command N times over (1 to kScriptMaxRepeats), as N lines
//                            of it: `repeat 2000 tap-object SceneRoot/BrokersBoard/Art`

#include "platform/engine/Vector2.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The longest run of frames one command may ask for, in seconds of game time, so that a
// typo in a script cannot hang a test run.
inline constexpr double kScriptMaxGameSeconds = 24.0 * 60.0 * 60.0;

// The most copies one `repeat` may ask for, so that a typo cannot fill the memory.
inline constexpr int kScriptMaxRepeats = 10000;

// How many levels below an object `print-tree` shows when not told.
inline constexpr int kPrintTreeDepth = 3;

enum class ScriptCommandKind {
    Frames,
    Wait,
    Tap,
    TapObject,
    Press,
    Move,
    Release,
    Wheel,
    Back,
    Screenshot,
    Golden,
    ExpectText,
    ExpectActive,
    ExpectInactive,
    ExpectAbsent,
    ExpectHandOver,
    ExpectVisible,
    ExpectHidden,
    ExpectEnabled,
    ExpectDisabled,
    ExpectSprite,
    ExpectValue,
    ExpectSound,
    ExpectCleanLog,
    PrintTree,
    WindowSize,
    ExpectScreen,
    ExpectScreenArea,
    Seed,
    SeedDeal,
    Clock,
    Pause,
    Resume,
    Kill,
    Quit,
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Quit;
    // 1-based line in the script.
    int line = 0;
    // Frames, or the depth of print-tree.
    int frames = 0;
    float seconds = 0.0f;
    // Tap, press, move, wheel, and release when given a place.
    std::optional<platform::Vector2> point;
    // Object path, or the screenshot's file name.
    std::string path;
    // The expected text, sprite name or clip.
    std::string text;
    // expect-value's number, or the wheel's notches.
    double number = 0.0;
    std::uint64_t seed = 0;
    // clock: the local time (ticks.hpp) to move to, else the ticks to move on by.
    std::optional<std::int64_t> clockTo;
    std::int64_t clockBy = 0;
    // window-size and expect-screen: width and height; expect-screen-area: x, y, width,
    // height.
    std::vector<int> numbers;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // Every line that could not be read; a script with errors is not run.
    std::vector<ScriptError> errors;
};

ParsedScript ParseScript(std::string_view text);

}  // namespace app
