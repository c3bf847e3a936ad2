/*
 * Sets up a second, downward-looking camera that draws only the minimap layer into a texture, and
 * shows that texture in the HUD's frame. The plan lies under the world, and the icons are children
 * of the objects they mark, so they move along without code here. Each mesh must be put on the
 * minimap layer after its renderer is added. The plan's texture is used twice: on the ground for
 * the near view, and as a flat picture for the hidden whole-town view, where `WholeTownMarker`
 * places the dot.
 */
#include "content/screens/hud/minimap_view.hpp"

#include <memory>

#include "content/screens/hud/minimap_layer.hpp"
#include "engine/render/art/shapes.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/theme.hpp"
#include "game/interface/minimap/minimap_camera_follow.hpp"
#include "game/interface/minimap/minimap_clamp.hpp"

namespace content {

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

/// Height of the eye above what it follows, and of the plan below the ground.
constexpr float kEyeHeight = 90;
// Below the ground, so that icons on objects standing at ground level always lie between the eye
// and the plan.
constexpr float kPlanDepth = -3;
/// Icons ride just above their objects, so the clamp's sphere is a circle round the player.
constexpr float kIconHeight = 0.6f;
/// Pixels of the picture the camera draws.
constexpr int kPicture = 320;

// Colours must look the same at any hour and distance, so lighting and fog are off. Blending
// depends on the tint's alpha alone: a texture with see-through parts and an opaque tint is not
// blended.
engine::MaterialPtr flat(Color c, engine::TexturePtr texture = nullptr) {
    auto m = texture ? engine::makeMaterial(std::move(texture), c) : engine::makeMaterial(c);
    m->unlit = true;
    m->fog = false;
    m->vertexColors = false;
    if (c.a < 1) m->blend = engine::BlendMode::Alpha;
    return m;
}

// Call it after the renderer is added, or the shadow switches are skipped. It touches this object
// only, so an icon and its rim each need their own call.
void onMinimapLayer(GameObject& o) {
    o.layer = kMinimapLayer;
    if (auto* r = o.get<engine::Drawable>()) {
        r->castShadows = false;
        r->receiveShadows = false;
    }
}

/// The player's arrow: a broad chevron pointing along +z, flat on the map.
engine::Mesh arrow(float length) {
    engine::Mesh m;
    const float w = length * 0.42f;
    // Tip, right tail, notch, left tail; the two triangles share the edge from tip to notch. For
    // length 4.8 the tip is at z 2.64, the tails at -2.16 and the notch at -0.86.
    m.positions = {
        {0, 0, length * 0.55f}, {w, 0, -length * 0.45f}, {0, 0, -length * 0.18f}, {-w, 0, -length * 0.45f}};
    m.normals.assign(4, engine::kUp);
    // Clockwise seen from above.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace

// `view` holds pointers to objects the scene owns. Without a minimap frame in the HUD the world
// side is still built, but `wholeTown` stays null.
MinimapView buildMinimap(engine::Scene& scene, GameObject& player, Hud& hud, const MinimapArt& art) {
    engine::setLayerName(kMinimapLayer, "Minimap");
    MinimapView view;

    GameObject& follower = scene.create("Minimap Camera");
    // Start at the player, so the view does not have to travel there from the origin.
    follower.transform().setPosition(player.transform().position());
    follower.add<MinimapCameraFollow>().Target = &player;
    view.follower = &follower;

    // The follower carries the position and this child adds the height and the downward tilt, so
    // neither disturbs the other.
    GameObject& eye = scene.create("Minimap Eye", &follower.transform());
    eye.transform().setLocalPosition({0, kEyeHeight, 0});
    // Straight down, north at the top of the picture.
    eye.transform().setLocalRotation(engine::euler(90, 0, 0));
    auto& cam = eye.add<engine::Camera>();
    cam.orthographic = true;
    // The size is half the visible height, 32 for a span of 64 metres. The target is square, so
    // the width matches, and 320 pixels give 5 per metre.
    cam.orthographicSize = kMinimapSpan * 0.5f;
    cam.nearClip = 1;
    cam.farClip = kEyeHeight + 200;
    cam.depth = -10;
    cam.clear = engine::ClearMode::Color;
    cam.backgroundColor = Color::hex(0x2a3a2c);
    cam.cullingMask = kMinimapMask;
    cam.postProcessing = false;
    cam.target = std::make_shared<engine::RenderTexture>(kPicture, kPicture);

    // The plan, under everything, seen by nothing but the minimap.
    GameObject& plan = scene.create("Minimap Plan");
    plan.isStatic = true;
    // The plane is centred on its position, so half the size is added to the lower-left corner:
    // (0, 0) with size 100 gives x 50, z 50. The y of these 2D values is world z.
    plan.transform().setPosition(
        {art.worldMin.x + art.worldSize.x * 0.5f, kPlanDepth, art.worldMin.y + art.worldSize.y * 0.5f});
    auto texture = std::make_shared<engine::Texture>(art.plan, engine::TextureFilter::Linear,
                                                     engine::TextureWrap::Clamp);
    // The plan is painted once and only drawn by the minimap's camera.
    texture->gpuOnly = true;
    plan.add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::art::plane(art.worldSize)),
                                   flat(Color(1, 1, 1, 1), texture));
    onMinimapLayer(plan);

    GameObject& icon = scene.create("Player Icon", &player.transform());
    // At 0.8 the arrow, and its rim at 0.7, lie above the other icons at 0.6, so the player stays
    // visible where they overlap. As a child of the player it also turns with them.
    icon.transform().setLocalPosition({0, kIconHeight + 0.2f, 0});
    // A dark outline under the arrow keeps it readable over any colour of the plan.
    GameObject& rim = scene.create("Player Icon Rim", &icon.transform());
    // Moving the larger chevron back 0.25 widens its border in the notch from about 0.25 to 0.5,
    // while the tip still shows about 0.52.
    rim.transform().setLocalPosition({0, -0.1f, -0.25f});
    rim.add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(arrow(6.2f)), flat(Color::hex(0x1b1408)));
    onMinimapLayer(rim);
    icon.add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(arrow(4.8f)), flat(Color::hex(0xf5a623)));
    onMinimapLayer(icon);
    auto& clamp = icon.add<MinimapClamp>();
    clamp.MinimapCam = &follower;
    clamp.MinimapSize = kMinimapSpan * 0.45f;
    view.playerIcon = &icon;

    if (GameObject* frame = hud.minimap) {
        GameObject& picture = ui::makeElement(*frame, "Minimap Picture");
        ui::rectOf(picture).stretch(8, 8, 8, 8);
        auto& img = picture.add<ui::ImageView>();
        img.sprite = ui::Sprite::whole(cam.target->texture());
        img.cornerRadius = ui::theme::current().cardRadius - 6;
        img.raycastTarget = false;

        // The whole town at once, over the near view, once it is revealed.
        GameObject& whole = ui::makeElement(*frame, "Whole Town Map");
        ui::rectOf(whole).stretch(8, 8, 8, 8);
        auto& townImage = whole.add<ui::ImageView>();
        townImage.sprite = ui::Sprite::whole(texture);
        townImage.cornerRadius = img.cornerRadius;
        townImage.raycastTarget = false;
        GameObject& dot = ui::makeElement(whole, "Whole Town Player");
        ui::rectOf(dot).place({0.5f, 0.5f}, {14, 14});
        auto& dotImage = dot.add<ui::ImageView>();
        dotImage.color = Color::hex(0xf5a623);
        dotImage.cornerRadius = 7;
        dotImage.outlineWidth = 2;
        dotImage.outlineColor = Color::hex(0x1b1408);
        dotImage.raycastTarget = false;
        auto& marker = whole.add<WholeTownMarker>();
        marker.player = player.ref();
        marker.dot = dot.ref();
        marker.worldMin = art.worldMin;
        marker.worldSize = art.worldSize;
        whole.setActive(false);
        view.wholeTown = &whole;

        // Added after both pictures so that the letter stays on top of whichever is showing.
        auto& north = ui::theme::label(*frame, "Minimap North", "N", 20, engine::ui::HAlign::Center);
        ui::rectOf(north.gameObject()).place({0.5f, 1}, {28, 28}, {0, -10});
        north.color = Color::hex(0xf5a623);
        north.shadowColor = Color(0, 0, 0, 0.7f);
    }
    return view;
}

// Runs after the frame's updates, so the dot uses the place the player has just moved to.
void WholeTownMarker::onAfterFrame() {
    const GameObject* p = player.get();
    GameObject* d = dot.get();
    // A size of zero or less would break the divisions below.
    if (!p || !d || worldSize.x <= 0 || worldSize.y <= 0) return;
    const Vec3 at = p->transform().position();
    const engine::Vec2 size = ui::rectOf(gameObject()).size();
    // North (+z) is the top of the plan, as on the near view.
    const engine::Vec2 share{(at.x - worldMin.x) / worldSize.x - 0.5f,
                             (at.z - worldMin.y) / worldSize.y - 0.5f};
    // The dot is anchored at the middle, hence the shares from -0.5 to 0.5. With corner (0, 0),
    // size 100 and a 196-unit picture, a player at x 75, z 25 gives (0.25, -0.25) and so (49,
    // -49). Outside the plan the dot stops at its border.
    ui::rectOf(*d).setAnchoredPosition(glm::clamp(share, engine::Vec2(-0.5f), engine::Vec2(0.5f)) * size);
}

// The icon is a child of `owner` and so follows it. `view.follower` must already be set, so
// `buildMinimap` comes first.
GameObject& addMinimapIcon(GameObject& owner, const MinimapView& view, Color color, float metres) {
    engine::Scene& scene = owner.scene();
    GameObject& icon = scene.create(owner.name + " Icon", &owner.transform());
    icon.transform().setLocalPosition({0, kIconHeight, 0});
    icon.add<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::art::cylinder(metres * 0.5f, 0.05f, 20)), flat(color));
    onMinimapLayer(icon);
    GameObject& rim = scene.create(owner.name + " Icon Rim", &icon.transform());
    rim.transform().setLocalPosition({0, -0.08f, 0});
    rim.add<engine::MeshRenderer>(
        std::make_shared<engine::Mesh>(engine::art::cylinder(metres * 0.62f, 0.05f, 20)),
        flat(Color(1, 1, 1, 1)));
    onMinimapLayer(rim);
    auto& clamp = icon.add<MinimapClamp>();
    clamp.MinimapCam = view.follower;
    // 28.8 metres out of the 32 to the edge. A default 4.5-metre icon has a rim radius of 2.79, so
    // it still fits whole; beyond about 5.1 metres the rim would be cut off.
    clamp.MinimapSize = kMinimapSpan * 0.45f;
    return icon;
}

}  // namespace content
