// Fog, outlines, bloom, render textures, culling, batching, far models, skinning and particles,
// each checked on the pixels (or the counters) of a small scene.
#include "engine/render/gpu.hpp"
#include "engine/render/outline.hpp"
#include "engine/render/particles.hpp"
#include "render_fixture.hpp"

using namespace engine;

namespace {

// Each test builds a small scene, takes a picture with shot(), then reads a pixel at a projected
// world point or the renderer's counters, which describe the latest picture.
struct Features : test::RenderScene {
    /// A camera on -z looking at the origin over a black background, no fog, no sun.
    void darkStage() {
        // Has to come first, because the lines below write through `camera`.
        addCamera({0, 0, -6}, {0, 0, 0});
        camera->clear = ClearMode::Color;
        camera->backgroundColor = Color(0, 0, 0, 1);
        renderSettings().fog = false;
        // With ambient light black and no sun, a lit material shows nothing until a test adds
        // light. Unlit and emissive ones still show, so a bright pixel can be traced to its
        // object.
        renderSettings().ambientSky = renderSettings().ambientGround = Color(0, 0, 0, 1);
    }
};

}  // namespace

// Puts one box at a time at growing distances and measures how far its colour still is from the
// fog's. Only the first three distances are compared in order; the fourth has to be practically
// fog.
TEST_F(Features, FogTendsToTheFogColourWithDistance) {
    addCamera({0, 1, -5}, {0, 1, 0});
    camera->clear = ClearMode::Color;
    RenderSettings& rs = renderSettings();
    rs.fogMode = FogMode::Linear;
    rs.fogStart = 5;
    rs.fogEnd = 120;
    rs.fogColor = Color(0.2f, 0.6f, 0.9f, 1);
    // The background is the fog colour as it comes out on screen.
    camera->backgroundColor = rs.fogColor;
    // Read while the scene is still empty, so the corner can only be background. Comparing with
    // rs.fogColor itself would set a value from before the output steps against pixels from after
    // them.
    const Color fogOnScreen = shot().at(0, 0);
    auto mat = unlit(Color(1, 0.1f, 0.1f));
    mat->fog = true;
    std::vector<float> gaps;
    // The front face lies at 0.9 * z and the camera at -5, so the faces are 9.5, 50, 95 and 185
    // away. On a linear ramp from 5 to 120 that is about 4%, 39%, 78% and full fog.
    for (float z : {5.0f, 50.0f, 100.0f, 200.0f}) {
        const float size = z * 0.2f;  // the same size on screen at every distance
        auto& r = addMesh(art::box(Vec3(size)), mat, {0, 1, z});
        const Color c = pixelAt(shot(), {0, 1, z - size * 0.5f});
        gaps.push_back(test::colourDistance(c, fogOnScreen));
        // Otherwise this nearer box would hide the next one, which covers the same part of the
        // screen.
        scene->destroy(r.gameObject());
    }
    EXPECT_GT(gaps[0], gaps[1]);
    EXPECT_GT(gaps[1], gaps[2]);
    EXPECT_LT(gaps[3], 0.08f) << "past the fog's end only fog is left";

    rs.fogMode = FogMode::Exponential;
    rs.fogDensity = 0.05f;
    // The front face is at 60, which is 65 from the camera. The usual exponential falloff leaves
    // e^-(0.05 * 65), about 4% of the red.
    addMesh(art::box(Vec3(12)), mat, {0, 1, 66});
    EXPECT_LT(test::colourDistance(pixelAt(shot(), {0, 1, 60}), fogOnScreen), 0.1f);
}

TEST_F(Features, OutlineColoursTheEdgeWhileEnabled) {
    darkStage();
    auto& box = addMesh(art::box({2, 2, 2}), unlit(Color(1, 1, 1)), {0, 0, 0});
    auto& outline = box.gameObject().add<Outline>();
    outline.color = Color(1, 0, 0, 1);
    outline.width = 4;
    // The box ends at x = 1, so this point is 0.08 beyond its edge, in the plane of the front
    // face: black background unless the line covers it.
    const Vec3 justOutside{1.08f, 0, -1};
    Color c = pixelAt(shot(), justOutside);
    EXPECT_GT(c.r, 0.6f);
    EXPECT_LT(c.g, 0.3f);
    EXPECT_GT(pixelAt(shot(), {0, 0, -1}).g, 0.8f) << "the object itself is not covered";
    // A second outlined object, apart from the first: each gets its own line.
    auto& small = addMesh(art::box({1, 1, 1}), unlit(Color(1, 1, 1)), {-2.4f, 0, 0});
    small.gameObject().add<Outline>().color = Color(0, 0, 1, 1);
    small.gameObject().get<Outline>()->width = 4;
    const Image both = shot();
    // The same 0.08 beyond the small box, whose left edge is at -2.4 - 0.5 = -2.9.
    EXPECT_GT(pixelAt(both, {-2.98f, 0, -0.5f}).b, 0.6f);
    EXPECT_GT(pixelAt(both, justOutside).r, 0.6f);
    scene->destroy(small.gameObject());
    // Disabling the component must be enough; the box and the outline's settings stay as they
    // were, and the point falls back to the black background.
    outline.setEnabled(false);
    EXPECT_LT(pixelAt(shot(), justOutside).r, 0.1f);
}

// Takes the same scene with bloom on and off and compares a spot that the bright quad does not
// cover, so a difference there can only be spread light.
TEST_F(Features, BloomSpreadsABrightPixel) {
    darkStage();
    // The base colour is black, which leaves the emission as the quad's only light.
    auto glow = unlit(Color(0, 0, 0));
    glow->emission = Color(1, 0.9f, 0.7f);
    glow->emissionStrength = 40;
    glow->enableKeyword(Keyword::Emission);
    addMesh(art::quad({0.1f, 0.1f}), glow, {0, 0, 0});
    auto& vol = scene->create("Volume").add<PostProcessVolume>();
    vol.bloom.intensity = 1;
    // The quad reaches only 0.05 from the centre, so this point is well clear of it.
    const Vec3 beside{0.5f, 0, 0};
    const Image with = shot(160, 120);
    EXPECT_TRUE(renderer->stats().bloom);
    // Switches off the effect alone and keeps the volume. The stats are read after each shot
    // because the next one replaces them.
    vol.bloom.active = false;
    const Image without = shot(160, 120);
    EXPECT_FALSE(renderer->stats().bloom);
    EXPECT_GT(test::luminance(pixelAt(with, beside)), test::luminance(pixelAt(without, beside)) + 0.05f);
    // Guards the comparison above: the quad itself must still be bright without bloom, or a
    // missing quad could pass as missing spread.
    EXPECT_GT(test::luminance(pixelAt(without, {0, 0, 0})), 0.9f);
}

TEST_F(Features, CameraDrawsIntoATextureThatOthersCanShow) {
    auto target = std::make_shared<RenderTexture>(64, 48);
    // This camera and its red box stand 50 units above the main stage, so the main camera can only
    // show red and green by way of the texture.
    auto& eye = addCamera({0, 50, -4}, {0, 50, 0}, false);
    eye.target = target;
    eye.clear = ClearMode::Color;
    eye.backgroundColor = Color(0, 1, 0, 1);
    renderSettings().fog = false;
    addMesh(art::box({1, 1, 1}), unlit(Color(1, 0, 0)), {0, 50, 0});

    darkStage();
    auto screenMat = unlit(Color(1, 1, 1));
    // The material takes the texture before anything has been drawn into it. It has to be the same
    // object the camera later fills, not a snapshot.
    screenMat->texture = target->texture();
    addMesh(art::quad({4, 3}), screenMat, {0, 0, 0});
    const Image main = shot();

    // Read after the main shot: taking that picture must also have drawn the second camera's
    // target.
    const Image drawn = renderer->readPixels(*target);
    ASSERT_EQ(drawn.width, 64);
    EXPECT_GT(drawn.at(32, 24).r, 0.8f);
    EXPECT_GT(drawn.at(2, 2).g, 0.8f);
    EXPECT_NE(target->texture()->glName, 0u);
    // Asking for the texture the way a material's is looked up must give back the name the target
    // was drawn under. A different name would mean a second, separate texture.
    EXPECT_EQ(gpu::texture(*target->texture()), target->texture()->glName) << "shown as drawn, never re-sent";
    // The main picture shows the texture: red in the middle, green round it.
    EXPECT_GT(pixelAt(main, {0, 0, 0}).r, 0.8f);
    // Near the corner of the 4 by 3 quad, whose edges are at 2 and 1.5, where the picture shows
    // its green background.
    EXPECT_GT(pixelAt(main, {1.8f, 1.3f, 0}).g, 0.8f);
}

// Adds objects that must not be drawn, one reason at a time, and checks that `culled` rises while
// `drawCalls` stays where the single visible box put it.
TEST_F(Features, CullingDropsWhatTheCameraCannotSee) {
    darkStage();
    addMesh(art::box({1, 1, 1}), unlit(Color(1, 1, 1)), {0, 0, 0});
    shot();
    const int seen = renderer->stats().drawCalls;
    EXPECT_EQ(renderer->stats().culled, 0);
    // The camera is at z = -6 and looks towards +z, so a box at -12 is behind it.
    auto& behind = addMesh(art::box({1, 1, 1}), unlit(Color(1, 1, 1)), {0, 0, -12});
    shot();
    EXPECT_EQ(renderer->stats().culled, 1);
    EXPECT_EQ(renderer->stats().drawCalls, seen);

    // Past the quality's draw distance, and on a layer the camera leaves out.
    behind.gameObject().transform().setPosition({0, 0, quality().drawDistance + 20});
    // Moves the far plane out of the way, so that the draw distance is the only reason left to
    // drop the box.
    camera->farClip = 5000;
    shot();
    EXPECT_EQ(renderer->stats().culled, 1);
    auto& hidden = addMesh(art::box({1, 1, 1}), unlit(Color(1, 0, 0)), {0, 0, -2});
    // The layer is a bit number, while the mask holds one bit per layer: layer 5 is bit value 32,
    // cleared on the next line.
    hidden.gameObject().layer = 5;
    camera->cullingMask &= ~(1u << 5);
    // Green tells the boxes apart: white has it, red does not. The red box's front is at -2.5, so
    // it would cover the white one if it were drawn.
    EXPECT_GT(pixelAt(shot(), {0, 0, -0.5f}).g, 0.8f) << "the white box, not the red one in front of it";
}

// Draws 40 boxes merged and then one by one, and compares both the counters and the pixels. The
// last part checks that a merged batch is rebuilt when a member is hidden.
TEST_F(Features, StaticObjectsAreMergedAndDrawTheSame) {
    darkStage();
    camera->gameObject().transform().setPosition({0, 6, -12});
    camera->gameObject().transform().lookAt({0, 0, 0});
    // The boxes use a lit material, and darkStage() has turned the ambient light off.
    renderSettings().ambientSky = Color(0.5f, 0.5f, 0.5f);
    addSun({0.3f, -1, 0.4f});
    // One material for all 40 boxes, which lets them share a draw call.
    auto mat = makeMaterial(Color::hex(0xc08040));
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) {
        auto& r = addMesh(art::box({0.8f, 0.8f + (i % 3) * 0.4f, 0.8f}), mat,
                          {(i % 8) * 1.2f - 4.2f, 0, (i / 8) * 1.2f});
        r.gameObject().isStatic = true;
        boxes.push_back(&r.gameObject());
    }
    const Image batched = shot();
    // Copied by value, because later shots change the renderer's counters.
    const RenderStats merged = renderer->stats();
    EXPECT_LE(merged.drawCalls, 4);
    // 480 triangles: merging has neither lost nor doubled a box, and none was culled.
    EXPECT_EQ(merged.triangles, 40 * 12);

    renderer->setStaticBatching(false);
    const Image single = shot();
    EXPECT_GE(renderer->stats().drawCalls, 40);
    int differing = 0;
    // Adds 1 for each pixel that differs noticeably. Up to half a percent of the picture may,
    // which leaves room for edges that land slightly differently.
    for (int y = 0; y < batched.height; ++y)
        for (int x = 0; x < batched.width; ++x)
            differing += test::colourDistance(batched.at(x, y), single.at(x, y)) > 0.05f;
    EXPECT_LT(differing, batched.width * batched.height / 200);

    renderer->setStaticBatching(true);
    // Makes sure the batch exists with all 40 boxes before one is hidden; without this shot the
    // last count would only test a fresh merge.
    shot();
    boxes[0]->setActive(false);
    shot();
    EXPECT_EQ(renderer->stats().triangles, 39 * 12) << "a hidden static object leaves its batch";
}

// Two models stand in the same place and differ only in colour, so the pixel says which level was
// chosen.
TEST_F(Features, FarModelReplacesTheNearOneByDistance) {
    darkStage();
    auto& person = scene->create("Person");
    auto& near = scene->create("Near", &person.transform());
    near.add<MeshRenderer>(std::make_shared<Mesh>(art::box({1, 1, 1})), unlit(Color(1, 0, 0)));
    auto& far = scene->create("Far", &person.transform());
    far.add<MeshRenderer>(std::make_shared<Mesh>(art::box({1, 1, 1})), unlit(Color(0, 0, 1)));
    auto& lod = person.add<LodGroup>();
    // The distances are the far ends of the levels: the near model up to 20, the far one up to
    // 200.
    lod.addLevel(20, {&near});
    lod.addLevel(200, {&far});
    // A bias other than 1 would shift the distances and with them the cases below. From the camera
    // at z = -6 the person stands at 6, then 46, then 306, which is near, far and past both.
    setQualityLevel(2);  // LOD bias 1
    EXPECT_GT(pixelAt(shot(), {0, 0, -0.5f}).r, 0.8f);
    person.transform().setPosition({0, 0, 40});
    const Color c = pixelAt(shot(), {0, 0, 39.5f});
    EXPECT_GT(c.b, 0.8f);
    EXPECT_LT(c.r, 0.1f);
    person.transform().setPosition({0, 0, 300});
    shot();
    EXPECT_EQ(renderer->stats().drawCalls, 0) << "past the last level nothing is drawn";
}

// Bends a bar by moving one bone and checks three points: where the top was, where it went, and
// the bottom that must not follow.
TEST_F(Features, SkinnedMeshFollowsItsBones) {
    darkStage();
    // A bar two metres tall: the lower half follows the root bone, the upper half the tip bone.
    auto mesh = std::make_shared<Mesh>(art::box({0.4f, 2, 0.4f}));
    // The box has corners only, at y = 1 and y = -1, so each vertex belongs wholly to one bone.
    // The skin between them stretches when the bones part.
    for (const Vec3& p : mesh->positions) {
        // Indices and weights run parallel to `positions`, one entry per vertex. Only the first of
        // the four slots is used, at full weight.
        mesh->boneIndices.push_back(glm::u8vec4(p.y > 0 ? 1 : 0, 0, 0, 0));
        mesh->boneWeights.push_back({1, 0, 0, 0});
    }
    auto& body = scene->create("Body");
    auto& root = scene->create("Root", &body.transform());
    auto& tip = scene->create("Tip", &root.transform());
    tip.transform().setLocalPosition({0, 0, 0});
    auto& skin = body.add<SkinnedMeshRenderer>();
    skin.mesh = mesh;
    skin.materials = {unlit(Color(1, 1, 1))};
    skin.bones = {root.ref(), tip.ref()};
    // One matrix per bone, in the order of `bones`. Identity fits here because both bones rest at
    // the body's origin; a bone resting elsewhere would need a matrix that undoes its rest
    // position.
    skin.bindPoses = {Mat4(1), Mat4(1)};
    const Vec3 upper{0, 0.8f, -0.2f}, moved{1.5f, 0.8f, -0.2f};
    EXPECT_GT(pixelAt(shot(), upper).r, 0.8f);
    // The bar now leans. At y = 0.8 it has moved by 0.9 * 1.5 = 1.35 and covers x from 1.15 to
    // 1.55, so `moved` is on it and `upper` is not. At y = -0.8 it has moved by only 0.15 and
    // still covers x = 0.
    tip.transform().setLocalPosition({1.5f, 0, 0});
    const Image img = shot();
    EXPECT_LT(pixelAt(img, upper).r, 0.1f);
    EXPECT_GT(pixelAt(img, moved).r, 0.8f);
    EXPECT_GT(pixelAt(img, {0, -0.8f, -0.2f}).r, 0.8f) << "the lower half stays with the root";
}

TEST_F(Features, ParticlesAreEmittedSimulatedAndDrawn) {
    darkStage();
    auto& o = scene->create("Sparks");
    auto& ps = o.add<ParticleSystem>();
    ps.rate = 0;
    // With the rate at 0, this burst of 30 at time 0 is the only source, which makes the count
    // exact.
    ps.bursts = {{0, 30}};
    ps.loop = false;
    ps.duration = 1;
    ps.lifetimeMin = ps.lifetimeMax = 0.5f;
    // No speed and a point emitter keep all 30 at the origin, where the additive colours pile up
    // under the pixel that is read.
    ps.speedMin = ps.speedMax = 0;
    ps.shape = EmitterShape::Point;
    ps.additive = true;
    ps.size = OverLife<float>(0.6f);
    ps.color = OverLife<Color>(Color(1, 0.8f, 0.3f, 1));
    const Image img = shot(160, 120, 0.1f);
    EXPECT_EQ(ps.particleCount(), 30);
    EXPECT_GT(test::luminance(pixelAt(img, {0, 0, 0})), 0.5f);
    // One more second passes, beyond the half-second lifetime and up to the system's duration.
    // With looping off it must then report that it has stopped.
    for (int i = 0; i < 10; ++i) rt.frame(0.1f);
    EXPECT_EQ(ps.particleCount(), 0) << "each lives half a second";
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Features, TexturesAndMeshesAreSentWhenFirstDrawnAndWhenChanged) {
    darkStage();
    Image red(4, 4, Color(1, 0, 0, 1));
    auto tex = std::make_shared<Texture>(red, TextureFilter::Nearest);
    auto mat = unlit(Color(1, 1, 1));
    mat->texture = tex;
    auto& r = addMesh(art::box({2, 2, 2}), mat, {0, 0, 0});
    // Name 0 means that the texture has not been sent yet: creating it and giving it to a material
    // must not do so.
    EXPECT_EQ(tex->glName, 0u);
    EXPECT_GT(pixelAt(shot(), {0, 0, -1}).r, 0.8f);
    EXPECT_NE(tex->glName, 0u);
    // Replaces the picture inside the same Texture, so the renderer has to notice the new version;
    // the object and its pointer are unchanged.
    tex->update(Image(4, 4, Color(0, 0, 1, 1)));
    EXPECT_GT(pixelAt(shot(), {0, 0, -1}).b, 0.8f);
    EXPECT_EQ(tex->uploadedVersion, tex->version());

    mat->texture = nullptr;
    art::paint(*r.mesh, Color(0, 1, 0));  // bumps the version
    EXPECT_GT(pixelAt(shot(), {0, 0, -1}).g, 0.8f);
}

TEST_F(Features, EveryKindOfPictureDrawsAtEveryQuality) {
    // The lowest levels read mipmapped pictures at one size only; a picture without mipmaps, or
    // drawn after them, must not be caught by that (it would read as black).
    darkStage();
    // A colour for each filter, so a failure shows which kind was read wrongly or mixed up with
    // another.
    const std::pair<TextureFilter, Color> kinds[] = {{TextureFilter::Mipmapped, Color(1, 0, 0, 1)},
                                                     {TextureFilter::Linear, Color(0, 1, 0, 1)},
                                                     {TextureFilter::Nearest, Color(0, 0, 1, 1)}};
    std::vector<Vec3> faces;
    for (int i = 0; i < 3; ++i) {
        auto mat = unlit(Color(1, 1, 1));
        mat->texture = std::make_shared<Texture>(Image(16, 16, kinds[i].second), kinds[i].first);
        const Vec3 at{-2.5f + 2.5f * static_cast<float>(i), 0, 0};
        addMesh(art::box({1.5f, 1.5f, 1.5f}), mat, at);
        // The centre of the face towards the camera, half of 1.5 in front of the box's middle.
        faces.push_back(at - Vec3(0, 0, 0.75f));
    }
    // Tone mapping takes a little off full colours; a picture read wrongly is black.
    for (int level : {0, 2, 5}) {
        // The same three textures, already sent, are drawn again at each level, so a change of
        // level must also work for pictures sent under an earlier one.
        setQualityLevel(level);
        const Image img = shot(320, 120);
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(test::colourDistance(pixelAt(img, faces[static_cast<std::size_t>(i)]), kinds[i].second),
                      0.3f)
                << "picture " << i << " at level " << level;
    }
}

TEST_F(Features, ArtMarkedForTheRendererOnlyLetsGoOfItsCopyOnceSentAndStillDraws) {
    darkStage();
    auto tex = std::make_shared<Texture>(Image(4, 4, Color(1, 0, 0, 1)), TextureFilter::Nearest);
    tex->gpuOnly = true;
    auto mat = unlit(Color(1, 1, 1));
    mat->texture = tex;
    auto& r = addMesh(art::box({2, 2, 2}), mat, {0, 0, 0});
    r.mesh->gpuOnly = true;
    // Has to be noted before the first shot, since the positions these bounds come from are gone
    // afterwards.
    const Bounds before = r.mesh->bounds();
    const std::size_t indices = r.mesh->indices.size();
    // The first frame may still use the copies in memory. The later ones have to draw from what
    // was sent.
    for (int frame = 0; frame < 3; ++frame) EXPECT_GT(pixelAt(shot(), {0, 0, -1}).r, 0.8f) << frame;
    EXPECT_TRUE(r.mesh->positions.empty());
    EXPECT_TRUE(tex->image().pixels.empty());
    // What the rest of the frame reads stays: the size of the picture, the triangles, the bounds.
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(r.mesh->indices.size(), indices);
    EXPECT_EQ(r.mesh->bounds().min, before.min);
    // Equal to the mesh's own bounds only because the object stands unturned and unscaled at the
    // origin.
    EXPECT_EQ(r.worldBounds().max, before.max);
}

TEST_F(Features, QualityLevelsChangeWhatAFrameCosts) {
    addCamera({0, 3, -8}, {0, 0, 0});
    addSun({0.3f, -1, 0.5f});
    addMesh(art::plane({20, 20}), makeMaterial(Color::hex(0x808080)), {0, 0, 0});
    addMesh(art::box({1, 1, 1}), makeMaterial(Color::hex(0x808080)), {0, 0.5f, 0});
    // Default settings throughout, so that only the quality level decides whether bloom runs.
    scene->create("Volume").add<PostProcessVolume>();
    struct Expect {
        int level, shadowMap;
        bool bloom;
    };
    // Shadow map size 0 stands for no shadow pass at all, which is also checked through the draw
    // calls below.
    for (Expect e : {Expect{0, 0, false}, Expect{1, 0, false}, Expect{2, 1024, true}, Expect{3, 1024, true},
                     Expect{4, 2048, true}, Expect{5, 2048, true}}) {
        setQualityLevel(e.level);
        shot(200, 100);
        const RenderStats& s = renderer->stats();
        EXPECT_EQ(s.shadowMapSize, e.shadowMap) << "level " << e.level;
        EXPECT_EQ(s.bloom, e.bloom) << "level " << e.level;
        // The scene may be drawn smaller than the picture asked for: at a scale of 0.75, 200
        // pixels across would become 150.
        EXPECT_EQ(s.renderSize.x, static_cast<int>(std::lround(200 * qualityLevel(e.level).renderScale)));
        // Compares two yes-or-no answers: shadow draws must happen exactly when there is a shadow
        // map.
        EXPECT_EQ(s.shadowDrawCalls > 0, e.shadowMap > 0);
    }
    // Levels out of range are clamped to the nearest end, not refused: -3 becomes 0 and 99 becomes
    // 5.
    setQualityLevel(-3);
    EXPECT_EQ(currentQualityLevel(), 0);
    setQualityLevel(99);
    EXPECT_EQ(currentQualityLevel(), 5);
}

// Each hook writes its name into one list, so the list shows both the order and the number of
// calls for a single capture.
TEST_F(Features, HooksRunBeforeEachCameraAndOverlaysAfter) {
    darkStage();
    addMesh(art::box({1, 1, 1}), unlit(Color(1, 1, 1)), {0, 0, 0});
    std::vector<std::string> calls;
    camera->beforeDraw = [&](Camera&) { calls.push_back("camera"); };
    Camera::beforeAnyDraw().subscribe([&](Camera&) { calls.push_back("any"); }, camera);
    IVec2 seen{0, 0};
    const int id = renderer->addOverlay([&](const OverlayContext& ctx) {
        calls.push_back("overlay");
        seen = ctx.drawableSize;
        // An ASSERT leaves only this lambda, not the test, but that is enough to keep the next
        // line from indexing an empty list.
        ASSERT_EQ(ctx.cameras.size(), 1u);
        EXPECT_EQ(ctx.cameras[0].camera, camera);
    });
    // Runs the scene once first and throws its calls away, so that the list below holds those of
    // the capture alone.
    rt.frame(0.01f);
    calls.clear();
    renderer->capture({120, 80});
    // The hook for any camera comes before the camera's own, although it was added second.
    EXPECT_EQ(calls, (std::vector<std::string>{"any", "camera", "overlay"}));
    EXPECT_EQ(seen, IVec2(120, 80));
    renderer->removeOverlay(id);
    calls.clear();
    renderer->capture({120, 80});
    EXPECT_EQ(calls, (std::vector<std::string>{"any", "camera"}));
}

TEST_F(Features, MaterialsBlendCutAndShowBothFaces) {
    darkStage();
    // Left half opaque, right half clear.
    Image half(2, 1, Color(1, 1, 1, 1));
    half.set(1, 0, Color(1, 1, 1, 0));
    // Nearest and Clamp keep the two texels from mixing at the middle or wrapping round at the
    // edges, so each half is wholly clear or wholly opaque.
    auto tex = std::make_shared<Texture>(half, TextureFilter::Nearest, TextureWrap::Clamp);
    struct Case {
        const char* what;
        BlendMode blend;
        bool doubleSided, fromBehind;
        float left, right;  // expected brightness on each half, -1 for "dark"
    };
    // Opaque ignores the texture's alpha, so its clear half is bright too. Cutout drops that half
    // and alpha blending fades it out; both leave the black background.
    for (Case c : {Case{"opaque", BlendMode::Opaque, false, false, 1, 1},
                   Case{"cutout", BlendMode::Cutout, false, false, 1, -1},
                   Case{"alpha", BlendMode::Alpha, false, false, 1, -1},
                   Case{"back face culled", BlendMode::Opaque, false, true, -1, -1},
                   Case{"double sided", BlendMode::Opaque, true, true, 1, 1}}) {
        SCOPED_TRACE(c.what);
        auto mat = unlit(Color(1, 1, 1, 1));
        mat->texture = tex;
        mat->blend = c.blend;
        mat->doubleSided = c.doubleSided;
        auto& q = addMesh(art::quad({4, 2}), mat, {0, 0, 0});
        if (c.fromBehind) q.gameObject().transform().setEulerAngles({0, 180, 0});
        const Image img = shot();
        // Seen from behind, the picture is mirrored: the opaque half is on the right.
        const float l = test::luminance(pixelAt(img, {c.fromBehind ? 1.0f : -1.0f, 0, 0}));
        // The points are the middles of the two halves. They swap sides with the quad, so `l` and
        // `left` stand for the opaque texel wherever it appears on screen.
        const float r = test::luminance(pixelAt(img, {c.fromBehind ? -1.0f : 1.0f, 0, 0}));
        // -1 is only a mark for "dark" and is never compared with a pixel.
        if (c.left > 0)
            EXPECT_GT(l, 0.7f);
        else
            EXPECT_LT(l, 0.05f);
        if (c.right > 0)
            EXPECT_GT(r, 0.7f);
        else
            EXPECT_LT(r, 0.05f);
        // The next quad takes the same place and would otherwise share the picture with this one.
        scene->destroy(q.gameObject());
    }
}

TEST_F(Features, EachObjectTakesTheStrongestLampsNearIt) {
    darkStage();
    addMesh(art::box({6, 0.2f, 6}), makeMaterial(Color(0.8f, 0.8f, 0.8f)), {0, -1, 0});
    // Not quite overhead: looking exactly straight down would line the view up with the vertical
    // axis and leave lookAt without a clear "up".
    camera->gameObject().transform().setPosition({0, 6, -0.01f});
    camera->gameObject().transform().lookAt({0, 0, 0});
    auto lamp = [&](Vec3 at, Color c, float intensity) {
        auto& o = scene->create("Lamp");
        o.transform().setPosition(at);
        auto& l = o.add<Light>();
        l.type = LightType::Point;
        l.color = c;
        l.intensity = intensity;
        l.range = 4;
        return &l;
    };
    // Both lamps hang 0.9 above the top of the slab, at y = -0.9. Even the blue side is within the
    // red lamp's range of 4, about 3.1 away, so red can be chosen for the whole slab.
    lamp({-1.5f, 0, 0}, Color(1, 0, 0), 3);
    lamp({1.5f, 0, 0}, Color(0, 0, 1), 1);
    // By far the most intense, so choosing on intensity alone would give it the only place at
    // level 0 and leave the slab dark.
    lamp({0, 0, 40}, Color(0, 1, 0), 50);  // out of reach
    setQualityLevel(0);                    // one lamp an object
    Image one = shot();
    EXPECT_GT(pixelAt(one, {-1.5f, -0.9f, 0}).r, 0.2f);
    // Read right under the blue lamp: lamps are chosen for an object as a whole, not point by
    // point, so the slab gets no blue even here.
    EXPECT_LT(pixelAt(one, {1.5f, -0.9f, 0}).b, 0.05f) << "the weaker lamp is left out";
    setQualityLevel(5);
    Image all = shot();
    EXPECT_GT(pixelAt(all, {1.5f, -0.9f, 0}).b, 0.1f);
    EXPECT_LT(pixelAt(all, {0, -0.9f, 2.5f}).g, 0.05f);
}

TEST_F(Features, TheNearestSurfaceShowsWhateverOrderThingsAreDrawnIn) {
    darkStage();
    // A wall at the back, a body in front of it and a pane of glass between them: the body (plain,
    // cut out, or moved by bones) must hide both the wall and the glass behind it, and the glass
    // must tint the wall where the body does not stand.
    auto wallMat = unlit(Color(0, 1, 0, 1));
    // Half-transparent red, which lets half of the green wall through where nothing stands in
    // front.
    auto glassMat = unlit(Color(1, 0, 0, 0.5f));
    glassMat->blend = BlendMode::Alpha;
    addMesh(art::quad({6, 4}), wallMat, {0, 0, 2}, "wall");
    addMesh(art::quad({6, 4}), glassMat, {0, 0, 1}, "glass");
    enum class Kind { Plain, Cutout, Skinned };
    for (Kind kind : {Kind::Plain, Kind::Cutout, Kind::Skinned}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto mat = unlit(Color(0, 0, 1, 1));
        if (kind == Kind::Cutout) {
            mat->blend = BlendMode::Cutout;
            // The picture is fully opaque, so the cutout test has something to read but removes
            // nothing, and the body should look like the plain one.
            mat->texture = std::make_shared<Texture>(Image(1, 1, Color(1, 1, 1, 1)));
        }
        auto mesh = std::make_shared<Mesh>(art::box({1, 1, 0.2f}));
        auto& body = scene->create("Body");
        if (kind == Kind::Skinned) {
            for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
                // Each vertex follows bone 0, the body itself, which has not moved. The skinned
                // body therefore stands exactly where the others do.
                mesh->boneIndices.push_back(glm::u8vec4(0));
                mesh->boneWeights.push_back({1, 0, 0, 0});
            }
            auto& skin = body.add<SkinnedMeshRenderer>();
            skin.mesh = mesh;
            skin.materials = {mat};
            skin.bones = {body.ref()};
            skin.bindPoses = {Mat4(1)};
        } else {
            body.add<MeshRenderer>(mesh, mat);
        }
        const Image img = shot();
        const Color front = pixelAt(img, {0, 0, 0});
        EXPECT_GT(front.b, 0.8f);
        EXPECT_LT(front.r + front.g, 0.1f) << "the glass or the wall shows through the body";
        // Seen from z = -6, the ray to this point passes the body's plane at x = 1.7, clear of its
        // edge at 0.5, then meets the wall at 2.3. It shows glass over wall: about half red, half
        // green.
        const Color aside = pixelAt(img, {2, 0, 1});
        EXPECT_GT(aside.r, 0.3f);
        EXPECT_GT(aside.g, 0.3f);
        scene->destroy(body);
    }
}

TEST_F(Features, MeshesDrawTheirRangesAndColoursWhateverTheirIndexSize) {
    // Two faces of a box in two ranges (red, then green), with a vertex colour that halves the
    // green. The large mesh first carries 70,000 unused vertices, so its indices pass 65,535.
    darkStage();
    auto build = [](std::size_t padding) {
        Mesh quad = art::box({1.6f, 1.6f, 1.6f});
        Mesh m;
        m.positions.assign(padding, Vec3(0));
        m.normals.assign(padding, Vec3(0, 1, 0));
        m.uvs.assign(padding, Vec2(0));
        m.colors.assign(padding, Color(1, 1, 1, 1));
        // The box is added behind the padding, so its indices start at `padding`. With 70,000 they
        // no longer fit in 16 bits, and cutting them short would pick the wrong vertices.
        m.append(quad);
        for (std::size_t i = padding; i < m.colors.size(); ++i) m.colors[i] = Color(1, 0.5f, 1, 1);
        // Rounds down to whole triangles, so that no triangle is split between the ranges. The
        // box's 36 indices give 18 and 18.
        const auto half = static_cast<std::uint32_t>(m.indices.size() / 2 / 3 * 3);
        // Each range is a first index and a count, not a first and a last.
        m.submeshes = {{0, half}, {half, static_cast<std::uint32_t>(m.indices.size()) - half}};
        return m;
    };
    for (std::size_t padding : {std::size_t{0}, std::size_t{70000}}) {
        auto& r = addMesh(build(padding), unlit(Color(1, 0, 0)), {0, 0, 0});
        // Turned to show three faces, from both ranges.
        r.transform().setRotation(euler(35, 40, 0));
        auto green = unlit(Color(0, 1, 0));
        // One material per range, in the same order. They replace the single material that addMesh
        // was given.
        r.materials = {unlit(Color(1, 0, 0)), green};
        for (auto& mat : r.materials) mat->vertexColors = true;
        const Image img = shot();
        // Every face shows one of the two colours, and the vertex colour reached the green.
        int red = 0, greenish = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const Color c = img.at(x, y);
                // The vertex colour (1, 0.5, 1) leaves red as it is and halves green. The upper
                // limit of 0.9 on the next line turns away green that the vertex colour never
                // reached.
                if (c.r > 0.6f && c.g < 0.2f) ++red;
                if (c.g > 0.4f && c.g < 0.9f && c.r < 0.2f) ++greenish;
            }
        EXPECT_GT(red, 0) << padding << " padding vertices";
        EXPECT_GT(greenish, 0) << padding << " padding vertices";
        scene->destroy(r.gameObject());
    }
}

TEST_F(Features, TwoByteTexelsKeepThePaintsColourAndItsGradient) {
    // A ramp across a face, sent as 5-6-5: each half still averages to its painted colour within
    // a step of five bits over the three channels (the dither must not shift it, nor the
    // channels trade places), and the ramp still rises from left to right.
    darkStage();
    Image ramp(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Red rises from 0.2 to 0.8, green is half of it and blue stays at 0.3. The channels
            // differ enough for a swap to show in the means.
            const float v = 0.2f + 0.6f * static_cast<float>(x) / 63.0f;
            ramp.set(x, y, Color(v, v * 0.5f, 0.3f, 1));
        }
    auto draw = [&](TextureFormat format) {
        auto mat = unlit(Color(1, 1, 1));
        mat->texture = std::make_shared<Texture>(ramp, TextureFilter::Mipmapped);
        // Set before the first drawing, since that is when the picture is sent.
        mat->texture->format = format;
        auto& r = addMesh(art::box({3, 3, 3}), mat, {0, 0, 0});
        const Image img = shot();
        scene->destroy(r.gameObject());
        return img;
    };
    const Image full = draw(TextureFormat::Rgba8), packed = draw(TextureFormat::Rgb565);
    // Averages the middle row from x0 up to but not including x1. Single pixels may differ by the
    // dither; their mean should not.
    auto rowMean = [](const Image& img, int x0, int x1) {
        Color sum(0, 0, 0, 0);
        for (int x = x0; x < x1; ++x) {
            const Color c = img.at(x, img.height / 2);
            sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 1);
        }
        const float n = static_cast<float>(x1 - x0);
        return Color(sum.r / n, sum.g / n, sum.b / n, 1);
    };
    const int mid = full.width / 2;
    for (auto [x0, x1] : {std::pair{mid - 30, mid}, std::pair{mid, mid + 30}})
        EXPECT_LT(test::colourDistance(rowMean(full, x0, x1), rowMean(packed, x0, x1)), 0.05f) << x0;
    // Checked on the packed picture alone, because two means that agree do not by themselves prove
    // that the ramp is there.
    EXPECT_GT(rowMean(packed, mid, mid + 30).r, rowMean(packed, mid - 30, mid).r + 0.05f);
}
