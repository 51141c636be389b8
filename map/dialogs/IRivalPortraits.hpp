#pragma once

#include "platform/engine/Vector3.hpp"

#include <cstdint>
#include <string>

namespace platform {
class SceneObject;
}

namespace Alpha {

class Region;

// How the invade dialog gets the rival hero's portrait, which the battle draws. The
// battle's portraits implement it and app/ installs them; tests install them too. A
// dialog finding none installed logs one error and shows no portrait.
class IRivalPortraits {
public:
    virtual ~IRivalPortraits() = default;

    // A child of `parent` named `name` at local `at`: the portrait of the rival hero of
    // `region` with `strength` HP, on `layer` at sorting `order`, its HP badge in front of
    // the dialog's own parts.
    virtual void Add(platform::SceneObject& parent, const std::string& name, platform::Vector3 at,
                     std::int32_t strength, const Region& region, int layer, int order) = 0;

    // The installed portraits, or null.
    static IRivalPortraits* Installed() { return s_installed; }
    // Null uninstalls (tests put back what they found).
    static void Install(IRivalPortraits* portraits) { s_installed = portraits; }

private:
    static inline IRivalPortraits* s_installed = nullptr;
};

}  // namespace Alpha
