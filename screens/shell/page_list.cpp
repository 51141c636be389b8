/*
 * Builds the scrolling list shared by the menu's list pages, fitting it into the band between a
 * fixed bottom and the page's header.
 */
#include "screens/shell/page_list.hpp"

#include "game/root/screen_metrics.hpp"
#include "screens/shell/MMPage.hpp"
#include "ui/controls/CarrouselListBox.hpp"
#include "ui/controls/child_control.hpp"

#include <algorithm>

namespace Alpha {

CarrouselListBox& CreatePageList(MMPage& page, float headerLevel, const std::vector<KGUI*>& items, float distance) {
    // A header at 900 gives a top of 850, so the centre is 515 and the band 670 high. Items 100
    // apart then get a touch area of 550; at 150 apart, 825 is cut to 670.
    const float bottom = 180.0f;
    const float top = headerLevel - 50.0f;
    CarrouselListBox& list = AddChildControl<CarrouselListBox>(page.Object(), "Scroll",
                                                               {Help::ScreenCenter().x, (top - bottom) * 0.5f + bottom, 0.0f});
    list.SetOrientation(ScrollOrientation::Vertical);
    list.Style = ScrollStyle::Round;
    list.SetDistanceStep(distance);
    list.ScaleStep = 0.3f;
    // At most the band itself: a taller area would put the first item over the header.
    list.SetColliderSize({0.8f * Help::ScreenSize().x, std::min(5.5f * distance, top - bottom)});
    list.AddChilds(items);
    list.Load();
    return list;
}

}  // namespace Alpha
