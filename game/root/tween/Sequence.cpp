/*
 * Plays children in order by turning the overall progress into a child index and a progress within
 * that child's share of the total duration. Start opens the first child, Update walks _current to
 * the child that is due, and Stop ends the one that is current.
 */
#include "game/root/tween/Sequence.hpp"

#include "platform/io/errors.hpp"

namespace Tween {

float Sequence::Total(const TweenList& tweens) {
    float total = 0.0f;
    for (const auto& tween : tweens) {
        if (!tween) {
            throw platform::ArgumentNullError("tweens");
        }
        total += tween->Duration();
    }
    return total;
}

Sequence::Sequence(TweenList tweens) : TweenInterval(Total(tweens), ExactDuration{}), _tweens(std::move(tweens)) {}

void Sequence::Start(ITarget& target) {
    TweenInterval::Start(target);
    if (_tweens.empty()) {
        throw platform::IndexOutOfRangeError();
    }
    _current = 0;
    _tweens.front()->Start(target);
}

void Sequence::Stop() {
    _target = nullptr;
    if (_current >= 0 && _current < static_cast<int>(_tweens.size())) {
        _tweens[static_cast<std::size_t>(_current)]->Stop();
    }
}

void Sequence::Update(float f) {
    // _current is -1 until the first Start, so an earlier update does nothing.
    if (_current < 0) {
        return;
    }
    const int last = static_cast<int>(_tweens.size()) - 1;
    const float total = _duration;
    int index = last;
    float start = 1.0f;
    float end = 1.0f;
    // The last child is chosen outright here: the search below stops at the first share that
    // reaches f, so at 1 it could miss instant children at the end.
    if (f >= 1.0f) {
        start = total != 0.0f ? (total - _tweens.back()->Duration()) / total : 1.0f;
    } else {
        float reach = 0.0f;
        for (int i = 0; i <= last; ++i) {
            start = reach;
            if (total != 0.0f) {
                reach += _tweens[static_cast<std::size_t>(i)]->Duration() / total;
            }
            // Durations 1 and 3 end their shares at 0.25 and 1, so f = 0.5 picks the second child,
            // at (0.5 - 0.25) / 0.75, a third of its way. If rounding keeps the sum below f, the
            // last child stays chosen with its end at 1.
            if (reach >= f) {
                index = i;
                end = reach;
                break;
            }
        }
    }
    // Moves one child at a time, closing each with 1 going forwards or 0 going backwards.
    while (_current != index) {
        const bool forwards = _current < index;
        BaseTween& current = *_tweens[static_cast<std::size_t>(_current)];
        current.Update(forwards ? 1.0f : 0.0f);
        if (_target == nullptr) {
            return;
        }
        current.Stop();
        _current += forwards ? 1 : -1;
        _tweens[static_cast<std::size_t>(_current)]->Start(*_target);
    }
    if (_target == nullptr) {
        return;
    }
    _tweens[static_cast<std::size_t>(_current)]->Update(end != start ? (f - start) / (end - start) : 1.0f);
}

}  // namespace Tween
