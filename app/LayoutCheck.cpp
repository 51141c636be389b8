#include "app/LayoutCheck.hpp"

#include "app/screen_rect.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sprites/BaseSprite.hpp"
#include "ui/controls/KButton.hpp"
#include "ui/text/TextLabelBase.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace app {

namespace {

// Pixels a rectangle may pass an edge by: the rounding of placements and glyph quads.
constexpr float Slack = 2.0f;

struct ScreenRect {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

bool Matches(std::string_view pattern, std::string_view path) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) {
        return pattern == path;
    }
    if (path.substr(0, star) != pattern.substr(0, star)) {
        return false;
    }
    const std::string_view rest = pattern.substr(star + 1);
    for (std::size_t from = star; from <= path.size(); ++from) {
        if (Matches(rest, path.substr(from))) {
            return true;
        }
    }
    return false;
}

std::string PathOf(const platform::SceneObject& object) {
    std::string path = object.Name();
    for (const platform::SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        path = parent->Name() + "/" + path;
    }
    return path;
}

// The screen rectangle of the local box [min, max] of the object's plane; none when no camera
// draws the object's layer.
std::optional<ScreenRect> OnScreen(const platform::SceneObject& object, platform::Vector2 min, platform::Vector2 max) {
    ScreenRect rect{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const platform::Vector2 corner : {min, max, platform::Vector2{min.x, max.y}, platform::Vector2{max.x, min.y}}) {
        const platform::Vector3 world = object.transform().TransformPoint(platform::Vector3(corner));
        const std::optional<platform::Vector2> screen = ScreenPoint(world, object.Layer());
        if (!screen) {
            return std::nullopt;
        }
        rect.left = std::min(rect.left, screen->x);
        rect.right = std::max(rect.right, screen->x);
        rect.bottom = std::min(rect.bottom, screen->y);
        rect.top = std::max(rect.top, screen->y);
    }
    return rect;
}

// The screen rectangle of what a mesh of the object draws, from its vertices (a label's mesh
// keeps no bounds of its own); none when it has none or no camera draws the object's layer.
std::optional<ScreenRect> MeshRect(const platform::SceneObject& object, const platform::Mesh& mesh) {
    const std::vector<platform::Vector3>& vertices = mesh.Vertices();
    if (vertices.empty()) {
        return std::nullopt;
    }
    platform::Vector2 min{INFINITY, INFINITY};
    platform::Vector2 max{-INFINITY, -INFINITY};
    for (const platform::Vector3& vertex : vertices) {
        min = {std::min(min.x, vertex.x), std::min(min.y, vertex.y)};
        max = {std::max(max.x, vertex.x), std::max(max.y, vertex.y)};
    }
    return OnScreen(object, min, max);
}

// How far the rectangle passes the screen's edges, in pixels, "" when it lies within. One
// wholly off the screen is put away (a panel slid out, a page of a carousel), not cut.
std::string PastEdges(const ScreenRect& rect, float width, float height) {
    if (rect.right <= 0.0f || rect.left >= width || rect.top <= 0.0f || rect.bottom >= height) {
        return "";
    }
    std::ostringstream out;
    const auto edge = [&out](const char* name, float by) {
        if (by > Slack) {
            out << (out.tellp() > 0 ? ", " : "") << name << " by " << std::lround(by) << " px";
        }
    };
    edge("left", -rect.left);
    edge("right", rect.right - width);
    edge("bottom", -rect.bottom);
    edge("top", rect.top - height);
    return out.str();
}

float Width(const ScreenRect& rect) {
    return rect.right - rect.left;
}

float Height(const ScreenRect& rect) {
    return rect.top - rect.bottom;
}

float Area(const ScreenRect& rect) {
    return Width(rect) * Height(rect);
}

bool Inside(const ScreenRect& rect, platform::Vector2 point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.bottom && point.y <= rect.top;
}

// The screen rectangle of what the object's sprites draw; none when they draw nothing seen.
std::optional<ScreenRect> SpriteRect(const platform::SceneObject& object) {
    std::optional<ScreenRect> found;
    for (const platform::BaseSprite* sprite : object.GetComponents<platform::BaseSprite>()) {
        const platform::MeshRenderer* renderer = sprite->Renderer();
        const platform::Mesh* mesh = renderer != nullptr ? renderer->DrawnMesh() : nullptr;
        if (!sprite->Enabled() || renderer == nullptr || !renderer->Enabled() || sprite->Color().a < 0.05f ||
            mesh == nullptr) {
            continue;
        }
        const std::optional<ScreenRect> rect = MeshRect(object, *mesh);
        if (rect && (!found || Area(*rect) > Area(*found))) {
            found = rect;
        }
    }
    return found;
}

platform::Vector2 Middle(const ScreenRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.bottom + rect.top) / 2};
}

// The sprite a label sits on: the largest drawn by its parent or by one of its siblings that
// covers the middle of the label's text (a button's body, a badge's square, a panel's back;
// not the icon a number stands beside).
std::optional<ScreenRect> BoxUnder(const platform::SceneObject& label, platform::Vector2 middle) {
    const platform::SceneObject* parent = label.Parent();
    if (parent == nullptr) {
        return std::nullopt;
    }
    std::optional<ScreenRect> box;
    const auto consider = [&](const platform::SceneObject& object) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        const std::optional<ScreenRect> rect = SpriteRect(object);
        if (rect && Inside(*rect, middle) && (!box || Area(*rect) > Area(*box))) {
            box = rect;
        }
    };
    consider(*parent);
    for (const platform::SceneObject* sibling : parent->Children()) {
        if (sibling != &label) {
            consider(*sibling);
        }
    }
    return box;
}

// How far `inner` passes `outer`'s sides, in pixels, "" when it lies within.
std::string PastSides(const ScreenRect& inner, const ScreenRect& outer) {
    std::ostringstream out;
    const auto side = [&out](const char* name, float by) {
        if (by > Slack) {
            out << (out.tellp() > 0 ? ", " : "") << name << " by " << std::lround(by) << " px";
        }
    };
    side("left", outer.left - inner.left);
    side("right", inner.right - outer.right);
    side("bottom", outer.bottom - inner.bottom);
    side("top", inner.top - outer.top);
    return out.str();
}

bool Flat(const platform::SceneObject& object) {
    const platform::Vector3 scale = object.transform().LossyScale();
    return std::abs(scale.x) < 1e-3f || std::abs(scale.y) < 1e-3f;
}

// The gameplay HUD's top panel as drawn, and the place of its camera in drawing order:
// what a camera drawn before it shows under the panel, or its own camera behind the panel,
// is hidden from the player.
struct Hud {
    const platform::SceneObject* panel = nullptr;
    ScreenRect rect;
    std::size_t camera = 0;
};

std::optional<Hud> FindHud(platform::Engine& engine) {
    for (platform::Scene* scene : engine.Scenes().WalkOrder()) {
        for (platform::SceneObject* root : scene->GetRootObjects()) {
            if (root->Name() != "SceneRoot" || !root->ActiveInHierarchy()) {
                continue;
            }
            for (const platform::SceneObject* child : root->Children()) {
                if (child->Name() != "TopPanel" || !child->ActiveInHierarchy()) {
                    continue;
                }
                const std::optional<ScreenRect> rect = SpriteRect(*child);
                const std::optional<std::size_t> camera = CameraIndexOf(child->Layer());
                if (rect && camera) {
                    return Hud{child, *rect, *camera};
                }
            }
        }
    }
    return std::nullopt;
}

bool Within(const platform::SceneObject& object, const platform::SceneObject& ancestor) {
    for (const platform::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

class Walk {
public:
    Walk(const LayoutCheck& check, float width, float height, std::optional<Hud> hud)
        : _check(check), _width(width), _height(height), _hud(hud) {}

    void Visit(platform::SceneObject& object) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (!Flat(object)) {
            if (auto* label = object.GetComponent<Alpha::TextLabelBase>()) {
                CheckLabel(object, *label);
            }
            if (const auto* button = object.GetComponent<Alpha::KButton>()) {
                CheckButton(object, *button);
            }
        }
        for (platform::SceneObject* child : object.Children()) {
            Visit(*child);
        }
    }

    std::vector<std::string> faults;

private:
    void Fault(const std::string& path, const std::string& what) {
        if (!_check.Allowed(path)) {
            faults.push_back(path + ": " + what);
        }
    }

    void CheckLabel(platform::SceneObject& object, Alpha::TextLabelBase& label) {
        platform::MeshRenderer* renderer = label.renderer();
        if (!label.Enabled() || renderer == nullptr || !renderer->Enabled() || label.Text().empty() ||
            label.Color().a < 0.05f) {
            return;
        }
        const std::string path = PathOf(object);
        const std::string quoted = "\"" + label.Text() + "\"";
        if (label.MaxWidth() > 0) {
            if (const auto lines = label.GetWrappedText(); lines && lines->MaxLength() > label.MaxWidth() + Slack) {
                Fault(path, "the text " + quoted + " runs past its width of " + std::to_string(label.MaxWidth()) +
                                " px by " + std::to_string(std::lround(lines->MaxLength() - label.MaxWidth())) + " px");
            }
        }
        const std::shared_ptr<platform::Mesh>& mesh = label.OwnMesh();
        const std::optional<ScreenRect> rect = mesh ? MeshRect(object, *mesh) : std::nullopt;
        if (!rect) {
            return;
        }
        if (const std::string past = PastEdges(*rect, _width, _height); !past.empty()) {
            Fault(path, "the text " + quoted + " leaves the screen: " + past);
        }
        if (UnderHud(object, *rect)) {
            Fault(path, "the text " + quoted + " lies under the HUD's top panel");
        }
        // A text smaller than its sprite that only hangs over a side stands where its rule
        // puts it (a number at an icon's corner); one wider or taller does not fit.
        const std::optional<ScreenRect> box = BoxUnder(object, Middle(*rect));
        // A badge or a button's body that the edge cuts reads as cut, whole as its text is.
        if (const std::string past = box ? PastEdges(*box, _width, _height) : ""; !past.empty()) {
            Fault(path, "the sprite under the text " + quoted + " leaves the screen: " + past);
        }
        if (box && (Width(*rect) > Width(*box) + Slack || Height(*rect) > Height(*box) + Slack)) {
            if (const std::string past = PastSides(*rect, *box); !past.empty()) {
                Fault(path, "the text " + quoted + " runs past the sprite it sits on: " + past);
            }
        }
    }

    void CheckButton(platform::SceneObject& object, const Alpha::KButton& button) {
        const platform::BoxCollider* collider = button.Collider();
        if (!button.Enabled() || collider == nullptr || !collider->Enabled()) {
            return;
        }
        const platform::Vector3 centre = collider->Center();
        const platform::Vector3 half = collider->Size() * 0.5f;
        const std::optional<ScreenRect> rect =
            OnScreen(object, {centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y});
        if (!rect) {
            return;
        }
        if (const std::string past = PastEdges(*rect, _width, _height); !past.empty()) {
            Fault(PathOf(object), "the button leaves the screen: " + past);
        }
        if (UnderHud(object, *rect)) {
            Fault(PathOf(object), "the button lies under the HUD's top panel");
        }
    }

    // The rectangle's middle lies under the HUD's panel, drawn over it, and the object is no
    // part of the HUD.
    bool UnderHud(const platform::SceneObject& object, const ScreenRect& rect) const {
        if (!_hud || Within(object, *_hud->panel)) {
            return false;
        }
        // On the HUD's own camera only what stands farther from the viewer is drawn under it.
        const std::optional<std::size_t> camera = CameraIndexOf(object.Layer());
        const bool covered = camera && (*camera < _hud->camera ||
                                        (*camera == _hud->camera && object.transform().Position().z >
                                                                        _hud->panel->transform().Position().z));
        return covered && Inside(_hud->rect, Middle(rect));
    }

    const LayoutCheck& _check;
    float _width;
    float _height;
    std::optional<Hud> _hud;
};

}  // namespace

LayoutCheck LayoutCheck::Parse(std::string_view text, std::vector<std::string>& errors) {
    LayoutCheck check;
    int number = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        const std::size_t end = line.find_first_of(" \t", first);
        const std::size_t reason = end == std::string::npos ? end : line.find_first_not_of(" \t", end);
        if (reason == std::string::npos) {
            errors.push_back("line " + std::to_string(number) +
                             ": an entry is an object path and, after it, the rule that places the object so");
            continue;
        }
        check._patterns.push_back(line.substr(first, end - first));
    }
    return check;
}

bool LayoutCheck::Allowed(const std::string& path) const {
    return std::any_of(_patterns.begin(), _patterns.end(),
                       [&path](const std::string& pattern) { return Matches(pattern, path); });
}

std::vector<std::string> LayoutCheck::Faults(platform::Engine& engine) const {
    Walk walk(*this, static_cast<float>(engine.Screen().Width()), static_cast<float>(engine.Screen().Height()),
              FindHud(engine));
    for (platform::Scene* scene : engine.Scenes().WalkOrder()) {
        for (platform::SceneObject* root : scene->GetRootObjects()) {
            walk.Visit(*root);
        }
    }
    return walk.faults;
}

}  // namespace app
