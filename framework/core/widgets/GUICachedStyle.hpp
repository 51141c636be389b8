#pragma once

#include "platform/engine/Color.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Ostra {

// A plain text style: there is no immediate-mode GUI here, so it is a value the caller reads.
struct GUIStyle {
    std::string name;
    int fontSize = 0;
    platform::Color textColor = platform::Color::Black();
    bool wordWrap = false;
};

// A style built on first use (by its creator, or the default style) and the same afterwards.
class GUICachedStyle {
public:
    explicit GUICachedStyle(std::function<GUIStyle()> creator = {}) : _creator(std::move(creator)) {}

    const GUIStyle& GetStyle() {
        if (!_maked) {
            _style = _creator ? _creator() : GUIStyle{};
            _maked = true;
        }
        return *_style;
    }

    operator const GUIStyle&() { return GetStyle(); }

private:
    bool _maked = false;
    std::optional<GUIStyle> _style;
    std::function<GUIStyle()> _creator;
};

}  // namespace Ostra
