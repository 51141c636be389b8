#pragma once

#include "core/RandomGenerator.hpp"
#include "core/random.hpp"

#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Alpha::Testing {

// A shared generator whose integer draws are given by the test, in order; it records each
// range asked for. Installed as Help::Random() by Install(), removed again by Uninstall().
class ScriptedRandom : public RandomGenerator {
public:
    explicit ScriptedRandom(std::deque<int> ints) : RandomGenerator(0), _ints(std::move(ints)) {}

    static ScriptedRandom& Install(std::deque<int> ints) {
        auto generator = std::make_unique<ScriptedRandom>(std::move(ints));
        ScriptedRandom& installed = *generator;
        Help::SetRandom(std::move(generator));
        return installed;
    }
    static void Uninstall() { Help::SetRandom(nullptr); }

    // The (a, b) of every integer draw, in order.
    std::vector<std::pair<int, int>> Ranges;

protected:
    int DrawInt(int a, int b) override {
        if (_ints.empty()) {
            throw std::logic_error("unexpected random draw");
        }
        Ranges.emplace_back(a, b);
        const int value = _ints.front();
        _ints.pop_front();
        return value;
    }

private:
    std::deque<int> _ints;
};

}  // namespace Alpha::Testing
