#pragma once
/// A person sitting at the wheel, for vehicles whose driver is seen but never gets out.
#include "content/art/person/person_look.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// The person's far mesh posed seated, thighs forward and hands out to a wheel, modelled about
/// the hips (facing +z). A still mesh: no bones.
engine::Mesh seatedDriver(const PersonLook& look);

}  // namespace content
