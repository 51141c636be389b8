#pragma once

#include <vector>

namespace Alpha {

class CarrouselListBox;
class KGUI;
class MMPage;

// The vertical scrolling list of the statistics and achievements pages, "Scroll" under the
// page, centred between the height 180 and 50 units below the header line: round style,
// `distance` between items, a touch area of 0.8 of the screen's width by 5.5 items or the
// band's height when that is less.
CarrouselListBox& CreatePageList(MMPage& page, float headerLevel, const std::vector<KGUI*>& items, float distance);

}  // namespace Alpha
