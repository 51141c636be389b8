#include "app/LayoutCheck.hpp"

#include "app/screen_rect.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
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

bool Flat(const platform::SceneObject& object) {
    const platform::Vector3 scale = object.transform().LossyScale();
    return std::abs(scale.x) < 1e-3f || std::abs(scale.y) < 1e-3f;
}

class Walk {
public:
    Walk(const LayoutCheck& check, float width, float height) : _check(check), _width(width), _height(height) {}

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
        if (!mesh || mesh->Vertices().empty()) {
            return;
        }
        const platform::Bounds& bounds = mesh->Bounds();
        const std::optional<ScreenRect> rect = OnScreen(object, bounds.Min().XY(), bounds.Max().XY());
        if (!rect) {
            return;
        }
        if (const std::string past = PastEdges(*rect, _width, _height); !past.empty()) {
            Fault(path, "the text " + quoted + " leaves the screen: " + past);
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
    }

    const LayoutCheck& _check;
    float _width;
    float _height;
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
    Walk walk(*this, static_cast<float>(engine.Screen().Width()), static_cast<float>(engine.Screen().Height()));
    for (platform::Scene* scene : engine.Scenes().WalkOrder()) {
        for (platform::SceneObject* root : scene->GetRootObjects()) {
            walk.Visit(*root);
        }
    }
    return walk.faults;
}

}  // namespace app
