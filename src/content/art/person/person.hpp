#pragma once
/// A person in the scene: the bones, a near and a far skinned model with a switch between them,
/// all under one root object that game code adds its animator and behaviour to.
///
///     root
///       Armature / Hips / Spine / ...   the humanoid bones (found by an animator on root)
///       Body                            the near model
///       Body Far                        the far model
#include "content/art/person/person_look.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/game_object.hpp"

namespace content {

/// Matte vertex-coloured skin and cloth, shared by every person.
engine::MaterialPtr personMaterial();

/// Distance (metres) beyond which the far model shows, and beyond which nothing does.
inline constexpr float kPersonNearDistance = 22;
inline constexpr float kPersonFarDistance = 140;

/// Gives root a body in this look: the first call makes the bones, models and switch; later
/// calls re-measure the bones for the new body and swap the models (an animator on root is
/// rebound to the new proportions).
void dressPerson(engine::GameObject& root, const PersonLook& look);

/// The look a root was last dressed in, or null.
const PersonLook* personLook(const engine::GameObject& root);

}  // namespace content
