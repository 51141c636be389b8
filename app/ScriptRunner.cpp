/*
 * Runs a parsed script against the engine, one command after another. RunScriptFile reads and
 * parses the file, and Run hands the commands to Execute, which drives the input, clock or window
 * or looks at objects, and returns an error text; an empty one means success, and the first other
 * one stops the run. The engine is stepped through Frames, so a command that does not call it acts
 * between two frames. Pointer commands share _pointer, the last screen position. What the run can
 * draw or resize comes from the services, whose gaps WithDefaults fills.
 */
#include "app/ScriptRunner.hpp"

#include "app/control_state.hpp"
#include "app/screen_rect.hpp"

#include "cards/splash/CardsSplashController.hpp"
#include "core/RandomGenerator.hpp"
#include "core/random.hpp"
#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Random.hpp"
#include "platform/gestures/Collider.hpp"
#include "platform/gestures/Keyboard.hpp"
#include "platform/gestures/MouseInput.hpp"
#include "platform/render/Camera.hpp"
#include "platform/sprites/TextMesh.hpp"
#include "screens/shell/TutorialHand.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

namespace app {

namespace {

using platform::Vector2;

// As a script writes it, so that a found text can be copied into one.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
            case '\\':
                // A quote or backslash gets a backslash in front; without it the copied text would
                // end early or be read as another escape.
                quoted += {'\\', c};
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

// Fills the empty services so that commands can call them without a test: pictures and resizing
// then refuse with a message, the layout check finds nothing and the screen area is absent. The
// sight and clock services are left as they came, so the commands that use them test for null
// themselves.
ScriptServices WithDefaults(platform::Engine& engine, ScriptServices services) {
    if (!services.step) {
        services.step = [&engine] { engine.Step(); };
    }
    if (!services.screenshot) {
        services.screenshot = [](const std::string&) { return std::string("this run draws no frames"); };
    }
    // Has to follow the screenshot default: a run with just a screenshot service uses it for
    // golden pictures as well, and a run with neither gets the same refusal for both.
    if (!services.textlessScreenshot) {
        services.textlessScreenshot = services.screenshot;
    }
    if (!services.textOf) {
        services.textOf = [](platform::SceneObject& object) -> std::optional<std::string> {
            const auto* text = object.GetComponent<platform::TextMesh>();
            return text ? std::optional<std::string>(text->Text()) : std::nullopt;
        };
    }
    if (!services.seed) {
        services.seed = [](std::uint64_t seed) {
            Alpha::Help::SetRandom(std::make_unique<Alpha::RandomGenerator>(seed));
            platform::Random::InitState(seed);
        };
    }
    if (!services.seedDeal) {
        services.seedDeal = &Alpha::CardsSplashController::SeedNextDeal;
    }
    if (!services.resizeWindow) {
        services.resizeWindow = [](int, int) { return std::string("this run has no window"); };
    }
    if (!services.checkLayout) {
        services.checkLayout = [] { return std::string(); };
    }
    if (!services.screenArea) {
        services.screenArea = [] { return std::optional<std::vector<int>>(); };
    }
    return services;
}

std::string Numbers(const std::vector<int>& numbers) {
    std::string text;
    for (const int number : numbers) {
        text += (text.empty() ? "" : " ") + std::to_string(number);
    }
    return text;
}

}  // namespace

ScriptRunner::ScriptRunner(platform::Engine& engine, ScriptServices services, std::ostream& out)
    : _engine(engine), _services(WithDefaults(engine, std::move(services))), _out(out) {}

// Returns 0 at the end of the script, at a quit command or once the application has been asked to
// quit, Killed at a kill command, and 1 at the first command that fails, after writing its line
// and error. The commands after that point are not run.
int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (command.kind == ScriptCommandKind::Quit) {
            return 0;
        }
        if (command.kind == ScriptCommandKind::Kill) {
            return Killed;
        }
        if (const std::string error = Execute(command); !error.empty()) {
            _out << "line " << command.line << ": " << error << "\n";
            return 1;
        }
        // Looked at after the command's own error, so a command that fails while a quit is pending
        // still fails the run.
        if (_engine.Application().QuitRequested()) {
            return 0;
        }
    }
    return 0;
}

// Seconds of game time in one frame; without a fixed step the conversions count on 60 frames a
// second.
double ScriptRunner::FrameStep() const {
    return _engine.Time().FixedStep().value_or(1.0f / 60.0f);
}

void ScriptRunner::Frames(int count) {
    // A quit asked for meanwhile (the game's own, a signal) ends the frames, as it ends the
    // program's frame loop.
    for (int i = 0; i < count && !_engine.Application().QuitRequested(); ++i) {
        _services.step();
    }
}

std::string ScriptRunner::Execute(const ScriptCommand& command) {
    using Kind = ScriptCommandKind;
    switch (command.kind) {
        case Kind::Frames: {
            // Whole frames of the step within a day, a hair above so that a day of exact
            // steps fits.
            const double framesPerDay = std::floor(kScriptMaxGameSeconds / FrameStep() + 1e-4);
            // Tested before a frame is run, so a refused command leaves the game as it was.
            if (command.frames > framesPerDay) {
                std::ostringstream error;
                error << "'frames " << command.frames << "' is more than a day of game time: at most "
                      << static_cast<std::int64_t>(framesPerDay) << " frames at this frame step";
                return error.str();
            }
            Frames(command.frames);
            return "";
        }
        case Kind::Wait: {
            // A hair below the exact count, so that 0.5 s of 0.1 s steps is five frames;
            // in double and clamped, so that no wait overflows the count.
            const double frames = std::ceil(static_cast<double>(command.seconds) / FrameStep() - 1e-4);
            // A wait of 0 s gives ceil(-0.0001), so no frame at all, and 0.25 s in 0.1 s steps
            // gives ceil(2.4999), so three: part of a step is rounded up to a whole one.
            Frames(static_cast<int>(std::min(frames, static_cast<double>(std::numeric_limits<int>::max()))));
            return "";
        }
        case Kind::Tap:
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
        case Kind::Wheel:
            return Pointer(command);
        case Kind::TapObject:
            return TapObject(command.path);
        case Kind::Back:
            // The key stays down for a whole frame, so code that looks at the keyboard once a
            // frame can see it. No frame follows the release, which the game meets in the next
            // frame some later command runs.
            platform::Keyboard::Instance().PressKey(platform::KeyCode::Escape);
            Frames(1);
            platform::Keyboard::Instance().ReleaseKey(platform::KeyCode::Escape);
            return "";
        case Kind::Screenshot:
            // The picture comes first, so it has already been taken when the layout check then
            // fails the command.
            if (std::string error = _services.screenshot(command.path); !error.empty()) {
                return "screenshot " + command.path + ": " + error;
            }
            return CheckLayout("screenshot " + command.path);
        case Kind::Golden:
            if (std::string error = _services.textlessScreenshot(command.path); !error.empty()) {
                return "golden " + command.path + ": " + error;
            }
            return CheckLayout("golden " + command.path);
        case Kind::ExpectText:
            return ExpectText(command);
        case Kind::ExpectActive:
            return ExpectActive(command.path);
        case Kind::ExpectInactive:
            return ExpectInactive(command.path);
        case Kind::ExpectAbsent:
            return FindObjectByPath(_engine, command.path) == nullptr ? ""
                                                                      : "expect-absent " + command.path +
                                                                            ": expected no such object, found one";
        case Kind::ExpectHandOver:
            return ExpectHandOver(command.path);
        case Kind::ExpectVisible:
        case Kind::ExpectHidden:
            return ExpectSight(command);
        case Kind::ExpectEnabled:
        case Kind::ExpectDisabled:
            return ExpectEnabled(command);
        case Kind::ExpectSprite:
            return ExpectSprite(command);
        case Kind::ExpectValue:
            return ExpectValue(command);
        case Kind::ExpectSound:
            return ExpectSound(command.text);
        case Kind::ExpectCleanLog:
            return ExpectCleanLog();
        case Kind::PrintTree:
            // For this command the frames field carries the depth to print.
            return PrintTree(command.path, command.frames);
        case Kind::WindowSize:
            if (std::string error = _services.resizeWindow(command.numbers[0], command.numbers[1]); !error.empty()) {
                return "window-size " + Numbers(command.numbers) + ": " + error;
            }
            // One frame lets the game meet the new size before the next command looks at the
            // screen.
            Frames(1);
            return "";
        case Kind::ExpectScreen:
            return ExpectScreen(command);
        case Kind::ExpectScreenArea:
            return ExpectScreenArea(command);
        case Kind::Seed:
            _services.seed(command.seed);
            return "";
        case Kind::SeedDeal:
            _services.seedDeal(command.seed);
            return "";
        case Kind::Clock:
            return MoveClock(command);
        case Kind::Pause:
        case Kind::Resume:
            _engine.ApplicationPause(command.kind == Kind::Pause);
            Frames(1);
            return "";
        // Run handles these two before it calls Execute, so nothing is left to do for them here.
        case Kind::Kill:
        case Kind::Quit:
            return "";
    }
    return "";
}

platform::MouseInput* ScriptRunner::Mouse() const {
    return _engine.Scenes().FindObjectOfType<platform::MouseInput>();
}

// Script points go through the first camera of the list, whereas TapObject picks a camera by the
// object's layer. On an error `screen` keeps its old value.
std::string ScriptRunner::WorldToScreen(Vector2 world, Vector2& screen) const {
    const std::vector<platform::Camera*> cameras = platform::Camera::AllCameras();
    if (cameras.empty()) {
        return "no camera puts world points on the screen";
    }
    screen = cameras.front()->WorldToScreenPoint(platform::Vector3(world)).XY();
    return "";
}

// Turns a pointer command into mouse calls at _pointer. A command with a point moves _pointer
// first, and one without acts where the last left it, so a press at a point followed by a release
// without one lets go at the same place. A frame is run at the end, so the game has had the event
// before the next command.
std::string ScriptRunner::Pointer(const ScriptCommand& command) {
    platform::MouseInput* mouse = Mouse();
    if (mouse == nullptr) {
        return "no mouse input source in the scene to drive";
    }
    if (command.point) {
        if (std::string error = WorldToScreen(*command.point, _pointer); !error.empty()) {
            return error;
        }
    }
    switch (command.kind) {
        case ScriptCommandKind::Tap:
            mouse->ButtonDown(_pointer);
            // Keeps the press and the release in different frames; sent together, code that reads
            // the button once a frame could miss the tap.
            Frames(1);
            mouse->ButtonUp(_pointer);
            break;
        case ScriptCommandKind::Press:
            mouse->ButtonDown(_pointer);
            break;
        case ScriptCommandKind::Move:
            mouse->Moved(_pointer);
            break;
        case ScriptCommandKind::Wheel:
            mouse->Wheel(_pointer, static_cast<float>(command.number));
            break;
        // This is the release: Execute passes on the five pointer kinds alone, and TapObject
        // passes a tap.
        default:
            mouse->ButtonUp(_pointer);
            break;
    }
    Frames(1);
    return "";
}

// Taps the centre of the object's first enabled collider, or the object's position when no
// collider is enabled. It works out the screen point itself, stores it in _pointer and gives
// Pointer a tap without a point, which skips the conversion through the first camera. A later
// pointer command without a point therefore acts at this spot.
std::string ScriptRunner::TapObject(const std::string& path) {
    platform::SceneObject* object = FindObjectByPath(_engine, path);
    if (object == nullptr) {
        return "tap-object " + path + ": no such object";
    }
    if (!object->ActiveInHierarchy()) {
        return "tap-object " + path + ": the object is inactive";
    }
    platform::Vector3 world = object->transform().Position();
    for (const platform::Collider* collider : object->GetComponents<platform::Collider>()) {
        if (collider->Enabled()) {
            world = object->transform().TransformPoint(collider->LocalCentre());
            break;
        }
    }
    const std::vector<platform::Camera*> cameras = platform::Camera::AllCameras();
    // Searched from the back, so when several cameras see the layer the last one in the list gives
    // the point.
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        if ((*camera)->SeesLayer(object->Layer())) {
            ScriptCommand tap;
            tap.kind = ScriptCommandKind::Tap;
            _pointer = (*camera)->WorldToScreenPoint(world).XY();
            return Pointer(tap);
        }
    }
    return "tap-object " + path + ": no camera draws its layer " + std::to_string(object->Layer());
}

// The message tells three failures apart: no object, an object without a text, and another text.
// The comparison is exact, with case, spaces and line breaks counting.
std::string ScriptRunner::ExpectText(const ScriptCommand& command) {
    platform::SceneObject* object = FindObjectByPath(_engine, command.path);
    if (object == nullptr) {
        return "expect-text " + command.path + ": expected " + Quoted(command.text) +
               ", found no such object";
    }
    const std::optional<std::string> text = _services.textOf(*object);
    if (!text) {
        return "expect-text " + command.path + ": expected " + Quoted(command.text) +
               ", found an object that shows no text";
    }
    if (*text != command.text) {
        return "expect-text " + command.path + ": expected " + Quoted(command.text) + ", found " +
               Quoted(*text);
    }
    return "";
}

std::string ScriptRunner::ExpectActive(const std::string& path) {
    const platform::SceneObject* object = FindObjectByPath(_engine, path);
    if (object == nullptr) {
        return "expect-active " + path + ": expected an active object, found no such object";
    }
    if (!object->ActiveInHierarchy()) {
        return "expect-active " + path + ": expected an active object, found it inactive";
    }
    return "";
}

// A missing object fails here as well; expect-absent is the command that asks for none.
std::string ScriptRunner::ExpectInactive(const std::string& path) {
    const platform::SceneObject* object = FindObjectByPath(_engine, path);
    if (object == nullptr) {
        return "expect-inactive " + path + ": expected an inactive object, found no such object";
    }
    if (object->ActiveInHierarchy()) {
        return "expect-inactive " + path + ": expected an inactive object, found it active";
    }
    return "";
}

// Passes as soon as one of the hand's points falls inside the object's rectangle on the screen;
// points that miss are gathered for the message. A hand that is absent, inactive or scaled to zero
// width counts as not shown, and that is tested before the object is looked up.
std::string ScriptRunner::ExpectHandOver(const std::string& path) {
    const std::string expected = "expect-hand-over " + path + ": expected the tutorial's hand over it, found ";
    const Alpha::TutorialHand* hand = Alpha::TutorialHand::Instance();
    if (hand == nullptr || !hand->Object().ActiveInHierarchy() || hand->transform().LocalScale().x == 0.0f) {
        return expected + "no hand shown";
    }
    const platform::SceneObject* object = FindObjectByPath(_engine, path);
    if (object == nullptr) {
        return expected + "no such object";
    }
    const std::optional<platform::Rect> rect = ScreenRect(*object);
    if (!rect) {
        return expected + "an object that draws nothing on the screen";
    }
    const platform::SceneObject* parent = hand->Object().Parent();
    std::ostringstream points;
    for (const platform::Vector3& local : hand->Points()) {
        // The hand's points are given in its parent's space, so the parent's transform takes them
        // to the world; without a parent they are world points already.
        const platform::Vector3 world = parent != nullptr ? parent->transform().TransformPoint(local) : local;
        const std::optional<Vector2> point = ScreenPoint(world, hand->Object().Layer());
        if (point && Contains(*rect, *point)) {
            return "";
        }
        if (point) {
            // The stream's position is 0 until the first point is written, so " and " goes only
            // between points.
            points << (points.tellp() > 0 ? " and " : "") << "(" << point->x << ", " << point->y << ")";
        }
    }
    std::ostringstream found;
    found << "it pointing at " << points.str() << ", outside (" << rect->x << ", " << rect->y << ") to ("
          << rect->x + rect->width << ", " << rect->y + rect->height << ") in screen pixels";
    return expected + found.str();
}

// Serves both commands, with wantShown choosing which outcomes pass. A missing object passes
// expect-hidden, and because that is tested before the sight service, it does so even in a run
// that draws no frames. For an object that exists, both commands fail in such a run, since neither
// answer can be proved.
std::string ScriptRunner::ExpectSight(const ScriptCommand& command) {
    const bool wantShown = command.kind == ScriptCommandKind::ExpectVisible;
    const std::string expected = (wantShown ? "expect-visible " : "expect-hidden ") + command.path +
                                 (wantShown ? ": expected it drawn on the screen, found "
                                            : ": expected it not drawn on the screen, found ");
    platform::SceneObject* object = FindObjectByPath(_engine, command.path);
    if (object == nullptr) {
        return wantShown ? expected + "no such object" : "";
    }
    if (!_services.sight) {
        return expected + "no picture to look at: this run draws no frames";
    }
    switch (_services.sight(*object)) {
        case Sight::Shown:
            return wantShown ? "" : expected + "it drawn";
        case Sight::Inactive:
            return wantShown ? expected + "it inactive" : "";
        case Sight::NotDrawn:
            return wantShown ? expected + "no pixel of it on the screen (outside it, transparent or covered)" : "";
        case Sight::UnderDialog:
            return wantShown ? expected + "it under an open dialog's layer" : "";
    }
    return "";
}

// Both commands need an object that holds a button: unlike expect-hidden, expect-disabled fails
// when the object is missing.
std::string ScriptRunner::ExpectEnabled(const ScriptCommand& command) {
    const bool wantEnabled = command.kind == ScriptCommandKind::ExpectEnabled;
    const std::string expected = (wantEnabled ? "expect-enabled " : "expect-disabled ") + command.path +
                                 (wantEnabled ? ": expected an enabled button, found " : ": expected a disabled button, found ");
    const platform::SceneObject* object = FindObjectByPath(_engine, command.path);
    if (object == nullptr) {
        return expected + "no such object";
    }
    const std::optional<bool> enabled = ButtonEnabled(*object);
    if (!enabled) {
        return expected + "an object that holds no button";
    }
    if (*enabled != wantEnabled) {
        return expected + (*enabled ? "it enabled" : "it disabled");
    }
    return "";
}

std::string ScriptRunner::ExpectSprite(const ScriptCommand& command) {
    const std::string expected = "expect-sprite " + command.path + ": expected the sprite " + Quoted(command.text) + ", found ";
    const platform::SceneObject* object = FindObjectByPath(_engine, command.path);
    if (object == nullptr) {
        return expected + "no such object";
    }
    const std::optional<std::string> sprite = ShownSprite(*object);
    if (!sprite) {
        return expected + "an object that draws no atlas sprite";
    }
    return *sprite == command.text ? "" : expected + Quoted(*sprite);
}

// Compares the number an object shows with the script's. One that is still counting fails whatever
// it shows at the moment, even the expected number, so a script has to wait until the counting is
// over.
std::string ScriptRunner::ExpectValue(const ScriptCommand& command) {
    std::ostringstream expected;
    // Twelve digits, since the stream's usual six would write 1234567 as 1.23457e+06 and could
    // make two different numbers look alike in the message.
    expected << std::setprecision(12) << "expect-value " << command.path << ": expected " << command.number << ", found ";
    const platform::SceneObject* object = FindObjectByPath(_engine, command.path);
    if (object == nullptr) {
        return expected.str() + "no such object";
    }
    const std::optional<ShownNumber> shown = ShownValue(*object);
    if (!shown) {
        return expected.str() + "an object that shows no number (a progress bar, counter or counting text)";
    }
    if (shown->countingTo) {
        expected << shown->value << " counting to " << *shown->countingTo;
        return expected.str();
    }
    // Scripts write three decimals at most.
    if (std::abs(shown->value - command.number) > 0.0005) {
        // Reached when the gap is more than half of the last decimal: 2.5 against 2.5004 still
        // passes, 2.5 against 2.501 does not.
        expected << shown->value;
        return expected.str();
    }
    return "";
}

std::string ScriptRunner::ExpectSound(const std::string& clip) {
    const std::vector<std::string> started = _clips.Take();
    for (const std::string& name : started) {
        // A script may give the last part of a clip's path alone: "click" matches "Sounds/click"
        // but not "Sounds/doubleclick", because the slash belongs to the comparison.
        if (name == clip || name.ends_with("/" + clip)) {
            return "";
        }
    }
    std::string error = "expect-sound " + clip + ": expected it started since the last check, found ";
    if (started.empty()) {
        return error + "no clip started";
    }
    for (std::size_t i = 0; i < started.size(); ++i) {
        error += (i == 0 ? "" : ", ") + started[i];
    }
    return error + " started";
}

namespace {

// The name as a path names it: indexed when a sibling shares it.
std::string PathName(const platform::SceneObject& object) {
    const std::vector<platform::SceneObject*> siblings =
        object.Parent() != nullptr ? object.Parent()->Children() : object.GetScene().GetRootObjects();
    // index becomes the number of siblings of the same name met before this object. Of "Row",
    // "Box" and "Row", the last gets index 1 with a count of 2 and is written "Row[1]", while
    // "Box" has a count of 1 and stays plain. Siblings being destroyed are passed over, so they do
    // not shift the numbers.
    int index = 0;
    int count = 0;
    for (const platform::SceneObject* sibling : siblings) {
        if (sibling->Name() == object.Name() && !sibling->IsDestroying()) {
            index = sibling == &object ? count : index;
            ++count;
        }
    }
    return count > 1 ? object.Name() + "[" + std::to_string(index) + "]" : object.Name();
}

// Writes the object, then calls itself for the children, indenting two more spaces a level.
// PrintTree starts it at depth 0, so a maxDepth of 0 prints the object alone.
void PrintBelow(std::ostream& out, const platform::SceneObject& object, int depth, int maxDepth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << PathName(object)
        << (object.ActiveInHierarchy() ? "" : " (inactive)") << "\n";
    // Tested for equality, so a negative maxDepth is never reached and the whole tree below is
    // printed.
    if (depth == maxDepth) {
        return;
    }
    for (const platform::SceneObject* child : object.Children()) {
        PrintBelow(out, *child, depth + 1, maxDepth);
    }
}

}  // namespace

// The path "*" prints the root objects of the scenes walked and succeeds even when there are none,
// whereas a path that finds no object is an error.
std::string ScriptRunner::PrintTree(const std::string& path, int depth) {
    if (path == "*") {
        for (platform::Scene* scene : _engine.Scenes().WalkOrder()) {
            for (const platform::SceneObject* root : scene->GetRootObjects()) {
                PrintBelow(_out, *root, 0, depth);
            }
        }
        return "";
    }
    const platform::SceneObject* object = FindObjectByPath(_engine, path);
    if (object == nullptr) {
        return "print-tree " + path + ": no such object";
    }
    PrintBelow(_out, *object, 0, depth);
    return "";
}

// Moves the set clock forward without running a frame, either to a given time or by a given
// amount. A target time is turned into its distance from now: from 10:00 to 12:30 the clock
// advances by two and a half hours. The present time itself is accepted and advances it by zero.
std::string ScriptRunner::MoveClock(const ScriptCommand& command) {
    if (_services.clock == nullptr || !_services.clock->IsSet()) {
        return "'clock' needs the set clock of a headless run: this run reads the system clock";
    }
    const std::int64_t now = _services.clock->LocalNowTicks();
    if (command.clockTo && *command.clockTo < now) {
        return "the clock moves only forward: it reads " + GameClock::FormatLocal(now) + ", later than " +
               GameClock::FormatLocal(*command.clockTo);
    }
    _services.clock->Advance(command.clockTo ? *command.clockTo - now : command.clockBy);
    return "";
}

std::string ScriptRunner::CheckLayout(const std::string& where) const {
    const std::string faults = _services.checkLayout();
    return faults.empty() ? "" : where + ": the layout is faulty:\n" + faults;
}

std::string ScriptRunner::ExpectScreen(const ScriptCommand& command) const {
    const int width = command.numbers[0];
    const int height = command.numbers[1];
    const platform::Screen& screen = _engine.Screen();
    const platform::Vector3 visible = Alpha::Help::TargetScreenSize();
    std::ostringstream found;
    found << "a screen of " << screen.Width() << " x " << screen.Height() << " pixels showing " << visible.x << " x "
          << visible.y << " units";
    // The metrics keep the screen's shape to within a unit of rounding.
    const float shapeError = std::abs(visible.x * static_cast<float>(height) - visible.y * static_cast<float>(width));
    // The cross products compare the two shapes without dividing. For 640 x 1136 pixels, a layout
    // of 640 x 1137 units gives an error of 640, below the limit of 1137, and passes; 640 x 1138
    // units gives 1280, above 1138, and fails. The pixel size has to match exactly.
    if (screen.Width() != width || screen.Height() != height || shapeError > std::max(visible.x, visible.y)) {
        return "expect-screen " + Numbers(command.numbers) + ": expected a screen of " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels laid out at its shape, found " + found.str();
    }
    return "";
}

// Compares four numbers in order, each with its own tolerance, so all four may be off by one and
// still pass. Both lists must hold at least four entries, as the loop indexes them directly.
std::string ScriptRunner::ExpectScreenArea(const ScriptCommand& command) const {
    const std::optional<std::vector<int>> area = _services.screenArea();
    if (!area) {
        return "expect-screen-area " + Numbers(command.numbers) + ": this run has no window";
    }
    // A pixel either way is SDL's rounding of the scale.
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs((*area)[i] - command.numbers[i]) > 1) {
            return "expect-screen-area " + Numbers(command.numbers) + ": found the screen drawn at " + Numbers(*area);
        }
    }
    return "";
}

// The count covers the watch's whole life, not the time since the last check, and can exceed the
// lines listed: eight faults are reported as 8, with the first five below.
std::string ScriptRunner::ExpectCleanLog() const {
    const std::size_t count = _log.FaultCount();
    if (count == 0) {
        return "";
    }
    std::string error = "expect-clean-log: expected nothing wrong, found " + std::to_string(count) +
                        (count == 1 ? " fault logged" : " faults logged") + ", first:";
    for (const std::string& fault : _log.FirstFaults()) {
        error += "\n    " + fault;
    }
    return error;
}

// Returns 2 when the script cannot be read or parsed, before any command has run, and otherwise
// what Run returns. The parse errors are written together, so a script's mistakes can be corrected
// in one go.
int RunScriptFile(const std::string& path, platform::Engine& engine, ScriptServices services,
                  std::ostream& out) {
    // Opened as binary, so the parser gets the bytes as they are, without the platform's line-end
    // conversion.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        out << path << ": cannot read the script\n";
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const ParsedScript script = ParseScript(text.str());
    for (const ScriptError& error : script.errors) {
        out << path << ":" << error.line << ": " << error.message << "\n";
    }
    if (!script.errors.empty()) {
        return 2;
    }
    return ScriptRunner(engine, std::move(services), out).Run(script.commands);
}

}  // namespace app
