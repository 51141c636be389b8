/*
 * Gives a map region its tap gesture and a last-income text, and keeps the alpha of its labels in
 * step with the region. Awake creates both, and Start places the text relative to the name label.
 * ShowLastIncome and HideLastIncome share _lastIncomeVisible, so a flip starts only when the text
 * really appears or disappears.
 */
#include "map/MapRegion.hpp"

#include "core/random.hpp"
#include "map/MapRegionView.hpp"
#include "map/last_income.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/TapGesture.hpp"
#include "ui/animations/Animations.hpp"
#include "ui/controls/KText.hpp"
#include "ui/text/TextLabel.hpp"

namespace Alpha {

void MapRegion::Awake() {
    auto& tap = Object().AddComponent<platform::TapGesture>();
    tap.SetTimeLimit(TapTimeLimit);
    Tap = &tap;
    auto& text = platform::SceneObject::Create("LastIncome", &Object()).AddComponent<KText>();
    text.FontPath = LastIncomeFont;
    text.SetFontSize(LastIncomeFontSize);
    text.Load();
    _lastIncomeText = &text;
    HideLastIncome(false);
}

void MapRegion::Start() {
    KText* text = _lastIncomeText.Get();
    TextLabel* name = Name.Get();
    // Without a name label there is nothing to measure from, and the text stays where it was
    // created.
    if (text != nullptr && name != nullptr) {
        text->transform().SetLocalPosition(name->transform().LocalPosition() +
                                           platform::Vector3{0, -LastIncomeDrop, -LastIncomeLift});
    }
}

void MapRegion::ShowLastIncome(std::int32_t value, int regionIndex) {
    const LastIncomeLook look = LookOfLastIncome(value, regionIndex);
    KText* text = _lastIncomeText.Get();
    if (!look.visible || text == nullptr) {
        HideLastIncome(true);
        return;
    }
    text->SetText(look.text);
    platform::Color color = look.color.ToColor();
    // The look's colour replaces the old one, so the region's current alpha has to be put back or
    // a faded region would lose it here.
    color.a = DisplayedOpacity();
    text->SetColor(color);
    // A text already showing just takes the new amount and colour, with no second flip.
    if (!_lastIncomeVisible) {
        _lastIncomeVisible = true;
        // Stops a flip-out still under way, which would otherwise work against the flip-in.
        text->StopAllActions();
        text->SetVisible(true);
        Animations::HorizontalFlipIn(*text, static_cast<float>(Help::Random().Next(30)) * 0.01f, {}, 1.0f);
    }
}

void MapRegion::HideLastIncome(bool animate) {
    KText* text = _lastIncomeText.Get();
    if (!_lastIncomeVisible || text == nullptr) {
        return;
    }
    // Cleared before the flip-out ends, so a call to ShowLastIncome meanwhile starts a new
    // flip-in.
    _lastIncomeVisible = false;
    text->StopAllActions();
    if (animate) {
        // The handle is captured by value, so the callback does not depend on the region still
        // existing.
        Animations::HorizontalFlipOut(*text, 0.0f, [handle = _lastIncomeText] {
            if (KText* label = handle.Get()) {
                label->SetVisible(false);
            }
        });
    } else {
        text->SetScale({1.0f, 0.0f, 1.0f});
        text->SetVisible(false);
    }
}

void MapRegion::UpdateView() {
    if (MapRegionView* view = RegionView.Get()) {
        view->UpdateMesh();
    }
}

// Neither label is linked through AddChild, so the cascade ends at the region and the alpha is
// passed on here.
void MapRegion::OnColorChanged() {
    if (TextLabel* name = Name.Get()) {
        platform::Color color = name->Color();
        color.a = DisplayedOpacity();
        name->SetColor(color);
    }
    if (KText* text = _lastIncomeText.Get()) {
        platform::Color color = text->Color();
        color.a = DisplayedOpacity();
        text->SetColor(color);
    }
}

}  // namespace Alpha
