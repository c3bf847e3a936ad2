/*
 * Assembles the whole town in one fixed sequence: reset the outputs, let the districts fill the
 * scene and plan, finish the kit, light the result and paint the map. The plan is the shared
 * state, written by the districts and read by the map painter and the place lookups.
 */
#include "content/scenes/city/city_world.hpp"

#include "content/scenes/city/city_builder.hpp"
#include "content/scenes/city/city_map.hpp"
#include "content/scenes/city/sign_lettering.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/scene.hpp"

namespace content::city {

// The first match wins. The pointer leads into the `places` vector, so adding a place may
// invalidate it.
const Place* CityPlan::place(std::string_view name) const {
    for (const Place& p : places)
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<const Place*> CityPlan::stops() const {
    std::vector<const Place*> out;
    // Searching at position 0 alone makes this a prefix test.
    for (const Place& p : places)
        if (p.name.rfind("Stop ", 0) == 0) out.push_back(&p);
    return out;
}

namespace {

void sunAndAir(engine::Scene& scene, CityLighting& lighting) {
    auto& sun = scene.create("Sun");
    auto& light = sun.add<engine::Light>();
    light.type = engine::LightType::Directional;
    light.shadows = engine::ShadowMode::Soft;
    lighting.sun = engine::Ref<engine::Light>(&light);
    auto& volume = scene.create("Global Volume");
    lighting.volume = engine::Ref<engine::PostProcessVolume>(&volume.add<engine::PostProcessVolume>());
}

}  // namespace

TownStats buildCityWorld(engine::Scene& scene, CityPlan& plan, CityLighting& lighting,
                         const CityWorldOptions& options) {
    plan = CityPlan{};
    lighting = CityLighting{};
    plan.min = engine::Vec2(-kHalfWidth, kSouthEdge);
    // Down the ghats to the water's edge.
    plan.max = engine::Vec2(kHalfWidth, kBankZ + 3.5f);
    TownKit kit(scene, options.shapedSigns ? shapedSignPainter() : art::TextPainter{}, options.atlasSize);
    CityBuilder city(kit, plan, lighting);
    // Named places first: their boards take the sign atlas's first slots.
    buildHome(city);
    buildShopStreet(city);
    buildMarket(city);
    buildMainRoad(city);
    buildRiverside(city);
    buildScrapyard(city);
    buildStreets(city);
    buildEdges(city);
    kit.finish();
    // Replaces the whole list, so swaps have to be registered through the kit to survive.
    lighting.nightMaterials = kit.nightSwaps();
    plan.materials = std::make_shared<const TownMaterials>(kit.materials());
    sunAndAir(scene, lighting);
    // Needs the sun, the volume and the night swaps in place; it also switches off the lamps.
    lighting.apply(TimeOfDay::Noon);
    // Comes after the districts because it reads their patches, junctions, footprints and places.
    plan.map = paintCityMap(plan, options.mapSize);
    return kit.stats();
}

}  // namespace content::city
