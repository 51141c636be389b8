#pragma once

namespace Alpha {

// The application's state save: the world map's view into the session, the play time into
// the profile, then the profile (with the quests file first) and the session, each through
// the safe-save layer. The application delegate implements it.
class IStateSaver {
public:
    virtual ~IStateSaver() = default;

    virtual void SaveStates() = 0;
};

}  // namespace Alpha
