#include "battle/rules/AbilityRecord.hpp"

namespace Alpha {

const AbilityRecord::Values* AbilityRecord::Find(Ability ability) const {
    for (const Entry& entry : _entries) {
        if (entry.Ability == ability) {
            return &entry.Recorded;
        }
    }
    return nullptr;
}

void AbilityRecord::Set(Ability ability, const Values& values) {
    for (Entry& entry : _entries) {
        if (entry.Ability == ability) {
            entry.Recorded = values;
            return;
        }
    }
    _entries.PushBack({ability, values});
}

}  // namespace Alpha
