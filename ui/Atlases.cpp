/*
 * Builds numbered scenario paths: 3 gives "Atlases/Scenarios/Scenario3/Scenario3".
 */
#include "ui/Atlases.hpp"

namespace Alpha {

std::string Atlases::Scenario(int i) {
    const std::string name = "Scenario" + std::to_string(i);
    return "Atlases/Scenarios/" + name + "/" + name;
}

}  // namespace Alpha
