#include "content/templates/goods/goods_pictures.hpp"

#include <algorithm>
#include <cmath>

#include "content/templates/goods/goods_catalogue.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/runtime.hpp"

namespace content {

using namespace engine;

namespace {

/// Lets the studio's cameras draw for a few frames, then switches them off: a picture once
/// drawn stays in its texture.
class StudioShutter : public Component {
public:
    std::vector<Ref<GameObject>> cameras;
    int frames = 3;

private:
    void onAfterFrame() override {
        // Only frames that are drawn count: the scripted player draws only for its pictures.
        if (!runtime().drawing() || --frames > 0) return;
        for (auto& c : cameras)
            if (auto* o = c.get()) o->setActive(false);
        setEnabled(false);
    }
};

MaterialPtr studioMaterial() {
    static const MaterialPtr m = [] {
        const art::GoodsModel any = art::goodsModel(art::GoodsKind::SodaCan);
        return makeMaterial(std::make_shared<Texture>(*any.paint), Color(1, 1, 1, 1), "studio goods");
    }();
    return m;
}

}  // namespace

PictureStudio::PictureStudio(Scene& scene) : scene_(&scene) {
    // Each studio of a scene has a row of its own, so that no camera sees another's sets.
    int rows = 0;
    for (GameObject* o : scene.roots()) rows += o->name == "Picture Studio";
    root_ = &scene.create("Picture Studio");
    root_->transform().setPosition(kStudioOrigin + Vec3(0, 0, 60.0f * static_cast<float>(rows)));
    root_->add<StudioShutter>();
    // The sets are lit by the scene's sun, which lights everywhere alike.
}

TexturePtr PictureStudio::picture(const std::string& name, const std::function<void(GameObject&)>& dress,
                                  Vec3 target, float yaw, float pitch, float distance, int size, float fov) {
    GameObject& set = scene_->create(name, &root_->transform());
    // Sets stand in a row, far enough apart that no camera sees the next one.
    set.transform().setLocalPosition({static_cast<float>(sets_++) * 40.0f, 0, 0});
    dress(set);
    auto target3 = std::make_shared<RenderTexture>(size, size);
    GameObject& eye = scene_->create(name + " Camera", &set.transform());
    const Quat look = euler(pitch, yaw, 0);
    eye.transform().setLocalPosition(target - forwardOf(look) * distance);
    eye.transform().setLocalRotation(look);
    auto& cam = eye.add<Camera>();
    cam.fieldOfView = fov;
    cam.nearClip = 0.05f;
    cam.farClip = distance * 4;
    cam.clear = ClearMode::Color;
    cam.backgroundColor = Color::hex(0x2a2f38);
    cam.target = target3;
    cam.depth = -10;
    cam.postProcessing = false;
    root_->get<StudioShutter>()->cameras.push_back(eye.ref());
    // The texture lives with the render target; keep the target alive with the studio object.
    static std::vector<RenderTexturePtr> keep;
    keep.push_back(target3);
    return target3->texture();
}

TexturePtr PictureStudio::goods(const std::string& key, int size) {
    const auto kind = art::goodsKindForKey(key);
    const bool boxed = key.size() > 4 && key.ends_with(" Box");
    const std::string loose = boxed ? key.substr(0, key.size() - 4) : key;
    const auto item = art::goodsKindForKey(loose);
    const art::GoodsModel one = art::goodsModel(item ? *item : (kind ? *kind : art::GoodsKind::BoxClosed));
    const art::GoodsModel box = art::goodsModel(art::GoodsKind::BoxClosed);
    Vec3 extent = one.size;
    if (boxed) extent = {box.size.x + one.size.x, std::max(box.size.y, one.size.y), box.size.z + one.size.z};
    const float reach = std::max({extent.x, extent.y, extent.z});
    const float distance = reach * 0.5f / std::tan(16.0f * kDeg2Rad) * 1.55f + 0.05f;
    return picture(
        key + " Picture",
        [&](GameObject& set) {
            auto mat = studioMaterial();
            if (boxed) {
                GameObject& b = scene_->create("Box", &set.transform());
                b.add<MeshRenderer>(box.mesh, mat);
                b.transform().setLocalPosition({-one.size.x * 0.4f, 0, one.size.z * 0.3f});
                GameObject& i = scene_->create("Item", &set.transform());
                i.add<MeshRenderer>(one.mesh, mat);
                i.transform().setLocalPosition({box.size.x * 0.45f, 0, -box.size.z * 0.45f});
                i.transform().setLocalRotation(euler(0, -25, 0));
            } else {
                GameObject& i = scene_->create("Item", &set.transform());
                i.add<MeshRenderer>(one.mesh, mat);
            }
        },
        {0, extent.y * 0.5f, 0}, boxed ? 155 : one.iconYaw, boxed ? 22 : one.iconPitch, distance, size);
}

void renderGoodsPictures(Scene& scene) {
    PictureStudio studio(scene);
    for (const GoodsKindEntry& e : goodsKinds()) {
        if (auto p = looseGoods(e.key)) p->Icon = studio.goods(e.key);
        if (auto p = boxedGoods(e.key)) p->Icon = studio.goods(std::string(e.key) + " Box");
    }
}

}  // namespace content
