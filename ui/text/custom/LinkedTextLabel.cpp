/*
 * Colours ranges of a label's characters as links and lays scene objects over them. During a mesh
 * build the base class's hooks recolour the linked characters and grow one rectangle per link; the
 * per-frame update then fits the objects to those rectangles. A link's position, length, rectangle
 * and object are matched by their index, so the lists must share one order.
 */
#include "ui/text/custom/LinkedTextLabel.hpp"

#include "platform/engine/RectTransform.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/sprites/DynamicFont.hpp"

#include <algorithm>
#include <utility>

namespace CustomLabels {

void LinkedTextLabel::SetLinkColor(platform::Color color) {
    if (!(color == _linkColor)) {
        _linkColor = color;
        SetDirty(DirtyFlags::Mesh);
    }
}

// The positions are lowered in the caller's own vector, so passing the same vector again would
// lower them twice.
void LinkedTextLabel::SetLinkedSettings(std::vector<int>& linkPositions, std::vector<int> linkLengths) {
    for (int& position : linkPositions) {
        position -= FindLineIndex(position);
    }
    _linkPositions = linkPositions;
    _linkLengths = std::move(linkLengths);
    SetDirty(DirtyFlags::Mesh);
}

void LinkedTextLabel::SetLinkObjects(std::vector<platform::SceneObject*> objects) {
    _linkGObjects.assign(objects.begin(), objects.end());
}

platform::Color LinkedTextLabel::ModifyColor(int index, platform::Color color) {
    if (!HasLinks()) {
        return color;
    }
    const std::size_t links = std::min(_linkPositions->size(), _linkLengths->size());
    for (std::size_t k = 0; k < links; ++k) {
        const int first = (*_linkPositions)[k];
        // The range is half-open: a first of 4 and a length of 3 cover characters 4, 5 and 6.
        if (index >= first && index < first + (*_linkLengths)[k]) {
            return _linkColor;
        }
    }
    return color;
}

void LinkedTextLabel::OnNextCharacter(const platform::CharacterInfo& glyph, int index, platform::Vector2 position,
                                      float lineOffset) {
    if (!HasLinks()) {
        return;
    }
    // Character 0 opens a build, so the areas of the previous one are dropped here.
    if (index == 0) {
        _area.assign(_linkPositions->size(), platform::Rect{});
    }
    const float x = position.x + lineOffset;
    const auto width = static_cast<float>(glyph.maxX - glyph.minX);
    const auto height = static_cast<float>(glyph.maxY - glyph.minY);
    const std::size_t links = std::min({_linkPositions->size(), _linkLengths->size(), _area.size()});
    for (std::size_t k = 0; k < links; ++k) {
        const int first = (*_linkPositions)[k];
        platform::Rect& area = _area[k];
        if (index == first) {
            // The first character gives the area its width too, so a one-character link
            // is covered.
            area = {x, position.y, width, std::max(height, area.height)};
            _areaDity = true;
        } else if (index > first && index < first + (*_linkLengths)[k]) {
            area.height = std::max(height, area.height);
            // The right edge only moves outward: an area at x 10, 20 wide, meeting an 8 wide
            // character at x 28 becomes 36 - 10 = 26 wide.
            area.width = std::max(area.x + area.width, x + width) - area.x;
            _areaDity = true;
        }
    }
}

void LinkedTextLabel::Update() {
    // Runs first because a rebuild in it refills the areas read below.
    TextLabel::Update();
    if (!_areaDity) {
        return;
    }
    const std::size_t count = std::min(_linkGObjects.size(), _area.size());
    for (std::size_t i = 0; i < count; ++i) {
        platform::SceneObject* object = _linkGObjects[i].Get();
        platform::RectTransform* rect = object != nullptr ? object->GetComponent<platform::RectTransform>() : nullptr;
        // A link whose object is gone or has no RectTransform is passed over; the others are still
        // placed.
        if (rect == nullptr) {
            continue;
        }
        const platform::Rect& area = _area[i];
        object->transform().SetLocalPosition({area.x, area.y, 0.0f});
        // Sized relative to its current anchors: the size delta takes the difference.
        const platform::Vector2 size = rect->Size();
        // With a size of 100 and a delta of 20, an area 130 wide gives a delta of 50.
        rect->SetSizeDelta(rect->SizeDelta() + platform::Vector2{area.width - size.x, area.height - size.y});
        // The area's x and y are its lower left corner, so the pivot must be there too.
        rect->SetPivot({0.0f, 0.0f});
    }
}

}  // namespace CustomLabels
