#pragma once
/// The people of trade: the shop's customers, its agent, the delivery man who brings a laptop
/// order, and the sellers who stand at the stalls. Each is the town's person with the standard
/// walker's animator; those who walk have a navigation agent whose pace drives the walk.
#include <string>
#include <vector>

#include "content/art/person/person_look.hpp"
#include "engine/scene/scene.hpp"

namespace content {

/// The customers who come to the counter, each in a look of their own. Each carries a "Mark"
/// above the head, shown while they wait.
const std::vector<const engine::Template*>& customerTemplates();
/// The agent who sells in the player's stead.
const engine::Template& shopAgentTemplate();
/// The delivery man, carrying the order's box in both arms.
const engine::Template& deliveryManTemplate();
/// A seller standing at a stall (no agent: they stay put).
void dressSeller(engine::GameObject& root, std::uint32_t seed);

/// The looks used here, for pictures of them.
PersonLook deliveryManLook();
PersonLook agentLook();

}  // namespace content
