#pragma once
// A scene to draw in tests: one offscreen window for the whole test program, a runtime with a
// renderer, and helpers to place a camera, a sun and meshes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/window.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/light.hpp"
#include "engine/render/quality.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/runtime.hpp"
#include "engine/scene/scene.hpp"

namespace test {

inline engine::Window& sharedWindow() {
    static std::unique_ptr<engine::Window> w = [] {
        engine::WindowConfig c;
        c.width = 320;
        c.height = 240;
        c.vsync = false;
        return engine::Window::open(c);
    }();
    if (!w) throw std::runtime_error("no GLES 3 context for drawing tests");
    return *w;
}

inline float luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
inline float colourDistance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
/// The sRGB bytes (0..1) a linear colour becomes on screen, roughly.
inline engine::Color onScreen(engine::Color linear) {
    auto f = [](float v) { return std::pow(engine::clamp01(v), 1 / 2.2f); };
    return {f(linear.r), f(linear.g), f(linear.b), 1};
}

struct RenderScene : ::testing::Test {
    engine::Runtime rt;
    engine::Scene* scene = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;

    void SetUp() override {
        engine::Window& w = sharedWindow();
        renderer = &rt.addSystem(std::make_unique<engine::Renderer>(w));
        renderer->setPresent(false);
        scene = &rt.newEmptyScene("render test");
        engine::resetRenderSettings();
        engine::setQualityLevel(3);
    }
    void TearDown() override { engine::setQualityLevel(3); }

    engine::Camera& addCamera(engine::Vec3 pos, engine::Vec3 lookAt, bool main = true) {
        auto& o = scene->create(main ? "Main Camera" : "Camera");
        if (main) o.tag = "MainCamera";
        o.transform().setPosition(pos);
        o.transform().lookAt(lookAt);
        auto& c = o.add<engine::Camera>();
        if (main) camera = &c;
        return c;
    }
    /// A sun whose light travels along dir.
    engine::Light& addSun(engine::Vec3 dir, float intensity = 1.5f) {
        auto& o = scene->create("Sun");
        o.transform().setForward(dir);
        auto& l = o.add<engine::Light>();
        l.type = engine::LightType::Directional;
        l.intensity = intensity;
        sun = &l;
        return l;
    }
    engine::MeshRenderer& addMesh(engine::Mesh mesh, engine::MaterialPtr mat, engine::Vec3 pos,
                                  const std::string& name = "mesh") {
        auto& o = scene->create(name);
        o.transform().setPosition(pos);
        return o.add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), std::move(mat));
    }
    static engine::MaterialPtr unlit(engine::Color c) {
        auto m = engine::makeMaterial(c);
        m->unlit = true;
        m->fog = false;
        return m;
    }
    /// The pixel of a picture (of the size last shot) where a world point shows.
    engine::Color pixelAt(const engine::Image& img, engine::Vec3 world) const {
        const engine::IVec2 before = engine::Camera::screenSize();
        engine::Camera::setScreenSize({img.width, img.height});
        const engine::Vec3 s = camera->worldToScreenPoint(world);
        engine::Camera::setScreenSize(before);
        return img.at(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    }
    /// Runs a frame (starts, animation) and returns the picture at this size.
    engine::Image shot(int w = 160, int h = 120, float dt = 1.0f / 30) {
        rt.frame(dt);
        return renderer->capture({w, h});
    }
};

}  // namespace test
