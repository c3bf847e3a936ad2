#include "content/scenes/city/city_lighting.hpp"

#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"

namespace content::city {

using engine::Color;

namespace {

struct Look {
    engine::Sky sky;
    engine::Vec3 sunTravel;
    Color sunColor;
    float sunIntensity;
    Color fog, ambientSky, ambientGround;
    float ambient, fogStart, fogEnd, exposure;
    Color filter;
    float bloomThreshold, bloomIntensity, saturation;
};

Look lookOf(TimeOfDay t) {
    switch (t) {
        case TimeOfDay::Noon:
            // A high warm sun from the south-east, cool sky fill, a pale haze.
            return {engine::daySky(),
                    glm::normalize(engine::Vec3(-0.45f, -0.8f, 0.4f)),
                    Color(1.0f, 0.93f, 0.8f, 1),
                    1.55f,
                    CityLighting::dayFog(),
                    Color::hex(0x93aed0),
                    Color::hex(0x76664f),
                    0.95f,
                    60,
                    330,
                    0.1f,
                    Color(1, 0.99f, 0.97f, 1),
                    1.2f,
                    0.35f,
                    8};
        case TimeOfDay::Dusk: {
            // A low orange sun down the main road, violet shadows, warm haze.
            return {engine::duskSky(),
                    glm::normalize(engine::Vec3(0.9f, -0.2f, -0.25f)),
                    Color(1.0f, 0.55f, 0.28f, 1),
                    1.35f,
                    Color::hex(0xd79a74),
                    Color::hex(0x6b5e86),
                    Color::hex(0x5a4032),
                    0.85f,
                    40,
                    280,
                    0.15f,
                    Color(1.0f, 0.93f, 0.86f, 1),
                    1.0f,
                    0.5f,
                    12};
        }
        case TimeOfDay::Night:
        default:
            // Moonlight from high up, blue fill bright enough to read the street; lamps do the rest.
            return {engine::nightSky(),
                    glm::normalize(engine::Vec3(0.3f, -0.85f, 0.35f)),
                    Color(0.55f, 0.65f, 1.0f, 1),
                    0.28f,
                    CityLighting::nightFog(),
                    Color::hex(0x3a4f7e),
                    Color::hex(0x1c2130),
                    0.75f,
                    30,
                    240,
                    0.35f,
                    Color(0.9f, 0.95f, 1.0f, 1),
                    0.9f,
                    0.8f,
                    -5};
    }
}

}  // namespace

Color CityLighting::dayFog() { return Color::hex(0xc6cfd2); }
Color CityLighting::nightFog() { return Color::hex(0x141c30); }

void CityLighting::setNight(bool night) {
    night_ = night;
    for (auto& o : nightObjects)
        if (engine::GameObject* g = o.get()) g->setActive(night);
    for (NightSwap& s : nightMaterials)
        if (engine::MeshRenderer* r = s.renderer.get()) {
            auto& mats = r->materials;
            if (static_cast<int>(mats.size()) <= s.submesh)
                mats.resize(static_cast<std::size_t>(s.submesh) + 1);
            mats[static_cast<std::size_t>(s.submesh)] = night ? s.night : s.day;
        }
}

void CityLighting::apply(TimeOfDay time) {
    const Look l = lookOf(time);
    engine::RenderSettings& rs = engine::renderSettings();
    rs.sky = std::make_shared<engine::Sky>(l.sky);
    rs.fog = true;
    rs.fogMode = engine::FogMode::Linear;
    rs.fogColor = l.fog;
    rs.fogStart = l.fogStart;
    rs.fogEnd = l.fogEnd;
    rs.ambientSky = l.ambientSky;
    rs.ambientGround = l.ambientGround;
    rs.ambientIntensity = l.ambient;
    if (engine::Light* s = sun.get()) {
        s->gameObject().transform().setForward(l.sunTravel);
        s->color = l.sunColor;
        s->intensity = l.sunIntensity;
        rs.sun = sun;
    }
    if (engine::PostProcessVolume* v = volume.get()) {
        v->colorAdjustments.postExposure = l.exposure;
        v->colorAdjustments.colorFilter = l.filter;
        v->colorAdjustments.saturation = l.saturation;
        v->bloom.threshold = l.bloomThreshold;
        v->bloom.intensity = l.bloomIntensity;
    }
    setNight(time == TimeOfDay::Night);
}

}  // namespace content::city
