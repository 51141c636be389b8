#pragma once

#include <vector>

namespace platform {

// `count` particles at `time` seconds into each cycle, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
    int cycles = 1;
    float interval = 0.01f;
};

// How many particles a playing system emits: a constant rate over time plus bursts at
// set times of each cycle of the system's duration. Fractions of a particle owed by the
// rate carry over to the next step, so the count over any run of steps is the rate times
// the time, rounded down.
class ParticleEmission {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // Particles per second; a negative or non-finite rate reads as 0.
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float rate);

    const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }

    // A new cycle begins: nothing owed by the rate.
    void Restart() { _carry = 0.0f; }
    // The particles due in the cycle times [from, to), in seconds from the cycle's start,
    // reported as `emit(count, first, last)` with the cycle times of the first and the last
    // of those births: the rate's share spread over the span (the last at `to`), then each
    // burst firing at a time inside it, at that time.
    template <class Emit>
    void Advance(float from, float to, Emit&& emit) {
        if (!_enabled || !(to > from)) {
            return;
        }
        if (const int due = TakeRate(to - from); due > 0) {
            emit(due, from + (to - from) / static_cast<float>(due), to);
        }
        for (const ParticleBurst& burst : _bursts) {
            for (int cycle = 0; cycle < burst.cycles; ++cycle) {
                const float at = burst.time + static_cast<float>(cycle) * burst.interval;
                if (at >= from && at < to && burst.count > 0) {
                    emit(burst.count, at, at);
                }
            }
        }
    }

private:
    // The whole particles the rate owes for `seconds` more; the fraction carries over.
    int TakeRate(float seconds);

    bool _enabled = true;
    float _rateOverTime = 10.0f;
    std::vector<ParticleBurst> _bursts;
    float _carry = 0.0f;
};

}  // namespace platform
