#pragma once

#include <string>
#include <string_view>

namespace Alpha {

// A building of a region: every region has its four from the start, at level 0 (not built).
// The turn rules run them; the region-management screen upgrades them and shows each one's
// parameter through GetInfo. Levels have no upper bound here.
class Building {
public:
    static constexpr std::string_view OIL_DERRICKS = "OilDerricks";
    static constexpr std::string_view JAIL = "Jail";
    static constexpr std::string_view BANK = "Bank";
    static constexpr std::string_view AGITPROP_TOWER = "Agitprop";

    // Kinds GetInfo returns: the unit of its count on the management screen.
    static constexpr int INFO_AMOUNT = 0;
    static constexpr int INFO_TURNS = 1;
    static constexpr int INFO_CELLS = 2;
    static constexpr int INFO_CROSSES = 3;

    explicit Building(std::string_view keyName);
    virtual ~Building() = default;

    // 0 = not built.
    int Level() const { return _level; }
    // A negative value is ignored.
    void SetLevel(int value);

    // Price of the next upgrade: 2^(Level-1) cut to an int, times 500,000 money or 50 stars;
    // so 0 at level 0. Saturates at the int range for levels no dialog offers.
    int UpgradeMoneyCost() const;
    int UpgradeStarsCost() const;

    // Fills the number and the short text the management screen shows and returns the kind
    // of the number (INFO_*). Here: 0, empty, INFO_TURNS.
    virtual int GetInfo(int& count, std::string& info) const;

    // Also the first part of the building's text keys (KeyName + ".Hint").
    std::string KeyName;

protected:
    // "{now} → {next}", the shape of every building's info text.
    static std::string ShowChange(const std::string& now, const std::string& next);

private:
    int _level = 0;
};

}  // namespace Alpha
