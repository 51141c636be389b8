#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace Alpha {

// What a trouble type is called: its number, the text key of its shown name and its key name.
struct TroubleRow {
    int Id;
    std::string_view NameKey;
    std::string_view KeyName;
};

// The part shared by region troubles and faction troubles: identity, names and the turn it
// started. The subclasses add their own type enumeration and table.
class Trouble {
public:
    int Id = 0;
    // Localised from the row's name key.
    std::string Name;
    std::string KeyName;
    int StartedTurn = 0;

protected:
    // Fills the identity from row `type` of `rows`; a type outside the table gives Id 0 and
    // no names.
    void Describe(std::size_t type, std::span<const TroubleRow> rows);
    static int CurrentTurn();
};

}  // namespace Alpha
