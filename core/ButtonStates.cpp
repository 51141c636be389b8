#include "core/ButtonStates.hpp"

namespace Alpha {

namespace {

// The constructor is protected; the three shared states are made through this subclass.
class BaseState final : public ButtonStates {
public:
    explicit BaseState(std::string value) : ButtonStates(std::move(value)) {}
};

}  // namespace

const ButtonStates& ButtonStates::Normal() {
    static const BaseState state("Normal");
    return state;
}

const ButtonStates& ButtonStates::Pressed() {
    static const BaseState state("Pressed");
    return state;
}

const ButtonStates& ButtonStates::Disabled() {
    static const BaseState state("Disabled");
    return state;
}

}  // namespace Alpha
