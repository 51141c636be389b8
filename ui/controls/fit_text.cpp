#include "ui/controls/fit_text.hpp"

#include "ui/controls/KText.hpp"

namespace Alpha {

void FitFontToWidth(KText& text, float width) {
    // Glyph widths grow with the font size, so one step scales the text to the room.
    if (const float measured = text.Size().x; measured > width && measured > 0.0f) {
        text.SetFontSize(static_cast<int>(static_cast<float>(text.FontSize()) * width / measured));
    }
}

}  // namespace Alpha
