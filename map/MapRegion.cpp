#include "map/MapRegion.hpp"

#include "map/MapRegionView.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "ui/text/TextLabel.hpp"

namespace Alpha {

void MapRegion::Awake() {
    auto& tap = Object().AddComponent<platform::TapGesture>();
    tap.SetTimeLimit(TapTimeLimit);
    Tap = &tap;
}

void MapRegion::UpdateView() {
    if (MapRegionView* view = RegionView.Get()) {
        view->UpdateMesh();
    }
}

void MapRegion::OnColorChanged() {
    if (TextLabel* name = Name.Get()) {
        platform::Color color = name->Color();
        color.a = DisplayedOpacity();
        name->SetColor(color);
    }
}

}  // namespace Alpha
