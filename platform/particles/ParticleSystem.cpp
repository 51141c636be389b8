/*
 * Steps the living particles through time and runs the play, emit and stop cycle around them. Each
 * frame LateUpdate hands the frame time to Simulate, which ages the existing particles, adds the
 * births of the same span and then checks whether the run is over. Births go through Spawn, which
 * draws start values from the seeded random source and places each particle where it would be at
 * the end of the step. Play and Stop only set state; the Stopped signal and the stop action come
 * from Simulate.
 */
#include "platform/particles/ParticleSystem.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/destroy.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

ParticleRandom ParticleSystem::s_autoSeeds{0};

void ParticleSystem::SetDuration(float seconds) {
    // The lower bound keeps a looping run from cycling endlessly inside one frame.
    constexpr float shortest = 0.05f;
    _duration = std::isfinite(seconds) ? std::max(seconds, shortest) : shortest;
}

void ParticleSystem::SetMaxParticles(int count) {
    _maxParticles = std::max(count, 0);
}

void ParticleSystem::SetColorOverLifetime(Gradient gradient) {
    _colorOverLifetime = std::move(gradient);
    _colorOverLifetimeEnabled = true;
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    _randomSeed = seed;
    _autoRandomSeed = false;
    // Seeds the source at once as well, so an Emit before the next Play already draws from this
    // sequence.
    _random.SetSeed(seed);
}

void ParticleSystem::ResetAutoSeeds(std::uint32_t seed) {
    s_autoSeeds.SetSeed(seed);
}

void ParticleSystem::Play() {
    // Does nothing while a run still emits. Once emission has ended, Play starts a new run even if
    // older particles are still alive, and those live on.
    if (_state == State::Playing && _emitting) {
        return;
    }
    _state = State::Playing;
    _emitting = true;
    _stopPending = true;
    _time = 0.0f;
    _delayLeft = std::max(_startDelay, 0.0f);
    _emission.Restart();
    _random.SetSeed(_autoRandomSeed ? s_autoSeeds.NextUInt() : _randomSeed);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    _state = State::Stopped;
    _emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    Spawn(count, 0.0f, 0.0f);
}

void ParticleSystem::SetParticles(std::vector<Particle> particles) {
    // The negated test also drops particles whose remaining lifetime is NaN.
    std::erase_if(particles, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
    _particles = std::move(particles);
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    if (!_colorOverLifetimeEnabled) {
        return particle.startColor;
    }
    return Multiply(particle.startColor, _colorOverLifetime.Evaluate(particle.AgeFraction()));
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return CurrentOrigin().WorldPosition(particle);
}

ParticleSystem::Origin ParticleSystem::CurrentOrigin() const {
    if (_space == ParticleSimulationSpace::World) {
        return {};
    }
    const Transform& transform = Object().transform();
    return {_space, transform.Position(), transform.Rotation()};
}

Vector3 ParticleSystem::Origin::WorldPosition(const Particle& particle) const {
    return space == ParticleSimulationSpace::World ? particle.position : position + rotation * particle.position;
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        // A step of zero still checks for the end, so a system stopped and cleared while time is
        // frozen reports it.
        FinishIfDone();
        return;
    }
    // Ageing comes before emission because Spawn already ages births to the end of the step; the
    // other order would age them twice.
    Age(seconds);
    EmitOverRun(seconds);
    FinishIfDone();
}

void ParticleSystem::Awake() {
    // Particles emitted before any Play differ between systems too.
    if (_autoRandomSeed) {
        _random.SetSeed(s_autoSeeds.NextUInt());
    }
}

void ParticleSystem::Start() {
    // Only an untouched system starts by itself: an earlier Play or Stop has moved the state away
    // from Idle.
    if (_playOnAwake && _state == State::Idle) {
        Play();
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(Engine::Get().Time().DeltaTime());
}

void ParticleSystem::OnDisable() {
    Clear();
}

namespace {

// Gravity is a world acceleration; local particles feel it along the system's axes.
Vector3 GravityIn(ParticleSimulationSpace space, const Transform& transform, Vector3 gravity) {
    return space == ParticleSimulationSpace::World ? gravity : transform.Rotation().Inverse() * gravity;
}

}  // namespace

void ParticleSystem::Age(float seconds) {
    const Vector3 gravity = GravityIn(_space, Object().transform(), _gravity);
    for (Particle& particle : _particles) {
        particle.remainingLifetime -= seconds;
        particle.velocity += gravity * seconds;
        if (_limitVelocity) {
            const float speed = particle.velocity.Magnitude();
            if (speed > _speedLimit && speed > 0.0f) {
                // Keeps the heading and cuts the length: a speed of 10 under a limit of 4 is
                // scaled by 0.4.
                particle.velocity = particle.velocity * (_speedLimit / speed);
            }
        }
        particle.position += particle.velocity * seconds;
    }
    // Weak handles, because one handler may destroy an object that a later entry refers to.
    std::vector<WeakHandle<SceneObject>> hits;
    if (_collision.Enabled()) {
        for (Particle& particle : _particles) {
            // A particle that ran out of lifetime in this step no longer collides.
            if (!(particle.remainingLifetime > 0.0f)) {
                continue;
            }
            const Vector3 world = WorldPosition(particle);
            if (Collider2D* collider = _collision.Hit({world.x, world.y})) {
                particle.remainingLifetime = 0.0f;
                hits.emplace_back(&collider->Object());
            }
        }
    }
    // Stable, so the drawing order of the survivors stays their order of birth.
    std::erase_if(_particles, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });
    // Reported once the step is over, so a handler may change the system.
    for (const WeakHandle<SceneObject>& hit : hits) {
        // Handlers run before this step's emission, so a Stop called from one also prevents the
        // births of this step.
        if (SceneObject* other = hit.Get()) {
            _collided.Raise(*other);
        }
    }
}

void ParticleSystem::EmitOverRun(float seconds) {
    if (!_emitting) {
        return;
    }
    float left = seconds;
    if (_delayLeft > 0.0f) {
        // With 0.5 s of delay left, a step of 0.7 s uses up the delay and leaves 0.2 s to emit in.
        if (left <= _delayLeft) {
            _delayLeft -= left;
            return;
        }
        left -= _delayLeft;
        _delayLeft = 0.0f;
    }
    if (_looping) {
        // Cycles older than the longest lifetime leave no living particle: skip them whole,
        // so that one very long frame costs no more than a few cycles.
        const float keep = std::max(_startLifetime.min, _startLifetime.max) + 2.0f * _duration;
        if (left > keep) {
            // Only whole cycles are removed, so the place within the cycle is kept. With a
            // duration and lifetime of 5, keep is 15; a step of 103 drops 17 cycles (85 s) and
            // runs the last 18 s.
            left -= std::floor((left - keep) / _duration) * _duration;
        }
    }
    // Each pass covers the rest of the step or the rest of the cycle, whichever is shorter. At
    // time 4.8 of a 5 s cycle, a step of 0.5 runs 4.8 to 5, then 0 to 0.3 of the next cycle.
    while (left > 0.0f && _emitting) {
        const float toCycleEnd = std::max(_duration - _time, 0.0f);
        const bool endsCycle = toCycleEnd <= left;
        const float span = endsCycle ? toCycleEnd : left;
        // The cycle time at which this frame ends: births are aged from there.
        const float frameEnd = _time + left;
        // Ages are measured back from the frame's end: in that example frameEnd is 5.3, so a birth
        // at cycle time 5 is 0.3 s old.
        _emission.Advance(
            _time, endsCycle ? _duration : _time + span,
            [&](int count, float first, float last) { Spawn(count, frameEnd - first, frameEnd - last); });
        left = endsCycle ? left - span : 0.0f;
        if (!endsCycle) {
            _time += span;
        } else if (_looping) {
            _time = 0.0f;
            _emission.Restart();
        } else {
            _time = _duration;
            _emitting = false;
        }
    }
}

void ParticleSystem::Spawn(int count, float oldest, float youngest) {
    // Clamped before the ages are spread, so a shortened batch still covers the whole span from
    // oldest to youngest.
    count = std::min(count, _maxParticles - ParticleCount());
    if (count <= 0) {
        return;
    }
    const Transform& transform = Object().transform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 origin = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 gravity = GravityIn(_space, transform, _gravity);
    for (int k = 0; k < count; ++k) {
        // Three births between ages 0.4 and 0 get 0.4, 0.2 and 0. A single birth takes the
        // youngest age, which also avoids dividing by zero.
        const float age = count == 1
                              ? youngest
                              : Lerp(oldest, youngest, static_cast<float>(k) / static_cast<float>(count - 1));
        const ParticleShape::Sample sample = _shape.Pick(_random, scale);
        Particle particle;
        particle.startLifetime = _startLifetime.Pick(_random);
        const float speed = _startSpeed.Pick(_random);
        particle.startSize = _startSize.Pick(_random);
        particle.rotation = _startRotation.Pick(_random);
        particle.startColor = _startColor.Pick(_random);
        particle.remainingLifetime = particle.startLifetime - age;
        // Already dead by the end of the step. The check follows all the picks, so a skipped birth
        // uses as many draws as a kept one.
        if (!(particle.remainingLifetime > 0.0f)) {
            continue;
        }
        particle.position = sample.position;
        particle.velocity = sample.direction * speed;
        // World particles take the object's place and turn once, here; local ones stay relative
        // and get them when their world position is asked for.
        if (_space == ParticleSimulationSpace::World) {
            particle.position = origin + rotation * particle.position;
            particle.velocity = rotation * particle.velocity;
        }
        // Velocity before position, the same order as in Age, with the whole age taken as one
        // step.
        particle.velocity += gravity * age;
        particle.position += particle.velocity * age;
        _particles.push_back(particle);
    }
}

void ParticleSystem::FinishIfDone() {
    if (!_stopPending || _emitting || !_particles.empty()) {
        return;
    }
    // Cleared before the signal is raised, so that a Play inside a handler can set it again and be
    // noticed below.
    _stopPending = false;
    _state = State::Stopped;
    _stopped.Raise();
    if (_stopPending) {
        // A handler played the system again: it is not done after all.
        return;
    }
    switch (_stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            Object().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Destroy(&Object());
            break;
    }
}

}  // namespace platform
