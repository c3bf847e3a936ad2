/*
 * Emits, moves and retires particles, and keeps a list of the systems that exist. A system joins
 * the list when created and leaves it when destroyed; starting it mixes its random seed and may
 * begin playback. Each `simulate` step first moves the particles already there and drops the
 * expired ones, then, while playing, adds new ones from the steady rate and the bursts. Size and
 * colour are not stored but worked out from a particle's age on request.
 */
#include "engine/render/particles.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"

namespace engine {

namespace {
template <class T>
T alongLife(const OverLife<T>& v, float t) {
    // Two straight runs meeting at `mid`: for 0.3, 0.45, 0.6 at t = 0.75 this gives 0.45 + 0.15 *
    // 0.5 = 0.525.
    return t < 0.5f ? v.start + (v.mid - v.start) * (t * 2) : v.mid + (v.end - v.mid) * ((t - 0.5f) * 2);
}
Color alongLife(const OverLife<Color>& v, float t) {
    return t < 0.5f ? lerp(v.start, v.mid, t * 2) : lerp(v.mid, v.end, (t - 0.5f) * 2);
}
}  // namespace

namespace {
std::vector<ParticleSystem*>& registry() {
    static std::vector<ParticleSystem*> list;
    return list;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::all() { return registry(); }

void ParticleSystem::onCreate() { registry().push_back(this); }

void ParticleSystem::onDestroy() { std::erase(registry(), this); }

void ParticleSystem::onStart() {
    // Each system draws from its own generator: particles are looks only and must not move the
    // game's chance.
    seed_ ^= static_cast<std::uint64_t>(handle().slot) * 0x2545f4914f6cdd1dull + handle().generation;
    if (playOnStart) play();
}

// Restarts the cycle with every burst due again; particles already in the air stay.
void ParticleSystem::play() {
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::rand01() {
    // xorshift64*: quick, and good enough for where a puff of smoke goes.
    seed_ ^= seed_ >> 12;
    seed_ ^= seed_ << 25;
    seed_ ^= seed_ >> 27;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>((seed_ * 0x2545f4914f6cdd1dull) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::emit(int n) { spawn(n, gameObject().transform().localToWorld()); }

void ParticleSystem::spawn(int n, const Mat4& world) {
    // With 495 of 500 alive, a request for 10 adds 5; a full system gets zero or less and the loop
    // is skipped.
    n = std::min(n, maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < n; ++i) {
        Particle p;
        Vec3 pos(0), dir(0, 1, 0);
        const float u = rand01(), v = rand01(), w = rand01();
        const float phi = u * 2 * kPi;
        switch (shape) {
            case EmitterShape::Point:
                dir = normalizeSafe(Vec3(v * 2 - 1, w * 2 - 1, rand01() * 2 - 1));
                if (dir == Vec3(0)) dir = kUp;
                break;
            case EmitterShape::Sphere:
            case EmitterShape::Hemisphere: {
                const float z = v * 2 - 1, r = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = Vec3(r * std::cos(phi), z, r * std::sin(phi));
                if (shape == EmitterShape::Hemisphere) dir.y = std::abs(dir.y);
                // The cube root spreads points evenly through the volume: w = 0.125 lands at half
                // the radius, which encloses an eighth of the ball.
                pos = dir * radius * std::cbrt(w);
                break;
            }
            case EmitterShape::Cone: {
                // The square root does the same for the disc's area. Sharing `phi` with the
                // direction makes particles lean outwards from where they start.
                const float rr = radius * std::sqrt(v);
                pos = Vec3(rr * std::cos(phi), 0, rr * std::sin(phi));
                const float a = angle * kDeg2Rad * std::sqrt(w);
                dir = Vec3(std::sin(a) * std::cos(phi), std::cos(a), std::sin(a) * std::sin(phi));
                break;
            }
            case EmitterShape::Box:
                pos = (Vec3(u, v, w) - 0.5f) * boxSize;
                dir = kUp;
                break;
        }
        const float speed = lerpUnclamped(speedMin, speedMax, rand01());
        // The floor keeps `age / life` from dividing by zero.
        p.life = std::max(0.01f, lerpUnclamped(lifetimeMin, lifetimeMax, rand01()));
        p.rotation = rand01() * 360;
        p.spin = (rand01() * 2 - 1) * spin;
        if (worldSpace) {
            p.position = Vec3(world * Vec4(pos, 1));
            // Normalised after the matrix, so the object's scale moves the start point but not the
            // speed.
            p.velocity = normalizeSafe(Mat3(world) * dir) * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt, float emissionScale) {
    if (dt <= 0) return;
    const Vec3 g(0, -9.81f * gravity, 0);
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the clamp stops a long step from reversing it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before spawning, which frees their room under `maxParticles`.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!playing_) return;

    const Mat4 world = gameObject().transform().localToWorld();
    // The fraction carries over: 10 a second at 0.016 s adds 0.16 a step, so the seventh step
    // emits one and keeps 0.12.
    emitCarry_ += rate * emissionScale * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    spawn(n, world);

    // Bursts are taken in the order listed, each once a cycle, when the cycle reaches its time.
    cycleTime_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_) {
        const float scaled = static_cast<float>(bursts[nextBurst_].count) * emissionScale;
        // A scaled-down burst still gives at least one particle.
        spawn(std::max(1, static_cast<int>(scaled)), world);
        ++nextBurst_;
    }
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot, so a 5 s cycle that reaches 5.02 resumes at 0.02.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            nextBurst_ = 0;
        } else {
            playing_ = false;
        }
    }
}

float ParticleSystem::sizeOf(const Particle& p) const { return alongLife(size, clamp01(p.age / p.life)); }
Color ParticleSystem::colorOf(const Particle& p) const { return alongLife(color, clamp01(p.age / p.life)); }

}  // namespace engine
