// The window and its context, and the camera's maths (which needs no GL at all).
#include <GLES3/gl3.h>

#include <cstdlib>

#include "render_fixture.hpp"

using namespace engine;

TEST(WindowTest, OpensAnOffscreenContextAndReadsBackWhatWasDrawn) {
    Window& w = test::sharedWindow();
    EXPECT_EQ(w.drawableSize(), IVec2(320, 240));
    EXPECT_NE(w.sdlWindowId(), 0u);
    EXPECT_NE(w.nativeHandle(), nullptr);
    EXPECT_NE(w.glDescription().find("OpenGL ES 3"), std::string::npos);
    // Framebuffer 0 is the window's own surface. The window is shared by the whole test program,
    // so binding, viewport and clear colour are set here and not taken as found.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 320, 240);
    glClearColor(1, 0.5f, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const Image img = w.readPixels();
    ASSERT_EQ(img.width, 320);
    EXPECT_NEAR(img.at(10, 10).r, 1, 0.01f);
    EXPECT_NEAR(img.at(10, 10).g, 0.5f, 0.01f);
    w.setVsync(false);
    EXPECT_FALSE(w.vsync());
}

TEST(WindowTest, ZeroSizedWindowDrawsNothingAndDoesNotCrash) {
    Window& w = test::sharedWindow();
    Runtime rt;
    auto& r = rt.addSystem(std::make_unique<Renderer>(w));
    r.setPresent(false);
    Scene& s = rt.newEmptyScene();
    s.create("cam").add<Camera>();
    w.resize(0, 0);
    rt.frame(0.02f);
    // The platform may refuse a zero size, so these two checks run only if the drawable really
    // shrank to nothing.
    if (w.drawableSize().x == 0) {
        EXPECT_EQ(r.stats().cameras, 0);
        EXPECT_TRUE(w.readPixels().empty());
    }
    EXPECT_TRUE(r.capture({0, 0}).empty());
    // Puts the shared window back to the size other tests expect, and shows that the same renderer
    // draws again afterwards.
    w.resize(320, 240);
    rt.frame(0.02f);
    EXPECT_EQ(r.stats().cameras, 1);
}

TEST(WindowTest, WithoutADisplayOpeningFailsWithOneClearLine) {
    // This style runs the test program afresh for the child process, so no window opened by an
    // earlier test is carried into it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 3 only if open() returned null and filled in the error. The last
    // argument is matched against stderr, so the message has to be printed there too.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-display", 1);
            std::string error;
            auto w = Window::open({}, &error);
            std::exit(!w && error.find("No display") != std::string::npos ? 3 : 0);
        },
        ::testing::ExitedWithCode(3), "No display");
}

namespace {
struct CameraMaths : ::testing::Test {
    Runtime rt;
    // Initialised from rt, so rt must stay declared above it.
    Scene* scene = &rt.newEmptyScene();
    Camera* cam = nullptr;
    void SetUp() override {
        // No window is opened here, so the screen size is given by hand; the pixel values expected
        // below follow from it.
        Camera::setScreenSize({800, 600});
        auto& o = scene->create("Main Camera");
        o.tag = "MainCamera";
        o.transform().setPosition({1, 2, -10});
        o.transform().setEulerAngles({10, 20, 0});
        cam = &o.add<Camera>();
    }
};
}  // namespace

TEST_F(CameraMaths, ScreenPointsAndRaysAgree) {
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(3, -1, 5), Vec3(-2, 4, 20)}) {
        // z carries the depth, without which screenToWorldPoint could not find the way back to p.
        const Vec3 s = cam->worldToScreenPoint(p);
        EXPECT_GT(s.z, 0);
        const Vec3 back = cam->screenToWorldPoint(s);
        EXPECT_NEAR(distance(back, p), 0, 1e-3f);
        const ViewRay ray = cam->screenPointToRay(Vec2(s));
        const Vec3 toP = normalizeSafe(p - ray.origin);
        EXPECT_NEAR(glm::dot(toP, ray.direction), 1, 1e-4f);
    }
    const ViewRay centre = cam->screenPointToRay({400, 300});
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform().forward()), 1, 1e-5f);
    EXPECT_LT(cam->worldToScreenPoint(cam->transform().position() - cam->transform().forward()).z, 0)
        << "behind the camera";
}

TEST_F(CameraMaths, ViewportAndTargetDecideThePixelSize) {
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
    cam->viewport = {0.5f, 0, 0.5f, 1};
    // Viewports are fractions of the screen: half of 800 gives both the left edge and the width,
    // 400.
    EXPECT_EQ(cam->pixelRect(), (Rect{400, 0, 400, 600}));
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600.0f);
    cam->target = std::make_shared<RenderTexture>(256, 128);
    cam->viewport = {0, 0, 1, 1};
    EXPECT_EQ(cam->pixelSize(), Vec2(256, 128));
    cam->orthographic = true;
    cam->orthographicSize = 10;
    // orthographicSize is half the view's height, so 10 up from the axis lands on the top edge, y
    // = 1. The 5 forward does not change y.
    const Vec3 top =
        cam->transform().position() + cam->transform().up() * 10.0f + cam->transform().forward() * 5.0f;
    EXPECT_NEAR(cam->worldToViewportPoint(top).y, 1, 1e-4f);
}

TEST_F(CameraMaths, MainCameraIsTheEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::main(), cam);
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->setEnabled(true);
    cam->gameObject().tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
}
