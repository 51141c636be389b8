/*
 * Measures a sprite on a throwaway object and keeps the result in a function-local static, which
 * both public functions reach through Kept.
 */
#include "screens/turn/report/report_cross_size.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"
#include "ui/Atlases.hpp"
#include "ui/controls/KSprite.hpp"

#include <optional>

namespace Alpha::Help {
namespace {

std::optional<platform::Vector2>& Kept() {
    static std::optional<platform::Vector2> size;
    return size;
}

}  // namespace

platform::Vector2 ReportCrossSize() {
    if (Kept()) {
        return *Kept();
    }
    platform::SceneObject& probe = platform::SceneObject::Create("X");
    KSprite& sprite = probe.AddComponent<KSprite>();
    sprite.Load(Atlases::Gameplay, "X");
    const platform::Vector2 size = sprite.Size();
    platform::DestroyImmediate(&probe);
    // Both sides must be positive to be kept; otherwise the next call builds a new probe and
    // measures again.
    if (size.x > 0 && size.y > 0) {
        Kept() = size;
    }
    return size;
}

void ResetReportCrossSize() {
    Kept().reset();
}

}  // namespace Alpha::Help
