#pragma once
/// The person's skinned mesh, made from a look: body, face, hair and dress in vertex colours.
#include "content/art/person/person_body.hpp"
#include "content/art/person/person_look.hpp"
#include "engine/render/mesh.hpp"

namespace content {

enum class Detail : std::uint8_t {
    /// For anyone within a few tens of metres: a face, hands with thumbs, folds of cloth.
    Near,
    /// For the far crowd: the same silhouette and colours in a few hundred triangles.
    Far,
};

/// The mesh in the rest pose of `PersonBody::measure(look).skeleton()`; bone indices are
/// humanoid bone indices, at most four bones a vertex, weights summing to 1.
engine::Mesh buildPersonMesh(const PersonLook& look, Detail detail);

}  // namespace content
