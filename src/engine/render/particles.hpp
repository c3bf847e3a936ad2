#pragma once
/// Camera-facing particles: smoke, dust, sparks, flames, rain. Simulated by the renderer in the
/// animation phase (in scaled time), so with no window they are simply not there.
#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace engine {

enum class EmitterShape {
    Point,
    /// Out of a ball of `radius`, moving outwards.
    Sphere,
    /// The upper half of the ball.
    Hemisphere,
    /// From a disc of `radius`, within `angle` degrees of the object's up.
    Cone,
    /// Anywhere in a box of `boxSize`, moving up.
    Box,
};

/// A value that runs from `start` to `end` over a particle's life, through `mid` at half-way.
template <class T>
struct OverLife {
    T start, mid, end;
    OverLife(T all) : start(all), mid(all), end(all) {}
    OverLife(T s, T e) : start(s), mid((s + e) * 0.5f), end(e) {}
    OverLife(T s, T m, T e) : start(s), mid(m), end(e) {}
};
template <>
struct OverLife<Color> {
    Color start, mid, end;
    OverLife(Color all) : start(all), mid(all), end(all) {}
    OverLife(Color s, Color e) : start(s), mid(lerp(s, e, 0.5f)), end(e) {}
    OverLife(Color s, Color m, Color e) : start(s), mid(m), end(e) {}
};

class ParticleSystem : public Component {
public:
    struct Burst {
        /// Seconds after the cycle starts.
        float time = 0;
        int count = 10;
    };

    bool playOnStart = true;
    bool loop = true;
    /// Length of one emission cycle, seconds.
    float duration = 5;
    /// Particles per second.
    float rate = 10;
    std::vector<Burst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.3f;
    float angle = 20;
    Vec3 boxSize{1, 1, 1};
    /// Each particle draws its life and start speed between these.
    float lifetimeMin = 1, lifetimeMax = 2;
    float speedMin = 1, speedMax = 2;
    /// Size (metres across) and colour over life.
    OverLife<float> size{0.3f, 0.6f};
    OverLife<Color> color{Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
    /// Multiplies gravity (9.81 down); negative floats up.
    float gravity = 0;
    /// Fraction of speed lost per second.
    float drag = 0;
    /// Random spin, degrees per second either way.
    float spin = 0;
    bool additive = false;
    /// Null: a soft round dot.
    TexturePtr texture;
    /// Particles stay where they were emitted when the object moves.
    bool worldSpace = true;
    int maxParticles = 500;

    void play();
    /// Stops emitting; existing particles live on unless clear.
    void stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    /// Emits n particles at once.
    void emit(int n);
    /// Live particles.
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Advances by dt seconds (the renderer calls this; `emissionScale` is the quality's share).
    void simulate(float dt, float emissionScale = 1);

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0, life = 1;
        float rotation = 0, spin = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    /// Size and colour of a particle now.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    /// Every particle system alive, in the order they were made (the renderer simulates and
    /// draws the active ones without searching the scene each frame).
    static const std::vector<ParticleSystem*>& all();

protected:
    void onStart() override;
    void onCreate() override;
    void onDestroy() override;

private:
    void spawn(int n, const Mat4& world);
    float rand01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
    std::uint64_t seed_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace engine
