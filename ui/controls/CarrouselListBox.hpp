#pragma once

#include "ui/controls/CarrouselMenu.hpp"

namespace Alpha {

// The carousel as a bounded list: items never wrap, the list stops at its first and last
// item, the halves take no taps, and items are squeezed along the axis and faded as they
// near the edges of the view. A notch of the mouse wheel moves the list by one item, towards
// the user bringing the later items in, within the same bounds as a swipe. The main menu's achievements and statistics pages (vertical)
// and the army hall's card list (horizontal) use it.
class CarrouselListBox : public CarrouselMenu {
public:
    // Puts the selected item in the top slot through the list's bounds; callers use it after
    // filling the list and choosing the selection.
    void CorrectSelection();

protected:
    void Awake() override;
    // The selected item in the topmost whole slot of the view, the others after it.
    void SetPositions() override;
    // Keeps the items where AddChilds and SetSelection put them: placed again from the
    // selection, which has moved to the item nearest the centre meanwhile, the list would
    // open with its first items scrolled out of view.
    void LayOutOnStart() override {}
    // Only the selection follows the item nearest the centre.
    void Sort() override;
    // Keeps the last item's offset at or below -m and the first one's at or above m, the
    // first rule winning when both apply.
    float CorrectDelta(float delta) override;
    void UpdateChilds() override;
    void Wheel(float notches) override;

private:
    float AxisExtent() const;
};

}  // namespace Alpha
