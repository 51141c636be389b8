#pragma once

#include "ui/controls/KGUI.hpp"
#include "ui/text/label_types.hpp"

#include <string>

namespace Alpha {

class TextLabel;

// The control through which screens show text: it keeps the text's settings and, once
// loaded, a TextLabel on its own object to which every later change is passed.
class KText : public KGUI {
public:
    // Font resource path ("Fonts/MyriadPro"); set before Load.
    std::string FontPath;
    // Added to the label's measured size in Size.
    platform::Vector2 Margin;
    // The label on the control's own object, made by Load.
    TextLabel* Label = nullptr;

    virtual const std::string& Text() const { return _text; }
    virtual void SetText(const std::string& text);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    Alpha::HorizontalAlignment HorizontalAlignment() const { return _horizontal; }
    void SetHorizontalAlignment(Alpha::HorizontalAlignment alignment);
    Alpha::VerticalAlignment VerticalAlignment() const { return _vertical; }
    void SetVerticalAlignment(Alpha::VerticalAlignment alignment);
    // The wrap width in scene units; the label gets its integer part in pixels.
    float MaxWidth() const { return _maxWidth; }
    void SetMaxWidth(float width);

    void SetColor(platform::Color color) override;
    void SetSortingOrder(int order) override;
    // A second Load changes nothing.
    void Load() override;
    // The label's measured size (brought up to date first) plus Margin. Read after Load:
    // before it raises NullReferenceError.
    platform::Vector2 Size() const override;

private:
    int LabelWidth() const;

    std::string _text = "0";
    Alpha::HorizontalAlignment _horizontal = Alpha::HorizontalAlignment::Center;
    Alpha::VerticalAlignment _vertical = Alpha::VerticalAlignment::Center;
    int _fontSize = 0;
    float _maxWidth = 0.0f;
};

}  // namespace Alpha
