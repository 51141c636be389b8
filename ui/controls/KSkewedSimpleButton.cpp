/*
 * Draws a button with vertical sides and sloping top and bottom edges, and uses the same corners
 * as its touch area. Awake creates the mesh, the polygon collider and the skewed label, so text,
 * size and skew can be set before Load. SetSize and SetSkew both rebuild the corners through
 * Regenerate, which keeps the drawn and the touchable shape equal. Load does not rebuild them: it
 * applies colours and label settings and switches off the parts of the common build that this
 * shape replaces.
 */
#include "ui/controls/KSkewedSimpleButton.hpp"

#include "game/root/screen_metrics.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/gestures/BoxCollider.hpp"
#include "platform/gestures/PolygonCollider2D.hpp"
#include "platform/sprites/DynamicFont.hpp"
#include "ui/meshes/PolygonMesh.hpp"
#include "ui/text/TextLabelEx.hpp"

namespace Alpha {

// These parts are made here and not in Load because the setters use them without null tests. The
// default size is the screen's width by 190.
void KSkewedSimpleButton::Awake() {
    _mesh = &Object().AddComponent<PolygonMesh>();
    _polygonCollider = &Object().AddComponent<platform::PolygonCollider2D>();
    platform::SceneObject& child = platform::SceneObject::Create("LabelEx");
    child.SetParent(&Object(), false);
    child.transform().SetLocalPosition({0.0f, 0.0f, -0.1f});
    _labelEx = &child.AddComponent<TextLabelEx>();
    const platform::Vector3 screen = Help::ScreenSize();
    _size = {screen.x, 190.0f};
    KButton::Awake();
}

platform::Vector2 KSkewedSimpleButton::Skew() const {
    return _labelEx->Skew;
}

// The skew is stored only in the label, and Regenerate reads it back from there, so text and body
// cannot drift apart.
void KSkewedSimpleButton::SetSkew(platform::Vector2 skew) {
    _labelEx->Skew = skew;
    Regenerate();
}

void KSkewedSimpleButton::SetSize(platform::Vector2 size) {
    _size = size;
    _labelEx->SetMaxWidth(static_cast<int>(0.9f * size.x));
    Regenerate();
}

// Half of the vertical skew, scaled by the width, lowers the left side and raises the right one.
// With size 200 by 100 and a skew y of 0.1, b is 10 and the corners are (-100, -60), (-100, 40),
// (100, 60) and (100, -40). The skew's x does not affect the body.
void KSkewedSimpleButton::Regenerate() {
    const float e = _size.x / 2.0f;
    const float f = _size.y / 2.0f;
    const float skewY = Skew().y;
    const float b = skewY == 0.0f ? 0.0f : _size.x * skewY * 0.5f;
    const std::vector<platform::Vector2> corners{{-e, -f - b}, {-e, f - b}, {e, f + b}, {e, -f + b}};
    std::vector<platform::Vector3> vertices;
    for (const platform::Vector2 corner : corners) {
        vertices.push_back({corner.x, corner.y, 0.0f});
    }
    _mesh->SetVertices(std::move(vertices));
    _mesh->UpdateView();
    _polygonCollider->SetPoints(corners);
}

std::string KSkewedSimpleButton::Text() const {
    return _labelEx->Text();
}

// The text goes only to the skewed label; the inherited _text is left alone, so the plain label
// built by BuildButton does not receive it.
void KSkewedSimpleButton::SetText(const std::string& text) {
    _labelEx->SetText(text);
}

// The mesh keeps its present colour until SetState or Load paints it again.
void KSkewedSimpleButton::SetNormalColor(platform::Color color) {
    _normalColor = color;
    _pressedColor.reset();
}

platform::Color KSkewedSimpleButton::PressedColor() {
    if (!_pressedColor) {
        _pressedColor = platform::Color{_normalColor.r + COLOR_SHIFT, _normalColor.g + COLOR_SHIFT,
                                        _normalColor.b + COLOR_SHIFT, _normalColor.a};
    }
    return *_pressedColor;
}

// Does not call the base version, so the label's alpha stays the same and a disabled button looks
// like a normal one.
void KSkewedSimpleButton::SetState(const States& state) {
    _state = &state;
    if (_mesh != nullptr) {
        _mesh->SetColor(state == States::Pressed() ? PressedColor() : _normalColor);
    }
}

void KSkewedSimpleButton::EnsureLoaded() const {
    if (!IsLoaded()) {
        // Reading the colour of a button nobody built builds it, as setting it does.
        const_cast<KSkewedSimpleButton*>(this)->Load();
    }
}

platform::Color KSkewedSimpleButton::Color() const {
    EnsureLoaded();
    return _mesh->Color();
}

void KSkewedSimpleButton::SetColor(platform::Color color) {
    // Has to come first: Load paints the mesh with _normalColor and may reset the label to
    // TextColor, which would undo the colour set below.
    EnsureLoaded();
    _mesh->SetColor(color);
    platform::Color label = _labelEx->Color();
    label.a = color.a;
    _labelEx->SetColor(label);
}

void KSkewedSimpleButton::SetLayer(int layer) {
    KButton::SetLayer(layer);
    // Before loading only the button's own object takes the layer; Load copies it to the label
    // when there is a font path.
    if (IsLoaded()) {
        _labelEx->Object().SetLayer(layer);
    }
}

void KSkewedSimpleButton::Load() {
    _mesh->SetColor(_normalColor);
    BuildButton();
    // With a font path BuildButton also creates the plain label. It is switched off because the
    // skewed label shows the text instead.
    if (platform::SceneObject* plain = Object().FindChild("Label")) {
        plain->SetActive(false);
    }
    // The box is an upright rectangle and would also take touches beside the sloping edges, so the
    // polygon collider is left to do the work. BuildButton creates the box, so this must follow
    // it.
    Collider()->SetEnabled(false);
    // Without a font path the skewed label gets none of these settings, neither font nor colour
    // nor sorting order.
    if (!FontPath.empty()) {
        platform::SceneObject& child = _labelEx->Object();
        child.SetLayer(Object().Layer());
        child.SetParent(&Object(), false);
        _labelEx->SetSortingOrder(_sortingOrder);
        child.transform().SetLocalPosition({TextOffsetX, TextOffsetY, -0.02f});
        _labelEx->SetFont(platform::Engine::Get().Resources().Load<platform::DynamicFont>(FontPath));
        _labelEx->SetFontSize(FontSize);
        _labelEx->SetColor(TextColor);
        _labelEx->SetHorizontal(TextHorizontalAnchor);
        _labelEx->SetVertical(TextVerticalAnchor);
        _labelEx->SetMaxWidth(static_cast<int>(0.9f * _size.x));
    }
    SetSortingOrder(_sortingOrder);
}

}  // namespace Alpha
