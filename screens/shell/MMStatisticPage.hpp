#pragma once

#include "screens/shell/MMPage.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Alpha {

class KButton;
class TitledCounter;

// The main menu's statistics page: the player's lifetime record in 33 rows of a scrolling
// list, read from the profile and the achievement list; the first row, the time spent in
// the game, ticks every frame. It only reads.
class MMStatisticPage : public MMPage {
public:
    // Whole hours (not wrapped at a day), then two-digit minutes and seconds, of a span of
    // 100 ns ticks; a negative span shows as 0:00:00.
    static std::string FormatPlayTime(std::int64_t ticks);

    // A new row `name` in white with the title, showing `value`.
    TitledCounter& LoadItem(const std::string& name, const std::string& title, const std::string& value);
    const std::vector<TitledCounter*>& Items() const { return _items; }

protected:
    void Awake() override;
    void Update() override;

private:
    void LoadRows();

    KButton* _backButton = nullptr;
    std::vector<TitledCounter*> _items;
};

}  // namespace Alpha
