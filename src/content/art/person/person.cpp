#include "content/art/person/person.hpp"

#include <cmath>
#include <memory>

#include "content/art/person/person_body.hpp"
#include "content/art/person/person_mesh.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"

namespace content {

namespace {

/// Remembers the look on the root, so it can be asked for and re-dressed.
class PersonTag : public engine::Component {
public:
    PersonLook look;
};

}  // namespace

namespace {

/// The cloth pattern people share: a woven check for wraps, on white. Vertices without a
/// pattern sample the plain square at its corner, which stays white down to small mip levels.
engine::Image clothPattern() {
    constexpr int n = 64;
    engine::Image img(n, n, engine::Color(1, 1, 1, 1));
    auto band = [](int v, int from, int to) { return v >= from && v < to; };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float k = 1;
            // Broad bands of the dark colour, a fine line between them, crossing both ways.
            for (int v : {x, y}) {
                if (band(v, 34, 56)) k *= 0.42f;
                if (band(v, 28, 30) || band(v, 60, 62)) k *= 0.7f;
            }
            // A twill's grain in the dark squares.
            if (k < 0.3f && ((x + y) & 1)) k *= 0.9f;
            const float c = std::pow(k, 1 / 2.2f);  // stored as sRGB
            img.set(x, y, engine::Color(c, c, c, 1));
        }
    return img;
}

}  // namespace

engine::MaterialPtr personMaterial() {
    static const engine::MaterialPtr m = [] {
        auto mat = engine::makeMaterial(std::make_shared<engine::Texture>(clothPattern()),
                                        engine::Color(1, 1, 1, 1), "person");
        mat->vertexColors = true;
        mat->specular = 0.04f;
        mat->shininess = 12;
        return mat;
    }();
    return m;
}

const PersonLook* personLook(const engine::GameObject& root) {
    const auto* tag = root.get<PersonTag>();
    return tag ? &tag->look : nullptr;
}

void dressPerson(engine::GameObject& root, const PersonLook& look) {
    engine::Scene& scene = root.scene();
    const PersonBody body = PersonBody::measure(look);
    const engine::Skeleton skeleton = body.skeleton();

    auto* tag = root.get<PersonTag>();
    if (!tag) tag = &root.add<PersonTag>();
    tag->look = look;

    // Bones: made once, re-measured for each new body (from rest, so the animator's rest pose is
    // the new body's).
    auto* animator = root.get<engine::Animator>();
    if (animator) animator->writeRestPose();
    engine::Transform* armature = root.transform().find("Armature");
    if (!armature) {
        engine::GameObject& a = scene.create("Armature", &root.transform());
        skeleton.build(scene, a.transform());
        armature = &a.transform();
    }
    std::vector<engine::Ref<engine::GameObject>> bones;
    for (const auto& b : skeleton.bones) {
        engine::Transform* t = armature->findDeep(b.name);
        if (t) {
            t->setLocalPosition(b.localPosition);
            t->setLocalRotation(b.localRotation);
        }
        bones.emplace_back(t ? &t->gameObject() : nullptr);
    }
    const std::vector<engine::Mat4> bindPoses = skeleton.inverseBindPoses();

    auto model = [&](const char* name, Detail detail) {
        engine::Transform* t = root.transform().find(name);
        engine::GameObject& o = t ? t->gameObject() : scene.create(name, &root.transform());
        auto* r = o.get<engine::SkinnedMeshRenderer>();
        if (!r) r = &o.add<engine::SkinnedMeshRenderer>();
        r->mesh = std::make_shared<engine::Mesh>(buildPersonMesh(look, detail));
        // Skinning runs on the GPU and every look has a mesh of its own: once sent, the copy
        // here is let go, or a full street keeps two of every passer-by.
        r->mesh->gpuOnly = true;
        r->materials = {personMaterial()};
        r->bones = bones;
        r->bindPoses = bindPoses;
        // The far crowd casts no shadow: triangles in the shadow pass are the scarce thing.
        r->castShadows = detail == Detail::Near;
        return &o;
    };
    engine::GameObject* nearModel = model("Body", Detail::Near);
    engine::GameObject* farModel = model("Body Far", Detail::Far);

    auto* lod = root.get<engine::LodGroup>();
    if (!lod) {
        lod = &root.add<engine::LodGroup>();
        lod->addLevel(kPersonNearDistance, {nearModel});
        lod->addLevel(kPersonFarDistance, {farModel});
    }
    if (animator) animator->rebind();
}

}  // namespace content
