#pragma once

#include <string>
#include <utility>

namespace Alpha {

// The state of a code-built button. States are shared objects compared by identity, never by
// text: `&state == &ButtonStates::Pressed()`, or `==`, which compares addresses. Controls with
// states of their own derive from this class and keep each extra state as one shared instance.
// The event bus carries a state in ConsulStateEvent; the button control names this class as
// its States.
class ButtonStates {
public:
    static const ButtonStates& Normal();
    static const ButtonStates& Pressed();
    static const ButtonStates& Disabled();

    ButtonStates(const ButtonStates&) = delete;
    ButtonStates& operator=(const ButtonStates&) = delete;
    virtual ~ButtonStates() = default;

    const std::string& Value() const { return _value; }
    const std::string& ToString() const { return _value; }

    friend bool operator==(const ButtonStates& a, const ButtonStates& b) { return &a == &b; }

protected:
    explicit ButtonStates(std::string value) : _value(std::move(value)) {}

private:
    std::string _value;
};

}  // namespace Alpha
