/*
 * Copies a trouble's number and names out of the table its subclass passes in.
 */
#include "core/world/Trouble.hpp"

#include "core/LangLibrary.hpp"
#include "core/world/IWorldSession.hpp"

namespace Alpha {

void Trouble::Describe(std::size_t type, std::span<const TroubleRow> rows) {
    if (type >= rows.size()) {
        Id = 0;
        Name.clear();
        KeyName.clear();
        return;
    }
    const TroubleRow& row = rows[type];
    Id = row.Id;
    // Translated once, here; a later language change does not alter the stored name.
    Name = LangLibrary::GetText(std::string(row.NameKey));
    KeyName = std::string(row.KeyName);
}

int Trouble::CurrentTurn() {
    return IWorldSession::Require().CurrentTurn();
}

}  // namespace Alpha
