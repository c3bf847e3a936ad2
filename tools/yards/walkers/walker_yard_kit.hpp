#pragma once
/// What the walker yards share: the courtyard's paving under a morning sun, a few things to walk
/// round and jump beside, named spots to walk to, the main camera, and a card that reads out the
/// walker's state for the eye and for playthroughs.
#include <functional>
#include <string>

#include "engine/math/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

namespace engine::ui {
class Label;
}

namespace yards {

/// Paving 60 m square with a collider, sun, sky and haze; crates, a low platform ("Platform",
/// 0.6 m high) and markers "North Spot", "East Spot", "West Spot", "South Spot" six metres out.
void walkerCourtyard(engine::Scene& s);

/// The main camera: tagged "MainCamera", with the rig's brain and the listener.
engine::GameObject& walkerEye(engine::Scene& s, engine::Vec3 at);

/// The yard's screen: a canvas for the controls.
engine::GameObject& walkerCanvas(engine::Scene& s);

/// Rewrites a label every frame from what `read` says.
class YardReadout : public engine::Component {
public:
    std::function<std::string()> read;
    engine::Ref<engine::ui::Label> label;

private:
    void onAfterFrame() override;
};

/// A card at the top left with a title and a line of state underneath, kept up to date.
YardReadout& walkerReadout(engine::GameObject& canvas, const std::string& title,
                           std::function<std::string()> read);

/// A compass word for a direction on the ground: "north" (+z), "east" (+x), "south", "west".
std::string compass(const engine::Vec3& forward);

}  // namespace yards
