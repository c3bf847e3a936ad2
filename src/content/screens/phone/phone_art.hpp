#pragma once
/// The pictures the phone shows, painted in code: its wallpaper, the two radio stations' logos,
/// and the thumbnails and pictures of the browser's pages.
#include <cstdint>

#include "engine/ui/graphic.hpp"

namespace content::phone_art {

/// The home screen: a dusk sky over the river with the town's roofs against it.
engine::ui::SpritePtr wallpaper();
/// VantX: a neon badge; DeshFM: a boat on the river in a green roundel.
engine::ui::SpritePtr vantxLogo();
engine::ui::SpritePtr deshLogo();

/// What a browser thumbnail shows.
enum class Thumb { CatOnRickshaw, KittenAndTea, RoofCats, SleepyCat, Fuchka, Biryani, Mishti, Jhalmuri };
engine::ui::SpritePtr thumbnail(Thumb what);
/// The encyclopedia's picture of the town: the ghat, a boat and the minaret.
engine::ui::SpritePtr townPicture();

}  // namespace content::phone_art
