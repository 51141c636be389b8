#pragma once

// Scene objects named by a script's path: a root object's name, then the names of the
// children below it, separated by '/'. A segment may end in an index, "Name[N]", for the
// N-th object of that name (from 0) among the roots (in the order the engine walks its
// scenes) or among one parent's children; without one a child segment takes the first
// child of that name, and the root segment the first root of that name that holds the
// rest of the path (every scene's root is "SceneRoot").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace app {

struct PathSegment {
    std::string name;
    // The N-th object of the name; none for the first that fits.
    std::optional<int> index;
};

// The segments of a path; none when a segment is empty or its index is not a whole
// number of 0 or more ("Cards[x]", "A//B").
std::optional<std::vector<PathSegment>> SplitObjectPath(std::string_view path);

// The scene object at the path; null when there is none (or the path cannot be read).
platform::SceneObject* FindObjectByPath(platform::Engine& engine, const std::string& path);

}  // namespace app
