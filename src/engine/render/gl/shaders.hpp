#pragma once
// The renderer's GLSL programs: surfaces (built per feature set), shadow depth, sky, particles,
// outline masks and the post-processing passes.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

/// Feature switches that pick a surface program; each set is compiled once, when first needed.
enum SurfaceFeature : std::uint32_t {
    kSkinned = 1u << 0,
    kTextured = 1u << 1,
    kUnlit = 1u << 2,
    kCutout = 1u << 3,
    kShadows = 1u << 4,
    kEmissionMap = 1u << 5,
    kSpecular = 1u << 6,
    kSoftShadows = 1u << 7,
    /// Two bits for the fog: linear, exponential or squared exponential (nothing: no fog).
    kFogLinear = 1u << 8,
    kFogExp = 2u << 8,
    kFogExp2 = 3u << 8,
    kFogMask = 3u << 8,
    /// Four bits for the number of lamps the draw takes (0 to `kMaxLamps`). A fixed count lets the
    /// compiler unroll the loop and read each lamp's uniforms directly; a count read from a
    /// uniform made the software rasteriser fetch them lane by lane for every pixel.
    kLampShift = 10,
    kLampMask = 15u << kLampShift,
};

/// A linked program and its uniform locations, looked up once each.
class Program {
public:
    Program() = default;
    ~Program();
    Program(Program&& o) noexcept : id_(o.id_), locations_(std::move(o.locations_)) { o.id_ = 0; }
    Program& operator=(Program&&) = delete;
    /// Compiles and links; logs the driver's message and returns false on failure.
    bool build(std::string_view name, const std::string& vertex, const std::string& fragment);
    std::uint32_t id() const { return id_; }
    int location(const char* name);
    /// Frame stamp of the last per-view setup, so a view's uniforms go once per program.
    std::uint64_t viewStamp = 0;

private:
    std::uint32_t id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

std::string surfaceVertex(std::uint32_t features);
std::string surfaceFragment(std::uint32_t features);
std::string depthVertex(std::uint32_t features);
std::string depthFragment(std::uint32_t features);
std::string fullscreenVertex();
/// Switches of the sky: each is compiled in only where the sky shows it.
enum SkyFeature : std::uint32_t {
    kSkyClouds = 1u << 0,
    kSkyStars = 1u << 1,
    kSkyFog = 1u << 2,
};
std::string skyFragment(std::uint32_t features);
std::string particleVertex();
std::string particleFragment();
std::string maskFragment();
std::string bloomPrefilterFragment();
std::string downsampleFragment();
std::string upsampleFragment();
/// Switches of the composite pass.
enum PostFeature : std::uint32_t {
    kPostBloom = 1u << 0,
    kPostMask = 1u << 1,
};
std::string compositeFragment(std::uint32_t features);
std::string blitFragment();

/// Largest number of lamps one draw can take.
constexpr int kMaxLamps = 8;

}  // namespace engine::gl
