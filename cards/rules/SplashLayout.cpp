#include "cards/rules/SplashLayout.hpp"

#include <algorithm>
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

// Rows as even as the count allows; the extra cards go to the rows nearest the middle.
std::vector<int> RowSizes(int count) {
    const int rows = (count + RowLength - 1) / RowLength;
    std::vector<int> sizes(static_cast<std::size_t>(rows), count / rows);
    std::vector<int> order(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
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
            slots.push_back({(static_cast<float>(i) - static_cast<float>(size - 1) * 0.5f) * Column, y});
        }
    }
    return slots;
}

}  // namespace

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
