#pragma once

#include "platform/engine/Rect.hpp"
#include "ui/text/custom/TextLabel.hpp"

#include <optional>
#include <vector>

namespace platform {
class SceneObject;
}

namespace CustomLabels {

// A layout-bound label in which ranges of characters are links: drawn in the link colour
// (the main layer only), each with an object of its own (a touch area with a layout
// rectangle) that is moved and sized over the link's characters after every build.
//
// Link positions count the characters of the wrapped lines end to end. An area spans from
// the baseline of the link's first character up by its tallest glyph, and from that
// character's pen position, with its line's alignment offset, to the right edge of the
// glyph reaching furthest.
class LinkedTextLabel : public TextLabel {
public:
    platform::Color LinkColor() const { return _linkColor; }
    void SetLinkColor(platform::Color color);
    // Turns each position, an index in the label's text, into one in the wrapped text in
    // place (the caller's array changes) by taking off one character per earlier line:
    // exact when every earlier line ended at a space or a newline. Call it once the text,
    // font and layout settings are in place: it wraps the current text.
    void SetLinkedSettings(std::vector<int>& linkPositions, std::vector<int> linkLengths);
    // One object per link, in the links' order; each needs a layout rectangle.
    void SetLinkObjects(std::vector<platform::SceneObject*> objects);
    // The links' areas as the last build measured them, in the label's local units.
    const std::vector<platform::Rect>& Areas() const { return _area; }

protected:
    void Update() override;
    void OnNextCharacter(const platform::CharacterInfo& glyph, int index, platform::Vector2 position,
                         float lineOffset) override;
    platform::Color ModifyColor(int index, platform::Color color) override;

private:
    bool HasLinks() const { return _linkPositions.has_value() && _linkLengths.has_value(); }

    platform::Color _linkColor{0.0f, 0.0f, 1.0f, 1.0f};
    std::optional<std::vector<int>> _linkPositions;
    std::optional<std::vector<int>> _linkLengths;
    std::vector<platform::WeakHandle<platform::SceneObject>> _linkGObjects;
    std::vector<platform::Rect> _area;
    // Set once any area has been measured; the objects follow the areas every frame from
    // then on.
    bool _areaDity = false;
};

}  // namespace CustomLabels
