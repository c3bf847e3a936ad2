// A character the view is pushed into is not drawn while the eye is there, and comes back as it
// was once the eye is out: a part another rule had put away stays put away.
#include <gtest/gtest.h>

#include "content/scenes/city/bindings/fight_bindings.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"

namespace {

using engine::Vec3;

TEST(EyeInside, TheBodyIsHiddenOnlyWhileTheEyeIsInIt) {
    LogCapture log;
    engine::Runtime rt;
    engine::Scene& scene = rt.newEmptyScene("lane");
    engine::GameObject *eye = nullptr, *body = nullptr;
    engine::MeshRenderer *shirt = nullptr, *putAway = nullptr;
    rt.buildInto(scene, [&](engine::Scene& s) {
        eye = &s.create("Main Camera");
        eye->tag = "MainCamera";
        eye->add<engine::Camera>();
        body = &s.create("Body");
        shirt = &s.create("Shirt", &body->transform()).add<engine::MeshRenderer>();
        putAway = &s.create("Holstered Gun", &body->transform()).add<engine::MeshRenderer>();
        putAway->setEnabled(false);
        body->add<content::city::HiddenFromAnEyeInside>();
    });
    struct Case {
        Vec3 at;
        bool drawn;
    };
    // Behind him, at his shoulder, at his head, over his head, and behind again.
    const Case cases[] = {{{0, 1.6f, -3}, true},
                          {{0.3f, 1.4f, -0.3f}, false},
                          {{0, 1.7f, 0.2f}, false},
                          {{0, 3.0f, 0}, true},
                          {{0, 1.6f, -2.2f}, true}};
    for (const Case& c : cases) {
        eye->transform().setPosition(c.at);
        rt.frame(1.0f / 30);
        rt.frame(1.0f / 30);
        EXPECT_EQ(shirt->enabled(), c.drawn) << c.at.x << " " << c.at.y << " " << c.at.z;
        EXPECT_FALSE(putAway->enabled());
    }
    for (const auto& e : log.errors) ADD_FAILURE() << e;
}

}  // namespace
