/*
 * Draws repeatable random numbers: reseed expands one seed into the state, and every draw advances
 * it through next(), so results depend on the seed and the order of calls. Rejection loops use a
 * varying number of draws.
 */
#include "engine/math/random.hpp"

#include "engine/scene/runtime.hpp"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
// k must be 1 to 63; at 0 the right shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // splitmix advances seed each time, so even seed 0 avoids the all-zero state that next() could
    // never leave.
    for (auto& s : s_) s = splitmix(seed);
}

std::uint64_t Random::next() {
    // xoshiro256**
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::intRange(int a, int b) {
    if (b <= a) return a;
    // Both ends count: 1 to 6 gives 6. 64 bits hold even the full int range.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejection keeps it uniform.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(next() >> 40) / 16777215.0f;
}

float Random::floatRange(float a, float b) { return a + (b - a) * value(); }

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{floatRange(-1, 1), floatRange(-1, 1)};
        if (glm::dot(p, p) <= 1) return p;
    }
}
Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{floatRange(-1, 1), floatRange(-1, 1), floatRange(-1, 1)};
        if (glm::dot(p, p) <= 1) return p;
    }
}

Random& random() { return Runtime::get().random(); }

}  // namespace engine
