#pragma once
/// Street furniture, trade, trees, the scrapyard and the two interior kits.
///
/// Each prop stands on the ground at its origin and faces -z (its front, its counter, its seat).
/// Anchors name the points the city and the game need: "light" (where a lamp's light hangs),
/// "cable" (where wires tie on), "vendor" (where the seller stands), "seat", "goods" (where wares
/// are set out), "use" (where a person stands to use it), "hinge" (a door's pivot).
#include <cstdint>
#include <string_view>
#include <vector>

#include "content/art/town/model.hpp"

namespace content::art {

// --- street ------------------------------------------------------------------------------------

/// A concrete electricity pole with a cross-arm, insulators, perhaps a transformer and a tangle of
/// wires. Anchors "cable": three tie-on points at the cross-arm.
Model propElectricPole(std::uint32_t seed);
/// Sagging wires between tie-on points, `sag` metres at the middle; a few strands per span.
Model buildCables(const std::vector<engine::Vec3>& from, const std::vector<engine::Vec3>& to, float sag,
                  std::uint32_t seed);
/// A street lamp: a pole with a curved arm and a lantern. Anchor "light" under the lantern.
Model propStreetLamp(std::uint32_t seed);
/// A park bench or a plank bench on brick legs. Anchor "seat".
Model propBench(std::uint32_t seed);
/// A tied rubbish bag, black or blue, lumpy: what the garbage job collects.
Model propRubbishBag(std::uint32_t seed);
/// An oil drum, painted and dented (the scrapyard's shootable barrels).
Model propBarrel(std::uint32_t seed);
/// A striped police barrier on two legs, 2.4 m wide.
Model propRoadblock(std::uint32_t seed);
/// A string of triangular paper flags between two points, sagging `sag` metres.
Model buildBunting(engine::Vec3 from, engine::Vec3 to, float sag, std::uint32_t seed);

// --- trade -------------------------------------------------------------------------------------

/// A tea stall: a plank counter under a tin roof, a kettle on a clay stove, jars of biscuits, and
/// two benches in front. Anchors "vendor" (behind the counter), "seat" (one per bench place),
/// "use" (where a customer stands).
Model propTeaStall(std::uint32_t seed);
/// A hand cart of fruit on two wheels with a parasol. Anchors "vendor", "use".
Model propFruitCart(std::uint32_t seed);
/// What a market stall sells, for its goods and colours.
enum class Goods { Produce, Sacks, Crates, Cloth, Hardware };
/// A market stall: a table under an awning on poles with wares on it. Anchors "vendor", "goods"
/// (the table top), "use".
Model propMarketStall(std::uint32_t seed, Goods goods);
/// A country boat: a long painted hull with upswept ends and, on some, a bamboo canopy. It floats
/// with its waterline at y = 0 and its bow along +z.
Model propBoat(std::uint32_t seed);

// --- trees ------------------------------------------------------------------------------------

/// A coconut palm with a leaning, ringed trunk and a crown of fronds; has a far model.
Model propPalm(std::uint32_t seed);
/// A clump of banana plants with broad torn leaves.
Model propBanana(std::uint32_t seed);
/// A banyan: a broad trunk, hanging roots and a wide crown of leaf clumps; has a far model.
Model propBanyan(std::uint32_t seed);

// --- scrapyard -------------------------------------------------------------------------------

/// A heap of scrap: sheet metal, tyres, pipes and drums in a mound.
Model propJunkPile(std::uint32_t seed);
/// A yard fence along a path of (x, z) points: posts with chain-link or tin sheets between them,
/// `height` tall, facing left of the path.
Model buildFence(const std::vector<engine::Vec2>& path, float height, bool tin, std::uint32_t seed);

// --- shop interior -----------------------------------------------------------------------------

/// A steel shelf unit 2 m wide with four shelves; anchors "goods" on each shelf, front middle.
Model propShelf(std::uint32_t seed, bool stocked = true);
/// A shop counter with a glass front; anchors "use" (the customer's side, -z), "vendor" (+z).
Model propCounter(std::uint32_t seed);
/// A cash till for the counter top.
Model propTill(std::uint32_t seed);
/// A rolling shutter of `width` x `height`, hanging from its top edge at the origin down to y = 0
/// when shut; open, it is rolled up in its box. Anchor "use" at its foot.
Model propShutter(float width, float height, bool open);
/// A hire board: a painted notice board on a stand, for the shop's help-wanted notice.
Model propNoticeBoard(std::uint32_t seed);

// --- home interior -----------------------------------------------------------------------------

/// A wooden bed with a striped mattress and a pillow. Anchor "use" at its side.
Model propBed(std::uint32_t seed);
/// A steel almirah with two doors and a mirror. Anchor "use" in front of it.
Model propWardrobe(std::uint32_t seed);
/// A switch board for the wall: a plate with two rocker switches, facing -z from the wall at z = 0.
/// Anchor "use".
Model propLightSwitch();
/// A door leaf `width` x `height` whose origin is its hinge foot: the leaf runs along +x, its face
/// to -z, so turning the object about y swings it. Anchor "use" in front of its middle.
Model propDoor(float width, float height, std::uint32_t seed);
/// The frame round a door opening of `width` x `height` in the wall plane z = 0, the opening's
/// left foot at the origin. Anchor "hinge" where `propDoor` goes.
Model propDoorFrame(float width, float height);

// Public buildings.
/// A plastered compound wall `height` tall along a path of (x, z) points, with piers and coping.
Model buildCompoundWall(const std::vector<engine::Vec2>& path, float height, engine::Color colour,
                        std::uint32_t seed);
/// A flagpole on a plinth, the flag flying towards +x at its top.
Model propFlagpole(float height);
/// Old tyres stacked up, three to six, leaning as stacks do.
Model propTyreStack(std::uint32_t seed);
/// A goal: two white posts and the bar, 5 m wide along x.
Model propGoalposts();
/// An entrance porch against a wall at z = 0: a slab on two pillars reaching `depth` towards -z,
/// steps under it, and with `redCross` the red cross plate on its lip. Anchor "door".
Model propPorch(float width, float depth, float height, engine::Color colour, bool redCross);

}  // namespace content::art
