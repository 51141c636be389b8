#pragma once

namespace Alpha {

// The social network's friends' score table for the result screen. The social-network
// module implements it.
class ILeadersLoader {
public:
    virtual ~ILeadersLoader() = default;

    // Starts the load; a call while one runs is refused by the loader itself.
    virtual void LoadLeadersData() = 0;
};

}  // namespace Alpha
