/*
 * Checks that button states are shared objects which carry their name as text, and that a subclass
 * can add a state that works beside the built-in ones through the base type.
 */
#include "core/ButtonStates.hpp"

#include <gtest/gtest.h>

using Alpha::ButtonStates;

namespace {

// A control with a state of its own, as a settings toggle has.
class ToggleStates : public ButtonStates {
public:
    static const ToggleStates& Checked() {
        // The local static is built once, on the first call, so its address stays the same, as
        // comparison by identity requires.
        static const ToggleStates state("Checked");
        return state;
    }

private:
    using ButtonStates::ButtonStates;
};

}  // namespace

TEST(ButtonStatesTest, StatesAreSharedObjectsComparedByIdentity) {
    EXPECT_EQ(&ButtonStates::Normal(), &ButtonStates::Normal());
    EXPECT_TRUE(ButtonStates::Pressed() == ButtonStates::Pressed());
    EXPECT_FALSE(ButtonStates::Normal() == ButtonStates::Disabled());
    EXPECT_EQ(ButtonStates::Normal().Value(), "Normal");
    EXPECT_EQ(ButtonStates::Pressed().ToString(), "Pressed");
    EXPECT_EQ(ButtonStates::Disabled().Value(), "Disabled");

    const ButtonStates& checked = ToggleStates::Checked();
    EXPECT_EQ(checked.Value(), "Checked");
    EXPECT_TRUE(checked == ToggleStates::Checked());
    EXPECT_FALSE(checked == ButtonStates::Normal());
}
