#pragma once
/// A vehicle of the traffic: a kinematic body that follows its lane, with wheels that roll, head
/// and tail lamps, and a feel for being knocked. The traffic system moves it; it only shows.
///
/// Built by `buildTrafficVehicle`: the root holds the `Rigidbody` (kinematic), the body's box and
/// this component; under it "Body", one "Wheel N" per wheel holding its rolling "Tyre", "Driver",
/// the "Headlight N" and "Tail Light N" lenses, the "Beam N" cones, and "Far".
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace facilities::traffic {

class TrafficVehicle : public engine::Component {
public:
    struct Wheel {
        /// Turned to steer; its first child rolls.
        engine::Ref<engine::GameObject> hub;
        engine::Ref<engine::GameObject> tyre;
        float radius = 0.3f;
        bool steers = false;
        /// Degrees rolled so far.
        float spin = 0;
    };
    std::vector<Wheel> wheels;
    /// One spot lamp lights the road ahead and one point lamp glows red behind; the lenses glow
    /// through their own materials (this vehicle's, so its brake lamps are its own).
    engine::Ref<engine::Light> headLamp;
    engine::Ref<engine::Light> tailLamp;
    engine::MaterialPtr headGlass;
    engine::MaterialPtr tailGlass;
    /// Soft cones of light in front of the headlamps, seen at night.
    std::vector<engine::Ref<engine::GameObject>> beams;
    engine::Color headColor{1.0f, 0.92f, 0.72f, 1};
    engine::Color tailColor{1.0f, 0.08f, 0.05f, 1};
    /// Relative speed (metres per second) of a solid moving body that counts as a knock.
    float knockSpeed = 1.5f;

    /// Switches head and tail lamps, glass and beams.
    void setLights(bool on);
    bool lightsOn() const { return lightsOn_; }
    /// Brake lamps: the tail glass brightens, by day too.
    void setBraking(bool on);
    bool braking() const { return braking_; }
    /// Whether the lamps light their surroundings (the glass glows either way): the traffic
    /// keeps only the lamps near the viewer casting light.
    void setCastsLight(bool on);
    /// Rolls the wheels by the distance travelled and turns the steering ones.
    void roll(float metres, float steerDegrees);
    /// Whether something solid and moving has hit this vehicle since the last call.
    bool takeKnock();

protected:
    void onCollisionEnter(const engine::Collision& c) override;

private:
    void showLamps();
    bool lightsOn_ = false;
    bool braking_ = false;
    bool castsLight_ = true;
    bool knocked_ = false;
};

/// A lamp's centre, facing the way it shines.
struct LampPoint {
    engine::Vec3 position{0};
    engine::Quat rotation = engine::identity();
};

/// What a traffic vehicle is made of, in its own space (x right, y up, z forward, the origin on
/// the road under the middle of the wheelbase).
struct TrafficVehicleDesign {
    std::string name = "Traffic Vehicle";
    engine::MeshPtr body;
    /// Draws body, wheels and far model.
    engine::MaterialPtr material;
    struct WheelPiece {
        engine::MeshPtr mesh;
        /// The hub at rest; the mesh is modelled about it.
        engine::Vec3 pivot{0};
        float radius = 0.3f;
        bool steers = false;
    };
    std::vector<WheelPiece> wheels;
    /// A seated driver modelled about the hips (none: nobody is seen).
    engine::MeshPtr driver;
    engine::MaterialPtr driverMaterial;
    engine::Vec3 seat{0};
    engine::Vec3 colliderCenter{0, 0.8f, 0};
    engine::Vec3 colliderSize{1.7f, 1.4f, 4};
    std::vector<LampPoint> headlights;
    std::vector<LampPoint> tailLights;
    /// Few triangles for far away, shown from `farDistance` on (none: always near).
    engine::MeshPtr far;
    float farDistance = 55;
    /// Physics layer of the whole vehicle.
    int layer = 0;
};

/// Builds the vehicle into root (in a template's builder, or on a live object).
TrafficVehicle& buildTrafficVehicle(engine::GameObject& root, const TrafficVehicleDesign& design);

/// A template that builds the design.
engine::Template trafficVehicleTemplate(TrafficVehicleDesign design);

}  // namespace facilities::traffic
