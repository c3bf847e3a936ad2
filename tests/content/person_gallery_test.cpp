// Pictures of people for looking at: every dress from the front and the back, faces, the
// gaits frame by frame, and the other poses. Set KHANPURA_SHOTS to a folder to keep them;
// without it the test only checks that a person shows up on screen.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/art/person/person.hpp"
#include "content/art/person/person_body.hpp"
#include "content/art/person/person_clips.hpp"
#include "content/art/person/person_wardrobe.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/render_fixture.hpp"

using namespace engine;
using namespace content;

namespace {

/// Pictures side by side, in rows.
Image sheet(const std::vector<Image>& tiles, int columns) {
    // The first tile sets the cell size, so every other tile must be at least as large.
    if (tiles.empty()) return {};
    const int w = tiles[0].width, h = tiles[0].height;
    // Rounds up so that a part-filled last row gets its space: 9 tiles in 5 columns give (9 + 4) /
    // 5 = 2 rows.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    Image out(w * columns, h * rows, Color(0, 0, 0, 1));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Tiles fill row by row. With 5 columns, tile 7 starts at x = 2w and y = h.
        const int ox = static_cast<int>(i) % columns * w, oy = static_cast<int>(i) / columns * h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.set(ox + x, oy + y, tiles[i].at(x, y));
    }
    return out;
}

// An empty dir doubles as the switch for pictures: save() then writes nothing, and the tests that
// only make pictures skip themselves.
struct PersonGallery : test::RenderScene {
    std::string dir;
    void SetUp() override {
        RenderScene::SetUp();
        rt.addSystem(std::make_unique<AnimationSystem>());
        if (const char* d = std::getenv("KHANPURA_SHOTS")) {
            dir = d;
            std::filesystem::create_directories(dir);
        }
        // The light travels down and towards +z, so it falls on the side seen by a camera at
        // negative z.
        addSun(glm::normalize(Vec3(-0.45f, -0.75f, 0.5f)), 1.6f);
        Mesh ground = art::plane({400, 400}, 1, 1);
        addMesh(ground, makeMaterial(Color::hex(0x8a7f6c)), {0, 0, 0}, "Ground");
        addCamera({0, 1, -3}, {0, 1, 0});
    }
    void save(const Image& img, const std::string& name) {
        if (!dir.empty()) img.savePng(dir + "/" + name + ".png");
    }
    /// People stand 12 m apart along x, so each tile shows one.
    GameObject& person(const PersonLook& look, int slot, float yaw = 180) {
        GameObject& o = scene->create("Person");
        o.transform().setPosition({static_cast<float>(slot) * 12.0f, 0, 0});
        // At rest a person faces +z. The default yaw of 180 turns the face to the cameras, which
        // mostly stand at negative z.
        o.transform().setEulerAngles({0, yaw, 0});
        dressPerson(o, look);
        return o;
    }
    // Freezes a person at one moment of a clip, given as a share of its length: 0.5 is the middle.
    // Speed 0 keeps the pose still while frames are rendered, and an Animator already on the
    // object is used again.
    void pose(GameObject& o, const ClipPtr& clip, float normalizedTime) {
        auto c = std::make_shared<AnimatorController>();
        c->layer(0).addState("Pose", clip);
        Animator& a = o.get<Animator>() ? *o.get<Animator>() : o.add<Animator>();
        a.setController(c);
        a.play("Pose", 0, normalizedTime);
        a.speed = 0;
    }
    /// A picture of slot's person from a camera offset, looking at a point offset the same way.
    Image tile(int slot, Vec3 from, Vec3 at, int w, int h, float fov = 40) {
        const Vec3 base{static_cast<float>(slot) * 12.0f, 0, 0};
        camera->fieldOfView = fov;
        camera->transform().setPosition(base + from);
        camera->transform().lookAt(base + at);
        return shot(w, h);
    }
};

std::vector<PersonLook> lineup() {
    std::vector<PersonLook> out;
    // Callers pick people by this order: Details takes 0 for the shirt, 1 for the lungi and 3 for
    // the sari.
    const Dress dresses[] = {Dress::ShirtTrousers, Dress::Lungi,        Dress::Panjabi,
                             Dress::Sari,          Dress::SalwarKameez, Dress::PoliceUniform};
    Random r(7);
    for (Dress d : dresses) {
        const bool woman = d == Dress::Sari || d == Dress::SalwarKameez;
        facilities::Look look = personWardrobe(woman ? BodyKind::Woman : BodyKind::Man)->draw(r);
        // The draw supplies a body, hair and colours, then the dress is replaced. This gives each
        // dress exactly once, including the police uniform, which the wardrobe never draws.
        look.set("dress", std::string(dressName(d)));
        out.push_back(lookFrom(look));
    }
    return out;
}

}  // namespace

TEST_F(PersonGallery, EveryDressFrontAndBack) {
    const auto looks = lineup();
    for (std::size_t i = 0; i < looks.size(); ++i) person(looks[i], static_cast<int>(i));
    const Image first = tile(0, {0.3f, 1.1f, -3.2f}, {0, 0.9f, 0}, 320, 480);
    // The one check that runs without a picture folder: the pixel at chest height on slot 0's
    // person must not be black.
    EXPECT_GT(test::luminance(pixelAt(first, {0, 1.1f, 0})), 0.02f);
    if (dir.empty()) return;
    std::vector<Image> front, back;
    for (int i = 0; i < static_cast<int>(looks.size()); ++i) {
        front.push_back(tile(i, {0.6f, 1.2f, -3.0f}, {0, 0.88f, 0}, 320, 480));
        back.push_back(tile(i, {-1.6f, 1.3f, 2.6f}, {0, 0.88f, 0}, 320, 480));
    }
    save(sheet(front, 6), "dress_front");
    save(sheet(back, 6), "dress_back");
}

TEST_F(PersonGallery, Faces) {
    if (dir.empty()) GTEST_SKIP() << "pictures only";
    const auto looks = lineup();
    Random r(11);
    std::vector<Image> tiles;
    for (int i = 0; i < 8; ++i) {
        const PersonLook look = lookFrom(personWardrobe()->draw(r));
        person(look, i);
        // Measured from this person's own head joint, so faces of short and tall people are framed
        // alike.
        const float eye = PersonBody::measure(look).at(HumanBone::Head).y + 0.06f;
        tiles.push_back(tile(i, {0.25f, eye + 0.05f, -0.75f}, {0, eye - 0.04f, 0}, 300, 300, 35));
    }
    save(sheet(tiles, 4), "faces");
}

TEST_F(PersonGallery, GaitFrames) {
    if (dir.empty()) GTEST_SKIP() << "pictures only";
    const PersonClips& clips = personClips();
    const PersonLook look = lineup()[0];
    for (auto [clip, name] : {std::pair{clips.walk, "walk"}, std::pair{clips.run, "run"}}) {
        std::vector<Image> frames;
        for (int i = 0; i < 8; ++i) {
            // Turned by 90 degrees, the person is seen from the side, where the stride shows.
            GameObject& p = person(look, i, 90);
            // The eight frames run from 0 to 0.875. A frame at 1 would repeat the first, since
            // both gaits loop.
            pose(p, clip, static_cast<float>(i) / 8.0f);
            frames.push_back(tile(i, {0, 0.9f, -3.4f}, {0, 0.85f, 0}, 240, 400));
        }
        save(sheet(frames, 8), std::string("gait_") + name);
        // The next gait uses the same slots 0 to 7, so the people of this one must go first or two
        // would stand in one place. They are found by the name that person() gives them.
        for (GameObject* o : scene->all())
            if (o->name == "Person") scene->destroy(*o);
        rt.frame(0.01f);
    }
}

TEST_F(PersonGallery, Poses) {
    if (dir.empty()) GTEST_SKIP() << "pictures only";
    const PersonClips& c = personClips();
    const std::pair<ClipPtr, float> poses[] = {{c.idle, 0.3f},      {c.jumpStart, 0.45f}, {c.jumpAir, 0.5f},
                                               {c.jumpLand, 0.25f}, {c.fall, 0.5f},       {c.carry, 0.2f},
                                               {c.sit, 0.5f},       {c.ride, 0.5f},       {c.drive, 0.5f}};
    const auto looks = lineup();
    std::vector<Image> tiles;
    int i = 0;
    for (auto [clip, t] : poses) {
        // There are more poses than looks, so the looks start over: pose 6 wears look 0 again.
        GameObject& p = person(looks[static_cast<std::size_t>(i) % looks.size()], i, 135);
        pose(p, clip, t);
        tiles.push_back(tile(i, {0.2f, 1.2f, -3.2f}, {0, 0.8f, 0}, 320, 400));
        ++i;
    }
    save(sheet(tiles, 5), "poses");
}

TEST_F(PersonGallery, Details) {
    if (dir.empty()) GTEST_SKIP() << "pictures only";
    const auto looks = lineup();
    person(looks[0], 0);
    person(looks[3], 1);
    person(looks[1], 2);
    // Nobody is posed in this test, so the joints of the measured rest body tell where the camera
    // finds the eye, hand and foot.
    const PersonBody man = PersonBody::measure(looks[0]);
    const float eye = man.at(HumanBone::Head).y + 0.05f;
    // In the body's own space the right hand has positive x. The half turn made by person() flips
    // that, which is why x is negated in the camera positions below.
    const Vec3 hand = man.at(HumanBone::RightHand), foot = man.at(HumanBone::LeftFoot);
    // The people face -z; their right hand is at -x.
    std::vector<Image> tiles{
        tile(0, {0.05f, eye + 0.01f, -0.3f}, {0, eye, 0}, 320, 320, 30),
        tile(0, {-hand.x - 0.25f, hand.y - 0.02f, -0.2f}, {-hand.x, hand.y - 0.07f, 0}, 320, 320, 30),
        tile(0, {-foot.x + 0.15f, 0.25f, -0.45f}, {-foot.x, 0.05f, 0}, 320, 320, 30),
        tile(1, {0.0f, 1.45f, -0.5f}, {0, 1.3f, 0}, 320, 320, 40),
        tile(2, {0.1f, 0.9f, -0.9f}, {0, 0.85f, 0}, 320, 320, 40),
    };
    save(sheet(tiles, 5), "details");
}

TEST_F(PersonGallery, FarModels) {
    if (dir.empty()) GTEST_SKIP() << "pictures only";
    const auto looks = lineup();
    std::vector<Image> tiles;
    for (int i = 0; i < static_cast<int>(looks.size()); ++i) {
        // The camera is about 30.3 m from the point it looks at. A lens of 4.2 degrees frames
        // there what the 40 degree lens frames at about 3 m.
        person(looks[static_cast<std::size_t>(i)], i);
        // From 30 m the far model shows; a long lens makes it as big as a near one.
        tiles.push_back(tile(i, {3, 12, -28}, {0, 0.88f, 0}, 240, 360, 4.2f));
    }
    save(sheet(tiles, 6), "far");
}
