#pragma once
// A runtime with an empty scene and the interface system, at a screen size of the test's choosing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/runtime.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui_system.hpp"
#include "support/log_capture.hpp"

class UiTest : public ::testing::Test {
protected:
    LogCapture log;  // outlives the runtime, so its last words are caught too
    engine::Runtime rt;
    engine::Scene* scene = nullptr;
    engine::ui::UiSystem* ui = nullptr;

    void SetUp() override {
        scene = &rt.newEmptyScene("ui");
        ui = &rt.addSystem(std::make_unique<engine::ui::UiSystem>());
        ui->setScreenSize({1280, 720});
    }
    void TearDown() override {
        for (auto& e : log.errors) ADD_FAILURE() << "logged error: " << e;
    }

    /// A screen canvas at the reference resolution 1280x720, matching halfway.
    engine::GameObject& canvas(int sortOrder = 0) {
        return engine::ui::theme::canvas(*scene, "Canvas", sortOrder);
    }

    /// A plain element with a hit-testable picture.
    engine::GameObject& box(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 size, engine::Vec2 at = engine::Vec2(0)) {
        auto& o = engine::ui::makeElement(parent, name);
        engine::ui::rectOf(o).place(anchor, size, at);
        o.add<engine::ui::ImageView>();
        return o;
    }

    engine::Rect screenRect(engine::GameObject& o) {
        ui->refresh();
        return engine::ui::rectOf(o).screenRect();
    }
    engine::Vec2 centre(engine::GameObject& o) { return screenRect(o).center(); }

    void tap(engine::Vec2 p, int id = 0) {
        ui->pointerDown(id, p);
        ui->pointerUp(id, p);
    }
    void tap(engine::GameObject& o, int id = 0) { tap(centre(o), id); }
    /// Drags a pointer from a to b in steps, as a finger would.
    void drag(int id, engine::Vec2 a, engine::Vec2 b, int steps = 8, bool lift = true) {
        ui->pointerDown(id, a);
        for (int i = 1; i <= steps; ++i) ui->pointerMove(id, a + (b - a) * (static_cast<float>(i) / steps));
        if (lift) ui->pointerUp(id, b);
    }
};

inline void expectRectNear(const engine::Rect& a, const engine::Rect& b, float tol = 0.05f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.w, b.w, tol);
    EXPECT_NEAR(a.h, b.h, tol);
}
