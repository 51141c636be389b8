#pragma once

#include "core/RandomGenerator.hpp"
#include "core/random.hpp"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Alpha::Testing {

// A shared generator whose every draw, integer or double, is given by the test in order; a
// draw of the wrong kind, or one too many, fails. It records the draws made, so a test sees
// the exact sequence the rules asked for.
class ScriptedDraws final : public RandomGenerator {
public:
    // An integer draw's value or a double draw's value, in the order the rules draw them.
    struct Draw {
        bool IsDouble;
        double Value;
    };
    static Draw Int(int value) { return {false, static_cast<double>(value)}; }
    static Draw Real(double value) { return {true, value}; }

    static ScriptedDraws& Install(std::deque<Draw> draws) {
        auto generator = std::make_unique<ScriptedDraws>(std::move(draws));
        ScriptedDraws& installed = *generator;
        Help::SetRandom(std::move(generator));
        return installed;
    }

    explicit ScriptedDraws(std::deque<Draw> draws) : RandomGenerator(0), _draws(std::move(draws)) {}

    bool Done() const { return _draws.empty(); }
    // "Next(a,b)" or "NextDouble", in order.
    std::vector<std::string> Made;

protected:
    int DrawInt(int a, int b) override {
        const Draw draw = Take(false);
        Made.push_back("Next(" + std::to_string(a) + "," + std::to_string(b) + ")");
        const int value = static_cast<int>(draw.Value);
        if (value < a || value >= b) {
            throw std::logic_error("scripted value outside the range drawn");
        }
        return value;
    }
    double DrawDouble() override {
        const Draw draw = Take(true);
        Made.push_back("NextDouble");
        return draw.Value;
    }

private:
    Draw Take(bool isDouble) {
        if (_draws.empty()) {
            throw std::logic_error("unexpected random draw");
        }
        if (_draws.front().IsDouble != isDouble) {
            throw std::logic_error(isDouble ? "a double drawn where an int was scripted"
                                            : "an int drawn where a double was scripted");
        }
        const Draw draw = _draws.front();
        _draws.pop_front();
        return draw;
    }

    std::deque<Draw> _draws;
};

}  // namespace Alpha::Testing
