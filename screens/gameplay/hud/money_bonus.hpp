#pragma once

#include "platform/engine/Vector3.hpp"
#include "ui/text/label_types.hpp"

namespace platform {
class Transform;
}

namespace Alpha {
class KText;
}

namespace Alpha::Help {

// A money amount that appears at the world `position` under `parent`, rises and fades away
// with the bonus sound, then removes itself: green with a "+" for a gain, red otherwise.
// The rewarded video's reward and the report table show their money this way.
KText& ShowMoneyBonus(int value, platform::Transform& parent, platform::Vector3 position, VerticalAlignment vert,
                      HorizontalAlignment hor);

}  // namespace Alpha::Help
