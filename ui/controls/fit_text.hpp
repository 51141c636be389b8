#pragma once

namespace Alpha {

class KText;

// Sets a loaded one-line text smaller, when it is wider than `width` scene units, so that it
// fits: a long word (a faction's name, a page header in capitals) cannot wrap and would
// otherwise run past its tile or the screen's edges. A text that fits keeps its size.
void FitFontToWidth(KText& text, float width);

}  // namespace Alpha
