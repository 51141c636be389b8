#pragma once

#include "framework/core/DialogShade.hpp"

namespace Ostra::RectGraphics {

// A dialog shade without visuals of its own, for dialogs laid out in layout rectangles:
// showing and hiding only keep the framework shade's flag.
class Shade : public Ostra::DialogShade {
public:
    bool Show() override;
    bool Hide() override;
};

}  // namespace Ostra::RectGraphics
