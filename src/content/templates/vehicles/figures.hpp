#pragma once
/// Plain low-poly people for places where a skinned walker would be wasted: the seated driver,
/// rider and passenger in a vehicle, and people standing at a stop. Modelled about the hips
/// (seated) or the feet (standing), facing +z.
#include "engine/math/math.hpp"
#include "engine/render/mesh.hpp"

namespace content::templates {

struct FigureLook {
    engine::Color skin = engine::Color::hex(0x9c6a48);
    engine::Color hair = engine::Color::hex(0x1a1410);
    engine::Color top = engine::Color::hex(0x3f7cb0);
    engine::Color bottom = engine::Color::hex(0x3a3838);
    /// A scarf, a cap or a sari border.
    engine::Color accent = engine::Color::hex(0xd9a23a);
    /// A long wrap over the legs (a sari or lungi) in place of trousers.
    bool wrap = false;
};

/// Sitting with the thighs forward and the hands out in front (on bars or a lap).
engine::Mesh seatedFigure(const FigureLook& look, bool handsForward = true);
/// Standing at rest, arms at the sides.
engine::Mesh standingFigure(const FigureLook& look);
/// A few looks of the town's people, picked by index (wraps round).
FigureLook townLook(int index);

}  // namespace content::templates
