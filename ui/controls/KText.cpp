/*
 * Holds text settings and mirrors them into a TextLabel once Load has created one. The setters
 * store their value first, so settings made before Load are kept and applied there in one pass,
 * while later ones reach the label at once. FontPath differs: it is read in Load, and changing it
 * afterwards has no effect.
 */
#include "ui/controls/KText.hpp"

#include "game/root/SceneController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/io/errors.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "ui/text/TextLabel.hpp"

namespace Alpha {

void KText::SetText(const std::string& text) {
    _text = text;
    if (Label != nullptr) {
        Label->SetText(text);
    }
}

void KText::SetFontSize(int size) {
    _fontSize = size;
    if (Label != nullptr) {
        Label->SetFontSize(size);
    }
}

void KText::SetHorizontalAlignment(Alpha::HorizontalAlignment alignment) {
    _horizontal = alignment;
    if (Label != nullptr) {
        Label->SetHorizontal(alignment);
    }
}

void KText::SetVerticalAlignment(Alpha::VerticalAlignment alignment) {
    _vertical = alignment;
    if (Label != nullptr) {
        Label->SetVertical(alignment);
    }
}

void KText::SetMaxWidth(float width) {
    _maxWidth = width;
    if (Label != nullptr) {
        Label->SetMaxWidth(LabelWidth());
    }
}

// Converts scene units to whole pixels, dropping the fraction: a width of 1.5 at 33 pixels per
// unit gives 49.5 and so 49. Without a scene controller one unit counts as one pixel.
int KText::LabelWidth() const {
    SceneController* controller = SceneController::Instance();
    const float pixelsPerMeter = controller != nullptr ? controller->PixelsPerMeter() : 1.0f;
    return static_cast<int>(_maxWidth * pixelsPerMeter);
}

void KText::SetColor(platform::Color color) {
    _color = color;
    if (Label != nullptr) {
        Label->SetColor(color);
    }
}

void KText::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_isLoaded && Label != nullptr) {
        Label->SetSortingOrder(order);
    }
}

void KText::Load() {
    // Without this a second label would be added to the same object.
    if (_isLoaded) {
        return;
    }
    Label = &Object().AddComponent<TextLabel>();
    Label->SetFont(platform::Engine::Get().Resources().Load<platform::DynamicFont>(FontPath));
    if (FontPath == "Fonts/MyriadPro") {
        Label->SetSpacingY(5);
    }
    Label->SetFontSize(_fontSize);
    Label->SetText(_text);
    Label->SetColor(_color);
    Label->SetHorizontal(_horizontal);
    Label->SetVertical(_vertical);
    Label->SetSortingOrder(_sortingOrder);
    Label->Object().SetLayer(Object().Layer());
    Label->SetMaxWidth(LabelWidth());
    _isLoaded = true;
}

platform::Vector2 KText::Size() const {
    if (Label == nullptr) {
        throw platform::NullReferenceError();
    }
    // Pending changes are brought in first, as the measured size could otherwise be that of the
    // earlier text.
    if (Label->Dirty()) {
        Label->UpdateView(true);
    }
    return Label->Size() + Margin;
}

}  // namespace Alpha
