#pragma once

#include "ui/controls/KCounterText.hpp"

#include <string>

namespace Alpha {

// A large counting money value with a small title line above it: the result screen's
// statistics.
class TitledCounter : public KCounterText {
public:
    static constexpr float V_OFFSET = 20.0f;

    platform::Color TextColor = platform::Color::Black();
    platform::Color TitleColor = platform::Color::Black();
    std::string TitleText;

    // Formats the value through the money format from the first frame.
    void Load() override;

    // (the wider label's width, both heights + 20).
    platform::Vector2 Size() const override;
    platform::Vector2 InnerSize() const { return KCounterText::Size(); }
    float GetTitleHeight() const;
    float GetTextHeight() const { return InnerSize().y; }

    void SetSortingOrder(int order) override;
    void SetLayer(int layer) override;
    // The number and the title take the alpha.
    void SetColor(platform::Color color) override;

    KText* Title() const { return _title; }

private:
    KText* _title = nullptr;
};

}  // namespace Alpha
