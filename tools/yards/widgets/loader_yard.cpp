#include "content/screens/launcher/launcher_widgets.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/theme.hpp"
#include "game/core/world/world_effects.hpp"
#include "game/interface/online/bundle_manager.hpp"
#include "yards/walkers/walker_yard_kit.hpp"
#include "yards/widgets/widget_yards.hpp"

namespace yards {

using namespace engine;

void buildLoaderYard(Scene& s) {
    walkerCourtyard(s);
    GameObject& eye = walkerEye(s, {0, 2.2f, -6});
    // The frame is the thing to see here: no haze over the walls behind it.
    s.create("Clear Air").add<NoFog>().cameraWithoutFog = eye.get<Camera>();
    GameObject& canvas = walkerCanvas(s);

    // The frame the wallpaper lands in, with a thin rim so it reads as a picture on the wall.
    GameObject& frame = ui::theme::card(canvas, "Wallpaper Frame", {560, 315});
    ui::rectOf(frame).place({0.5f, 0.5f}, {560, 315}, {0, 30});
    GameObject& picture = ui::makeElement(frame, "Wallpaper");
    ui::rectOf(picture).stretch(8, 8, 8, 8);
    picture.add<CoverPicture>();
    picture.add<CoverFit>();

    GameObject& panel = ui::theme::card(canvas, "Download Panel", {520, 120});
    ui::rectOf(panel).place({0.5f, 0}, {520, 120}, {0, 40});
    auto& text = ui::theme::label(panel, "Download Text", "", 24);
    ui::rectOf(text.gameObject()).place({0, 1}, {480, 40}, {20, -14});
    auto& bar = ui::theme::slider(panel, "Download Bar", 0, 1, 0, {480, 36});
    ui::rectOf(bar.gameObject()).place({0, 0}, {480, 36}, {20, 18});
    bar.interactable = false;

    // Its own object: the loader keeps it across scene loads.
    auto& loader = s.create("Content Loader").add<BundleManager>();
    loader.loadingText = &text;
    loader._slider = &bar;
    loader._Poswall = &picture;
    loader.DownloaderUI = &panel;
}

}  // namespace yards
