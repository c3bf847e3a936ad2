/*
 * Turns a time of day into sky, sun, fog, ambient and post-processing values. Three fixed looks
 * act as keyframes: one path uses a look as it stands, the other blends two neighbours by the hour
 * and puts the sun on an arc of its own. Both end in the same step, which writes to the shared
 * render settings and to the sun and volume held by reference. Lamps and lit materials are
 * switched separately, by the night switch, which the hourly path leaves alone.
 */
#include "content/scenes/city/city_lighting.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/game_object.hpp"

namespace content::city {

using engine::Color;

namespace {

// The looks fill this by position, so the field order is part of their meaning: swapping two
// neighbouring floats here would still compile and silently exchange their values. `sunTravel` is
// the way the light travels, not the way to the sun, so its y is negative.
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

// The sun directions given here for noon and dusk show only through `apply`; `applyAt` computes
// its own and takes just the night one from this table.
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

Color mix(Color a, Color b, float t) { return engine::lerp(a, b, t); }

// Starts from a default sky and blends field by field, so a field added to the sky but not here
// would fall back to its default during every blend.
engine::Sky mix(const engine::Sky& a, const engine::Sky& b, float t) {
    engine::Sky s;
    s.zenith = mix(a.zenith, b.zenith, t);
    s.horizon = mix(a.horizon, b.horizon, t);
    s.ground = mix(a.ground, b.ground, t);
    s.sunTint = mix(a.sunTint, b.sunTint, t);
    s.sunSize = glm::mix(a.sunSize, b.sunSize, t);
    s.sunGlow = glm::mix(a.sunGlow, b.sunGlow, t);
    s.cloudCover = glm::mix(a.cloudCover, b.cloudCover, t);
    s.cloudColor = mix(a.cloudColor, b.cloudColor, t);
    s.cloudShade = mix(a.cloudShade, b.cloudShade, t);
    s.cloudSpeed = glm::mix(a.cloudSpeed, b.cloudSpeed, t);
    s.stars = glm::mix(a.stars, b.stars, t);
    s.brightness = glm::mix(a.brightness, b.brightness, t);
    return s;
}

// The sun's direction is not blended: the result keeps that of `a`, and `applyAt` overwrites it
// afterwards.
Look mix(const Look& a, const Look& b, float t) {
    Look l = a;
    l.sky = mix(a.sky, b.sky, t);
    l.sunColor = mix(a.sunColor, b.sunColor, t);
    l.sunIntensity = glm::mix(a.sunIntensity, b.sunIntensity, t);
    l.fog = mix(a.fog, b.fog, t);
    l.ambientSky = mix(a.ambientSky, b.ambientSky, t);
    l.ambientGround = mix(a.ambientGround, b.ambientGround, t);
    l.ambient = glm::mix(a.ambient, b.ambient, t);
    l.fogStart = glm::mix(a.fogStart, b.fogStart, t);
    l.fogEnd = glm::mix(a.fogEnd, b.fogEnd, t);
    l.exposure = glm::mix(a.exposure, b.exposure, t);
    l.filter = mix(a.filter, b.filter, t);
    l.bloomThreshold = glm::mix(a.bloomThreshold, b.bloomThreshold, t);
    l.bloomIntensity = glm::mix(a.bloomIntensity, b.bloomIntensity, t);
    l.saturation = glm::mix(a.saturation, b.saturation, t);
    return l;
}

float smooth(float edge0, float edge1, float x) { return glm::smoothstep(edge0, edge1, x); }

// Turns fog on unconditionally, so a caller that must respect a fog setting has to save it first
// and put it back.
void applyLook(const Look& l, const engine::Ref<engine::Light>& sun, engine::PostProcessVolume* volume) {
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
    // Without a live sun the sky, fog and ambient still change, but the render settings keep
    // whatever sun they had.
    if (engine::Light* s = sun.get()) {
        s->gameObject().transform().setForward(l.sunTravel);
        s->color = l.sunColor;
        s->intensity = l.sunIntensity;
        rs.sun = sun;
    }
    if (engine::PostProcessVolume* v = volume) {
        v->colorAdjustments.postExposure = l.exposure;
        v->colorAdjustments.colorFilter = l.filter;
        v->colorAdjustments.saturation = l.saturation;
        v->bloom.threshold = l.bloomThreshold;
        v->bloom.intensity = l.bloomIntensity;
    }
}

}  // namespace

// This is also the fog of the noon look, as the night colour is of the night look, so a change
// here shows in both.
Color CityLighting::dayFog() { return Color::hex(0xc6cfd2); }
Color CityLighting::nightFog() { return Color::hex(0x141c30); }

// Does its work even when the state is unchanged, so calling it again brings newly added objects
// into line. References whose object is gone are skipped.
void CityLighting::setNight(bool night) {
    night_ = night;
    for (auto& o : nightObjects)
        if (engine::GameObject* g = o.get()) g->setActive(night);
    for (NightSwap& s : nightMaterials)
        if (engine::MeshRenderer* r = s.renderer.get()) {
            auto& mats = r->materials;
            // The list may be shorter than the submesh index: with one material and submesh 2 it
            // grows to three, leaving slot 1 empty.
            if (static_cast<int>(mats.size()) <= s.submesh)
                mats.resize(static_cast<std::size_t>(s.submesh) + 1);
            mats[static_cast<std::size_t>(s.submesh)] = night ? s.night : s.day;
        }
}

// Dusk counts as day for the switch, so the lamps stay off in that look.
void CityLighting::apply(TimeOfDay time) {
    applyLook(lookOf(time), sun, volume.get());
    setNight(time == TimeOfDay::Night);
}

// The hours are compared without wrapping round midnight, so the blends run whole only if sunrise
// is at 1 or later and sunset at 22.8 or earlier, with at least three hours between the two.
void CityLighting::applyAt(float hour, float sunriseHour, float sunsetHour) {
    // `fmod` keeps the sign of its input, hence the second round: -1 becomes 23, and 25 becomes 1.
    const float h = std::fmod(std::fmod(hour, 24.0f) + 24.0f, 24.0f);
    const Look noon = lookOf(TimeOfDay::Noon), dusk = lookOf(TimeOfDay::Dusk),
               night = lookOf(TimeOfDay::Night);
    // An hour of orange either side of sunrise and sunset, full day between, night beyond.
    Look l;
    // With sunrise at 6 and sunset at 18: night until 5, orange at 6, full day from 7.5 to 16.5,
    // orange again at 18 and night after 19.2. Each blend ends on the look the next one starts
    // from, so nothing jumps.
    if (h < sunriseHour - 1 || h > sunsetHour + 1.2f) {
        l = night;
    } else if (h < sunriseHour) {
        l = mix(night, dusk, smooth(sunriseHour - 1, sunriseHour, h));
    } else if (h < sunriseHour + 1.5f) {
        l = mix(dusk, noon, smooth(sunriseHour, sunriseHour + 1.5f, h));
    } else if (h < sunsetHour - 1.5f) {
        l = noon;
    } else if (h < sunsetHour) {
        l = mix(noon, dusk, smooth(sunsetHour - 1.5f, sunsetHour, h));
    } else {
        l = mix(dusk, night, smooth(sunsetHour, sunsetHour + 1.2f, h));
    }
    // The sun from the east through the south to the west, never quite at the zenith; at night
    // the moon's light falls from high up.
    const float span = std::max(0.1f, sunsetHour - sunriseHour);
    // Progress through the day: 0 up to sunrise, 1 from sunset on. The minimum span above keeps
    // the division from hitting zero.
    const float t = engine::clamp01((h - sunriseHour) / span);
    // Runs from 5 degrees at sunrise to 63 at midday and back to 5, so the light is never quite
    // level with the ground.
    const float elevation = (std::sin(t * engine::kPi) * 58.0f + 5.0f) * engine::kDeg2Rad;
    const engine::Vec3 sunTravel =
        glm::normalize(engine::Vec3(-std::cos(t * engine::kPi) * std::cos(elevation), -std::sin(elevation),
                                    std::sin(t * engine::kPi) * std::cos(elevation)));
    // How far the direction has gone over to the moon's. It turns within half an hour, quicker
    // than the colours: for a sunrise at 6 it is 1 at 5.5, 0.5 at 5.75 and 0 at 6. The split at 12
    // takes sunrise to be before midday and sunset after it.
    const float dark = h < sunriseHour - 0.5f || h > sunsetHour + 0.5f
                           ? 1.0f
                           : (h < 12 ? 1 - smooth(sunriseHour - 0.5f, sunriseHour, h)
                                     : smooth(sunsetHour, sunsetHour + 0.5f, h));
    // A mix of two unit directions comes out shorter than one, so it is normalised again.
    l.sunTravel = glm::normalize(glm::mix(sunTravel, night.sunTravel, dark));
    const bool keepNight = night_;
    const bool fogOn = engine::renderSettings().fog;
    const bool bloomOn = volume ? volume->bloom.active : true;
    applyLook(l, sun, volume.get());
    engine::renderSettings().fog = fogOn;
    if (volume) volume->bloom.active = bloomOn;
    night_ = keepNight;
}

}  // namespace content::city
