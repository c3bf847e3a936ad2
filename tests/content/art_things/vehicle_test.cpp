/*
 * Checks the generated vehicles against the rules that code using them can lean on: sound meshes,
 * triangle budgets, wheels on the road, and seats, lamps and collider in sensible places. The
 * Vehicles suite runs the same tests once per kind on models built a single time and shared. The
 * VehicleOutlines tests build their own and compare kinds with each other, or two builds of one
 * kind. Lengths are in model space, with y up from the road, z towards the front and x towards the
 * right.
 */
#include <gtest/gtest.h>

#include "content/art/vehicles/vehicle_model.hpp"
#include "mesh_checks.hpp"

namespace {

using content::art::VehicleKind;
using content::art::VehicleModel;
using engine::Vec3;

// Points on the faces count as inside, with 0.001 of slack for rounding: in a box of size 2 round
// the origin, x = 1.0005 passes and 1.002 does not.
bool inBox(Vec3 p, Vec3 centre, Vec3 size) {
    return glm::all(glm::lessThanEqual(glm::abs(p - centre), size * 0.5f + Vec3(1e-3f)));
}

class Vehicles : public ::testing::TestWithParam<VehicleKind> {
protected:
    static const VehicleModel& model(VehicleKind k) {
        // Built on the first call and kept for the rest of the run, so the tests do not generate
        // every vehicle again. Tests get a const reference, as a change would leak into the
        // others.
        static std::vector<VehicleModel> built = [] {
            std::vector<VehicleModel> v;
            for (VehicleKind kind : content::art::allVehicleKinds())
                v.push_back(content::art::vehicleModel(kind));
            return v;
        }();
        // The enum value is the index, so allVehicleKinds must list the kinds in enum order,
        // starting at zero and without gaps.
        return built[static_cast<std::size_t>(k)];
    }
};

TEST_P(Vehicles, EveryPartIsWellFormedAndWithinBudget) {
    const VehicleModel& m = model(GetParam());
    artcheck::expectWellFormed(*m.body);
    artcheck::expectWellFormed(*m.far);
    artcheck::expectWellFormed(*m.steering.mesh);
    for (const auto& w : m.wheels) artcheck::expectWellFormed(*w.part.mesh);
    // Triangles are what the software rasteriser pays for; traffic comes in numbers.
    const bool traffic = GetParam() == VehicleKind::Bus || GetParam() == VehicleKind::Lorry ||
                         GetParam() == VehicleKind::Sedan || GetParam() == VehicleKind::RickshawBlue;
    EXPECT_LE(m.triangleCount(), traffic ? 2600u : 3200u);
    EXPECT_LE(m.far->triangleCount(), 450u);
    // Matters for small models, where the flat limit of 450 is not enough: with 800 triangles in
    // full, the far mesh may have 399 at most.
    EXPECT_LT(m.far->triangleCount() * 2, m.triangleCount());
    ASSERT_NE(m.paint, nullptr);
    EXPECT_FALSE(m.paint->empty());
}

TEST_P(Vehicles, WheelsStandOnTheRoadUnderTheBody) {
    const VehicleModel& m = model(GetParam());
    // The far model is the whole vehicle in one piece, fork and all.
    const engine::Bounds body = artcheck::boundsOf(*m.far);
    ASSERT_GE(m.wheels.size(), 2u);
    int steering = 0, driven = 0;
    for (const auto& w : m.wheels) {
        // A hub as high as the radius puts the bottom of the tyre at y = 0, on the road.
        EXPECT_NEAR(w.part.pivot.y, w.radius, 1e-4f) << w.part.name;
        EXPECT_GT(w.part.pivot.z, body.min.z) << w.part.name;
        EXPECT_LT(w.part.pivot.z, body.max.z) << w.part.name;
        // The absolute value lets left wheels be measured against the right side too. The outer
        // face of a wheel may stand out by up to 0.05.
        EXPECT_LE(std::fabs(w.part.pivot.x) + w.width * 0.5f, body.max.x + 0.05f) << w.part.name;
        // The wheel mesh is modelled round its hub and is as big as it says.
        const engine::Bounds wb = artcheck::boundsOf(*w.part.mesh);
        EXPECT_NEAR(wb.center().y, 0, 0.01f);
        EXPECT_NEAR(wb.size().y, 2 * w.radius, 0.02f);
        EXPECT_NEAR(wb.size().x, w.width, 0.01f);
        // The flags add as 0 or 1, which counts the wheels that steer and those that are driven.
        steering += w.steers;
        driven += w.driven;
    }
    EXPECT_GE(steering, 1);
    EXPECT_GE(driven, 1);
    // Left before right, front before rear.
    for (std::size_t i = 1; i < m.wheels.size(); ++i) {
        const Vec3 a = m.wheels[i - 1].part.pivot, b = m.wheels[i].part.pivot;
        // Hubs within 0.001 in z share an axle and are then ordered by x. Two wheels at the same
        // spot fail, since x must grow. Other tests rely on this order when they take wheel 0 as
        // the front one.
        EXPECT_TRUE(a.z > b.z + 1e-3f || (std::fabs(a.z - b.z) < 1e-3f && a.x < b.x));
    }
}

TEST_P(Vehicles, PeopleAndLampsSitWhereTheyShould) {
    const VehicleModel& m = model(GetParam());
    const engine::Bounds body = artcheck::boundsOf(*m.body);
    EXPECT_TRUE(inBox(m.driver.position, m.colliderCenter, m.colliderSize));
    EXPECT_GT(m.driver.position.y, m.wheels.front().radius);
    for (const auto& p : m.passengers) EXPECT_TRUE(inBox(p.position, m.colliderCenter, m.colliderSize));
    // Grips are within an arm's reach of the driver's hips.
    for (Vec3 g : m.grips) EXPECT_LT(engine::distance(g, m.driver.position), 0.95f);
    ASSERT_FALSE(m.headlights.empty());
    ASSERT_FALSE(m.tailLights.empty());
    // Lamps must lie in the end fifths of the body. For a body from z = -2 to 2, headlights need z
    // above 1.2 and tail lights z below -1.2.
    const float length = body.size().z;
    for (const auto& h : m.headlights) {
        EXPECT_GT(h.position.z, body.max.z - length * 0.2f);
        // Allows about 8 degrees off straight ahead.
        EXPECT_GT(engine::forwardOf(h.rotation).z, 0.99f);
    }
    for (const auto& t : m.tailLights) {
        EXPECT_LT(t.position.z, body.min.z + length * 0.2f);
        EXPECT_LT(engine::forwardOf(t.rotation).z, -0.99f);
    }
    // The climb-in point is on the road, outside the box.
    EXPECT_FLOAT_EQ(m.entry.position.y, 0);
    // Raised by 0.5 before the test because the box hangs clear of the road: a point at y = 0
    // would count as outside even right under the vehicle.
    EXPECT_FALSE(inBox(m.entry.position + Vec3(0, 0.5f, 0), m.colliderCenter, m.colliderSize));
    EXPECT_NEAR(glm::length(m.steeringAxis), 1.0f, 1e-4f);
    EXPECT_GT(m.steeringAxis.y, 0.3f);
    // The collider holds the body above the axles, and stays off the road.
    EXPECT_GT(m.colliderCenter.y - m.colliderSize.y * 0.5f, 0.05f);
    EXPECT_NEAR(m.colliderSize.z, length, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Vehicles, ::testing::ValuesIn(content::art::allVehicleKinds()));

// Pins the features that tell the kinds apart, mostly by comparing two of them, so exact sizes can
// still be tuned.
TEST(VehicleOutlines, EachKindIsKnownByItsWheelsAndSize) {
    const VehicleModel r = content::art::rickshaw(), b = content::art::motorbike(),
                       h = content::art::hatchback(), f = content::art::fourByFour(),
                       bus = content::art::bus();
    ASSERT_EQ(r.wheels.size(), 3u);
    EXPECT_FLOAT_EQ(r.wheels[0].part.pivot.x, 0);  // one wheel in front, centred
    EXPECT_TRUE(r.wheels[0].steers);
    EXPECT_EQ(r.passengers.size(), 3u);  // the bench
    EXPECT_EQ(b.wheels.size(), 2u);
    EXPECT_EQ(h.wheels.size(), 4u);
    EXPECT_GT(f.colliderSize.y, h.colliderSize.y + 0.25f);  // the 4x4 stands tall
    EXPECT_GT(f.wheels[0].radius, h.wheels[0].radius);
    EXPECT_GT(bus.colliderSize.z, 2 * h.colliderSize.z);
}

TEST(VehicleOutlines, WindowsComeApartFromTheBodyWhereThereIsGlass) {
    for (VehicleKind kind :
         {VehicleKind::Rickshaw, VehicleKind::Motorbike, VehicleKind::Hatchback, VehicleKind::FourByFour}) {
        const VehicleModel m = content::art::vehicleModel(kind);
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(m.openBody);
        const std::size_t panes = m.windows ? m.windows->triangleCount() : 0;
        // The open body and the panes must split the full body with nothing lost or drawn twice:
        // 2000 triangles with 60 in the glass leave 1940.
        EXPECT_EQ(m.openBody->triangleCount() + panes, m.body->triangleCount()) << "every triangle once";
        // A motorbike has no glass, so windows must be null; the loop moves on before the checks
        // that follow the pointer.
        if (kind == VehicleKind::Motorbike) {
            EXPECT_EQ(m.windows, nullptr);
            continue;
        }
        ASSERT_TRUE(m.windows);
        artcheck::expectWellFormed(*m.windows);
        // The panes stand round the driver's head: in front of it, and for a car beside it too.
        const engine::Bounds glass = artcheck::boundsOf(*m.windows);
        // The driver's position is at the hips, so the head is taken as 0.6 above it.
        const Vec3 head = m.driver.position + Vec3(0, 0.6f, 0);
        EXPECT_GT(glass.max.z, head.z);
        EXPECT_GT(glass.max.y, head.y);
        if (kind != VehicleKind::Rickshaw) {
            EXPECT_GT(glass.max.x, head.x);
        }
    }
}

TEST(VehicleOutlines, BuildingTwiceGivesTheSameMeshes) {
    const VehicleModel a = content::art::rickshaw(), b = content::art::rickshaw();
    // Compared float for float, so the builder may not depend on chance or on what was built
    // before.
    EXPECT_TRUE(artcheck::sameMesh(*a.body, *b.body));
    EXPECT_TRUE(artcheck::sameMesh(*a.far, *b.far));
    EXPECT_TRUE(artcheck::sameMesh(*a.wheels[1].part.mesh, *b.wheels[1].part.mesh));
    // Compares pointers: both vehicles must hold the same image object, not equal copies.
    EXPECT_EQ(a.paint, b.paint);  // one shared atlas
    const VehicleModel blue = content::art::rickshawBlue();
    EXPECT_FALSE(artcheck::sameMesh(*a.body, *blue.body));  // same outline, other colours
    EXPECT_EQ(a.body->positions, blue.body->positions);
}

}  // namespace
