/*
 * Keeps one set of values per ability in a bounded table, searched from the front; setting an
 * ability again replaces its values.
 */
#include "battle/rules/AbilityRecord.hpp"

namespace Alpha {

const AbilityRecord::Values* AbilityRecord::Find(Ability ability) const {
    for (const Entry& entry : *this) {
        if (entry.Ability == ability) {
            return &entry.Recorded;
        }
    }
    return nullptr;
}

void AbilityRecord::Set(Ability ability, const Values& values) {
    for (std::size_t i = 0; i < _count; ++i) {
        if (_entries[i].Ability == ability) {
            _entries[i].Recorded = values;
            return;
        }
    }
    // When the table is full, a new ability is dropped silently.
    if (_count < _entries.size()) {
        _entries[_count++] = {ability, values};
    }
}

}  // namespace Alpha
