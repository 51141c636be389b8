/*
 * Keeps a hero's HP and active flag and passes each change on to the linked view, if there is one.
 */
#include "battle/rules/ArmyHero.hpp"

#include "battle/rules/saved_values.hpp"
#include "core/session/GameSession.hpp"

namespace Alpha {

void ArmyHero::SetHP(std::int32_t value) {
    _hp = value;
    if (View) {
        View->ShowHeroHP(_hp);
    }
}

void ArmyHero::SetActive(bool value) {
    _active = value;
    if (View) {
        View->SetHeroActive(value);
    }
}

void ArmyHero::SaveState(GameSession& session, const std::string& prefix) const {
    session.AddValue(prefix + "HeroHP", _hp);
}

bool ArmyHero::LoadState(const GameSession& session, const std::string& prefix) {
    const auto hp = ReadSavedInt(session, prefix + "HeroHP");
    if (!hp) {
        return false;
    }
    // Goes through SetHP so a linked view shows the loaded value; a failed read has already
    // returned with the old HP.
    SetHP(*hp);
    return true;
}

}  // namespace Alpha
