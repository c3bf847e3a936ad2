#pragma once
/// What every town generator hands back: a near mesh, perhaps a far one, and named points.
///
/// Every town mesh carries the same three index ranges in the same order (some may be empty), so one
/// list of three materials draws any of them: the town atlas opaque, the town atlas cut out (drawn
/// double-sided: grilles, leaves, washing, cables), and the signboard atlas.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/mesh.hpp"

namespace content::art {

/// Which material a range of a town mesh is drawn with; the value is the submesh index.
enum class Surface : int { Opaque = 0, Cutout = 1, Sign = 2 };
inline constexpr int kSurfaceCount = 3;

/// A named point in a model's own space: where a lamp's light hangs, where a sign goes, where a
/// person stands to use a counter. `direction` is the way it faces; `size` is its extent, if any.
struct Anchor {
    std::string name;
    engine::Vec3 position{0};
    engine::Vec3 direction{0, 0, -1};
    engine::Vec2 size{0};
};

/// A generated piece of the town.
struct Model {
    engine::MeshPtr near;
    /// A cheaper stand-in for distance; null when the near mesh is cheap enough at any range.
    engine::MeshPtr far;
    /// Suggested distance in metres at which to switch to the far mesh.
    float farDistance = 70;
    std::vector<Anchor> anchors;

    /// The first anchor of that name, or null.
    const Anchor* anchor(std::string_view name) const;
    /// Every anchor of that name, in the order they were added.
    std::vector<const Anchor*> anchorsNamed(std::string_view name) const;
};

}  // namespace content::art
