#pragma once
// The pieces the phone's screens are built from: its palette, text, tiles and the frame of an
// app screen. Inside the phone's screens only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

class VantorOs;
class PhoneCall;
class Browser;
class RadioStation;
class VehiclesManager;

namespace content::screens::phone {

/// The handset's size in interface units, and the app area inside its screen.
inline constexpr engine::Vec2 kPhoneSize{328, 572};
inline constexpr float kStatusBar = 30, kNavBar = 54, kScreenInset = 10;

/// App colours, one per app, as a paint program gives them.
namespace colour {
inline constexpr std::uint32_t kCall = 0x2fb65a, kLevel = 0xf5a623, kStore = 0x3b82f6, kVehicle = 0xe5484d,
                               kRadio = 0x8b5cf6, kBrowser = 0x14b8a6, kPurse = 0xe0457b, kPage = 0xf7f5f0,
                               kInk = 0x1d2230, kInkMuted = 0x5b6474;
}

/// A plain element under a parent.
engine::GameObject& element(engine::GameObject& parent, std::string name);
/// A filled rounded rectangle on the object (its picture).
engine::ui::ImageView& paint(engine::GameObject& o, engine::Color c, float radius = 0);
/// A label on its own element, filling the parent until placed.
engine::ui::Label& text(engine::GameObject& parent, std::string name, std::string words, float size,
                        engine::Color colour, engine::ui::HAlign align = engine::ui::HAlign::Left,
                        bool bold = false);
/// An icon glyph on its own element, centred, of this size.
engine::ui::Label& glyph(engine::GameObject& parent, std::string name, std::string_view icon, float size,
                         engine::Color colour);
/// A flat button: a rounded tile of a colour with white words (and an icon before them).
engine::ui::Button& flatButton(engine::GameObject& parent, std::string name, std::string words,
                               engine::Color colour, engine::Vec2 size, std::string_view icon = {},
                               float fontSize = 18);

/// An app's screen over the home screen: a coloured header with its title, and the body below
/// it, which the function returns. The screen itself (hidden) is the body's parent's parent.
engine::GameObject& appScreen(engine::GameObject& area, std::string name, std::string title,
                              std::uint32_t accent, std::string_view icon);
/// The screen object of an app body made by appScreen.
engine::GameObject& screenOf(engine::GameObject& body);

// The apps, each built inside the app area; each returns its screen (hidden).
engine::GameObject& buildDialer(engine::GameObject& area, PhoneCall& dialer);
engine::GameObject& buildRadio(engine::GameObject& area, RadioStation& radio);
engine::GameObject& buildLevel(engine::GameObject& area, VantorOs& os);
engine::GameObject& buildStore(engine::GameObject& area, VantorOs& os);
engine::GameObject& buildVehicles(engine::GameObject& area, VehiclesManager* vehicles,
                                  std::array<engine::GameObject*, 4>& buttons);
engine::GameObject& buildPurse(engine::GameObject& area, VantorOs& os);
engine::GameObject& buildBrowser(engine::GameObject& area, Browser& browser);

}  // namespace content::screens::phone
