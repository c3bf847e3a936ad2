#pragma once
/// The game's one source of chance. The host seeds it; the same seed and input give the same game.
#include <cstdint>

#include "engine/math/math.hpp"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    /// Whole number from a to b, both ends included, uniform. Returns a when b < a.
    int intRange(int a, int b);
    /// Real number in [0, 1], both ends included.
    float value();
    /// Real number in [a, b].
    float floatRange(float a, float b);
    bool chance(float probability) { return value() < probability; }
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    /// The generator's position, folded into the state hash.
    std::uint64_t state() const { return s_[0] ^ s_[1] ^ s_[2] ^ s_[3]; }

private:
    std::uint64_t s_[4]{};
};

/// The running engine's generator (seeded by the host).
Random& random();

}  // namespace engine
