#pragma once

#include <functional>

namespace Alpha {

class KGUI;
class KText;

// The waiting and alert pages' fade: in with an elastic-out ease, out with an elastic-in,
// half a second, then `done`; not animated, at once.
void FadePage(KGUI& page, bool in, bool animate, std::function<void()> done);

// The page's white caption "Test" at (0, 50), from the text of `key`.
KText& CreatePageCaption(KGUI& page, const char* key);

// A part of such a page takes the page's alpha and keeps its own tint.
template <class Part>
void TakeAlpha(Part* part, float alpha) {
    if (part != nullptr) {
        auto color = part->Color();
        color.a = alpha;
        part->SetColor(color);
    }
}

}  // namespace Alpha
