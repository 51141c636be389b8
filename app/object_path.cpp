/*
 * Reads the whole path before touching any scene, then matches the first segment among the roots
 * and goes down one child per segment. The descent does not backtrack: if the child chosen lacks
 * the rest, its namesakes are not tried; only a root without an index gives way to the next.
 * Objects being destroyed are skipped and do not count towards an index.
 */
#include "app/object_path.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"

#include <charconv>

namespace app {

namespace {

std::optional<PathSegment> ReadSegment(std::string_view text) {
    PathSegment segment;
    // The last bracket counts, so "A[1][2]" is the name "A[1]" with index 2, while "A[1]b" is a
    // name throughout.
    const std::size_t open = text.rfind('[');
    if (open != std::string_view::npos && text.ends_with(']')) {
        const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
        int index = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // Reading must end at the last digit: "2x" stops early, a number too large for an int is
        // an error, and "-1" reads but is refused.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0) {
            return std::nullopt;
        }
        segment.index = index;
        text = text.substr(0, open);
    }
    // Catches "[2]", whose name is empty once the index is cut off.
    if (text.empty()) {
        return std::nullopt;
    }
    segment.name = std::string(text);
    return segment;
}

// The child of `parent` that the segment names, or null.
platform::SceneObject* Child(const platform::SceneObject& parent, const PathSegment& segment) {
    int seen = 0;
    for (platform::SceneObject* child : parent.Children()) {
        if (child->IsDestroying() || child->Name() != segment.name) {
            continue;
        }
        // Only namesakes are counted: for "Card[1]" among Card, Icon, Card, the first raises the
        // count to 1 and the third matches.
        if (seen++ == segment.index.value_or(0)) {
            return child;
        }
    }
    return nullptr;
}

platform::SceneObject* Below(platform::SceneObject& root, const std::vector<PathSegment>& segments) {
    platform::SceneObject* current = &root;
    for (std::size_t i = 1; i < segments.size() && current != nullptr; ++i) {
        current = Child(*current, segments[i]);
    }
    return current;
}

}  // namespace

std::optional<std::vector<PathSegment>> SplitObjectPath(std::string_view path) {
    std::vector<PathSegment> segments;
    while (true) {
        const std::size_t slash = path.find('/');
        std::optional<PathSegment> segment = ReadSegment(path.substr(0, slash));
        if (!segment) {
            return std::nullopt;
        }
        segments.push_back(std::move(*segment));
        if (slash == std::string_view::npos) {
            return segments;
        }
        // After a trailing slash the rest is empty, and the next round refuses it.
        path.remove_prefix(slash + 1);
    }
}

platform::SceneObject* FindObjectByPath(platform::Engine& engine, const std::string& path) {
    const std::optional<std::vector<PathSegment>> segments = SplitObjectPath(path);
    if (!segments) {
        return nullptr;
    }
    const PathSegment& first = segments->front();
    // Counted across all scenes, so the index does not start again at each one.
    int seen = 0;
    for (platform::Scene* scene : engine.Scenes().WalkOrder()) {
        for (platform::SceneObject* root : scene->GetRootObjects()) {
            if (root->IsDestroying() || root->Name() != first.name) {
                continue;
            }
            if (first.index) {
                if (seen++ == *first.index) {
                    // An indexed root is final: if the rest is not below it, the answer is null.
                    return Below(*root, *segments);
                }
                continue;
            }
            if (platform::SceneObject* found = Below(*root, *segments)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace app
