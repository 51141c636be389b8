#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Quaternion.hpp"
#include "platform/engine/Signal.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/particles/Gradient.hpp"
#include "platform/particles/Particle.hpp"
#include "platform/particles/ParticleCollision.hpp"
#include "platform/particles/ParticleEmission.hpp"
#include "platform/particles/ParticleRandom.hpp"
#include "platform/particles/ParticleRange.hpp"
#include "platform/particles/ParticleShape.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

enum class ParticleSimulationSpace {
    // Particles move with the system's object.
    Local,
    // Particles stay where they were born when the object moves.
    World,
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// What the system does to its object once it has stopped and its last particle has died.
enum class ParticleStopAction { None, Disable, Destroy };

// Emits, moves and retires particles; a ParticleSystemRenderer on the same object draws
// them. Simulation runs in LateUpdate, on the scaled frame time (a time scale of 0
// freezes it), so whatever the frame's Update steps change (rates, colours) applies in
// the same frame, and late steps of components added after it see its result.
//
// Playing: Play() starts a run of Duration seconds (after StartDelay) that repeats while
// Looping. During it the emission emits by rate and bursts; each new particle takes its
// start values, a point and heading from the shape and a speed along that heading. Every
// frame each particle ages, gravity (world units per second squared, a world direction)
// changes its velocity and the velocity its position; a particle whose lifetime is spent
// is removed. Births by rate are spread evenly over the frame (long frames give a stream,
// not clumps) and bursts are born at their own time, each aged to the frame's end.
//   IsPlaying: from Play until Stop, or until a run that does not loop has ended and its
//     last particle has died. IsEmitting: while a run emits. IsStopped: not playing.
//   Stop ends the emission at once; living particles go on to the end of their lives
//     (or are removed too, with StopEmittingAndClear).
//   Stopped is raised once per Play: in the first step in which the system no longer
//     emits and has no particle left. Then the StopAction applies.
// PlayOnAwake systems play in their first frame (Start), unless Play or Stop came first,
// so a scene asset's factory may change any setting after adding the component.
// Leaving the active hierarchy removes the living particles; a playing system goes on
// playing when it comes back.
//
// Randomness comes from the system's own ParticleRandom, seeded at each Play: with
// RandomSeed when UseAutoRandomSeed is off (a fixed seed repeats the same run), else with
// the next value of a sequence shared by all systems (also drawn once when a system is
// created; ResetAutoSeeds makes it repeatable). Main thread only, like all components.
class ParticleSystem : public Component {
public:
    // Seconds of one run; at least 0.05.
    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    // Seconds between Play and the first emission of a run.
    float StartDelay() const { return _startDelay; }
    void SetStartDelay(float seconds) { _startDelay = seconds; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Start values of new particles: seconds, world units per second along the shape's
    // heading, world units, degrees, colour.
    ParticleRange<float> StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(ParticleRange<float> seconds) { _startLifetime = seconds; }
    ParticleRange<float> StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(ParticleRange<float> speed) { _startSpeed = speed; }
    ParticleRange<float> StartSize() const { return _startSize; }
    void SetStartSize(ParticleRange<float> size) { _startSize = size; }
    ParticleRange<float> StartRotation() const { return _startRotation; }
    void SetStartRotation(ParticleRange<float> degrees) { _startRotation = degrees; }
    ParticleRange<Color> StartColor() const { return _startColor; }
    void SetStartColor(ParticleRange<Color> color) { _startColor = color; }

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 acceleration) { _gravity = acceleration; }
    // Emission stops adding particles at this many living ones; negatives read as 0.
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);
    ParticleSimulationSpace SimulationSpace() const { return _space; }
    // Changing the space leaves living particles where their numbers are.
    void SetSimulationSpace(ParticleSimulationSpace space) { _space = space; }
    ParticleStopAction StopAction() const { return _stopAction; }
    void SetStopAction(ParticleStopAction action) { _stopAction = action; }

    ParticleEmission& Emission() { return _emission; }
    const ParticleEmission& Emission() const { return _emission; }
    ParticleShape& Shape() { return _shape; }
    const ParticleShape& Shape() const { return _shape; }
    ParticleCollision& Collision() { return _collision; }
    const ParticleCollision& Collision() const { return _collision; }

    // While enabled, a particle's speed is held to SpeedLimit (world units per second) after
    // each step's gravity.
    bool LimitVelocityOverLifetimeEnabled() const { return _limitVelocity; }
    void SetLimitVelocityOverLifetimeEnabled(bool enabled) { _limitVelocity = enabled; }
    float SpeedLimit() const { return _speedLimit; }
    void SetSpeedLimit(float speed) { _speedLimit = speed; }

    // The emission's constant rate, particles per second.
    float EmissionRate() const { return _emission.RateOverTime(); }
    void SetEmissionRate(float rate) { _emission.SetRateOverTime(rate); }

    // Multiplies each particle's start colour by the gradient at its age fraction.
    bool ColorOverLifetimeEnabled() const { return _colorOverLifetimeEnabled; }
    void SetColorOverLifetimeEnabled(bool enabled) { _colorOverLifetimeEnabled = enabled; }
    const Gradient& ColorOverLifetime() const { return _colorOverLifetime; }
    // Also enables the colour over lifetime.
    void SetColorOverLifetime(Gradient gradient);

    bool UseAutoRandomSeed() const { return _autoRandomSeed; }
    void SetUseAutoRandomSeed(bool automatic) { _autoRandomSeed = automatic; }
    std::uint32_t RandomSeed() const { return _randomSeed; }
    // Also turns the automatic seed off. Read at the next Play.
    void SetRandomSeed(std::uint32_t seed);
    // Restarts the sequence the automatic seeds come from.
    static void ResetAutoSeeds(std::uint32_t seed);

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every living particle; playing goes on.
    void Clear();
    // `count` particles at once, whether playing or not (up to MaxParticles).
    void Emit(int count);

    bool IsPlaying() const { return _state == State::Playing; }
    bool IsStopped() const { return _state != State::Playing; }
    bool IsEmitting() const { return _emitting; }
    // Living particles.
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle of a run.
    float Time() const { return _time; }

    std::span<const Particle> Particles() const { return _particles; }
    // Replaces the living particles (those without lifetime left are dropped).
    void SetParticles(std::vector<Particle> particles);
    // A particle's colour now: its start colour, times the colour over lifetime.
    Color CurrentColor(const Particle& particle) const;
    // A particle's position in world units.
    Vector3 WorldPosition(const Particle& particle) const;
    // What the particles' positions count from as the object stands now, worked out once
    // for as many particles as are placed before it moves.
    struct Origin {
        ParticleSimulationSpace space = ParticleSimulationSpace::World;
        // In local space only: the object's place and turn in the world.
        Vector3 position;
        Quaternion rotation;
        // As ParticleSystem::WorldPosition.
        Vector3 WorldPosition(const Particle& particle) const;
    };
    Origin CurrentOrigin() const;

    // Raised once per Play, when the system has stopped emitting and its last particle has
    // died (see above).
    Signal<>& Stopped() { return _stopped; }
    // A particle met a collider of the collision module: the collider's object.
    Signal<SceneObject&>& Collided() { return _collided; }

    // One step of `seconds`, as LateUpdate runs each frame.
    void Simulate(float seconds);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    enum class State { Idle, Playing, Stopped };

    void Age(float seconds);
    void EmitOverRun(float seconds);
    // `count` births spread evenly between the ages `oldest` and `youngest` (seconds).
    void Spawn(int count, float oldest, float youngest);
    void FinishIfDone();

    float _duration = 5.0f;
    bool _looping = true;
    float _startDelay = 0.0f;
    bool _playOnAwake = true;
    ParticleRange<float> _startLifetime{5.0f};
    ParticleRange<float> _startSpeed{5.0f};
    ParticleRange<float> _startSize{1.0f};
    ParticleRange<float> _startRotation{0.0f};
    ParticleRange<Color> _startColor{Color::White()};
    Vector3 _gravity;
    int _maxParticles = 1000;
    ParticleSimulationSpace _space = ParticleSimulationSpace::Local;
    ParticleStopAction _stopAction = ParticleStopAction::None;
    ParticleEmission _emission;
    ParticleShape _shape;
    ParticleCollision _collision;
    bool _limitVelocity = false;
    float _speedLimit = 1.0f;
    bool _colorOverLifetimeEnabled = false;
    Gradient _colorOverLifetime;
    bool _autoRandomSeed = true;
    std::uint32_t _randomSeed = 0;

    ParticleRandom _random;
    std::vector<Particle> _particles;
    State _state = State::Idle;
    bool _emitting = false;
    // Set by Play, cleared when Stopped is raised: the once-per-Play promise.
    bool _stopPending = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    Signal<> _stopped;
    Signal<SceneObject&> _collided;

    static ParticleRandom s_autoSeeds;
};

}  // namespace platform
