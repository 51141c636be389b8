/*
 * Compares the heights alone, so an inset at the bottom counts like one at the top.
 */
#include "framework/core/DisplayNotch.hpp"

#include "platform/engine/Engine.hpp"

namespace Ostra {

bool DisplayNotch::IsExist() {
    const platform::Screen& screen = platform::Engine::Get().Screen();
    return screen.SafeArea().height < static_cast<float>(screen.Height());
}

}  // namespace Ostra
