/*
 * Computes where the cards of a splash lie and how far they must shrink. Slots picks a fixed table
 * or balanced rows by the count, and CardScale lowers the scale step by step until
 * LabelsOverlapCards finds no clash for those slots. Both depend on the count alone, so they can
 * be called again later and give the same answer.
 */
#include "cards/rules/SplashLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Alpha {
namespace {

constexpr SplashLayout::Slot TenCards[] = {{-100, 410}, {100, 410}, {-200, 155}, {0, 155}, {200, 155},
                                           {-200, -90}, {0, -90},   {200, -90},  {-100, -340}, {100, -340}};
constexpr SplashLayout::Slot Scattered[] = {{-130, 300}, {170, 270}, {210, -30}, {-30, -230}, {-210, 10}, {0, 50}};

constexpr float Top = 410;
constexpr float Bottom = -340;
constexpr float Column = 200;
constexpr int RowLength = 3;

// A card's half size at scale 1 and the box of the longest status label (font size 26).
constexpr float CardHalfWidth = 75;
constexpr float CardHalfHeight = 106;
constexpr float LabelHalfWidth = 64;
constexpr float LabelHalfHeight = 16;
// The open-all button (later the OK button) below the cards, as placed by the splash.
constexpr SplashLayout::Slot ButtonCentre{0, -505};
constexpr float ButtonHalfWidth = 110;
constexpr float ButtonHalfHeight = 42;
constexpr float ScaleStep = 0.01f;
constexpr float SmallestScale = 0.1f;
constexpr float DegreesToRadians = 3.14159265f / 180.0f;

// Rows as even as the count allows; the extra cards go to the rows nearest the middle.
std::vector<int> RowSizes(int count) {
    // Rounds up, so 8 cards need 3 rows. Each starts with 8 / 3 = 2 cards, and the 2 left over go
    // to rows 1 and 0 in that order, giving 3, 3, 2. The count must be above 0, or the division by
    // `rows` fails; Slots filters that out.
    const int rows = (count + RowLength - 1) / RowLength;
    std::vector<int> sizes(static_cast<std::size_t>(rows), count / rows);
    std::vector<int> order(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    // Distances from the middle are doubled to stay whole: with 4 rows the middle is 1.5, so rows
    // 1 and 2 are both 1 away and rows 0 and 3 both 3. The stable sort lets the upper row win a
    // tie.
    const int twiceMiddle = rows - 1;
    std::stable_sort(order.begin(), order.end(), [twiceMiddle](int a, int b) {
        return std::abs(2 * a - twiceMiddle) < std::abs(2 * b - twiceMiddle);
    });
    for (int i = 0; i < count % rows; ++i) {
        sizes[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] += 1;
    }
    return sizes;
}

std::vector<SplashLayout::Slot> Rows(int count) {
    const std::vector<int> sizes = RowSizes(count);
    const int rows = static_cast<int>(sizes.size());
    const float step = rows > 1 ? (Top - Bottom) / static_cast<float>(rows - 1) : 0.0f;
    const float first = rows > 1 ? Top : (Top + Bottom) * 0.5f;
    std::vector<SplashLayout::Slot> slots;
    for (int row = 0; row < rows; ++row) {
        const int size = sizes[static_cast<std::size_t>(row)];
        const float y = first - step * static_cast<float>(row);
        for (int i = 0; i < size; ++i) {
            // Centres the row on x = 0: three cards lie at -200, 0 and 200, two at -100 and 100.
            slots.push_back({(static_cast<float>(i) - static_cast<float>(size - 1) * 0.5f) * Column, y});
        }
    }
    return slots;
}

}  // namespace

bool SplashLayout::LabelsOverlapCards(const std::vector<Slot>& slots, float scale) {
    // A tilted card reaches higher and wider than its upright box; both cards may stray.
    const float tilt = std::sin(Tilt * DegreesToRadians);
    const float cardHalfWidth = (CardHalfWidth + CardHalfHeight * tilt) * scale;
    const float cardHalfHeight = (CardHalfHeight + CardHalfWidth * tilt) * scale;
    const float labelHalfWidth = LabelHalfWidth * scale;
    const float labelHalfHeight = LabelHalfHeight * scale;
    const float stray = 2 * Jitter;
    for (std::size_t label = 0; label < slots.size(); ++label) {
        const float labelY = slots[label].y + StatusLabelY * scale;
        // The button stands still, so only the label's own card can stray and one Jitter is
        // enough. Between two cards both may stray, towards each other, hence the doubled value in
        // `stray`.
        if (std::abs(slots[label].x - ButtonCentre.x) < labelHalfWidth + ButtonHalfWidth + Jitter &&
            std::abs(labelY - ButtonCentre.y) < labelHalfHeight + ButtonHalfHeight + Jitter) {
            return true;
        }
        for (std::size_t card = 0; card < slots.size(); ++card) {
            if (card == label) {
                continue;
            }
            const float dx = std::abs(slots[label].x - slots[card].x);
            const float dy = std::abs(labelY - slots[card].y);
            if (dx < labelHalfWidth + cardHalfWidth + stray && dy < labelHalfHeight + cardHalfHeight + stray) {
                return true;
            }
        }
    }
    return false;
}

float SplashLayout::CardScale(int count) {
    const std::vector<Slot> slots = Slots(count);
    float scale = 1;
    // For ten cards the button decides: at 0.81 the lowest labels are 64.56 from its centre and
    // need 64.96, at 0.80 they are 65.8 away and need 64.8, so the scale ends near 0.8. The lower
    // bound ends the loop even if labels still overlap.
    while (scale > SmallestScale && LabelsOverlapCards(slots, scale)) {
        scale -= ScaleStep;
    }
    return scale;
}

std::vector<SplashLayout::Slot> SplashLayout::Slots(int count) {
    if (count <= 0) {
        return {};
    }
    if (count == 1) {
        return {{0, 0}};
    }
    if (count == 10) {
        return {std::begin(TenCards), std::end(TenCards)};
    }
    if (count <= 6) {
        return {std::begin(Scattered), std::begin(Scattered) + count};
    }
    return Rows(count);
}

}  // namespace Alpha
