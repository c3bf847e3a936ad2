#pragma once
/// What the game ships for its online services, and the addresses the build gave it.
///
/// The settings document and the downloadable content (the menu's background picture, its
/// post-processing preset and its world document) are embedded in the binary. With no
/// operator address set at build time, these are what the launcher reads; with one set, they
/// are the fallback when the address fails.
#include <span>
#include <string>
#include <string_view>

#include "facilities/rest/shipped.hpp"

namespace engine {
class Runtime;
}

namespace content {

/// Every file that ships: "settings/.json" and "content/…".
std::span<const facilities::ShippedFile> shippedFiles();
/// The game's version, as the build sets it.
std::string_view gameVersion();
/// The settings address, without the "/.json" that is added to it: the operator's, or the
/// shipped document's ("shipped:settings").
std::string settingsAddress();
/// The content folder: the operator's, or empty for the shipped copy.
std::string contentAddress();

/// The build index the advertising facility's consent scene is registered under.
inline constexpr int kConsentSceneIndex = 2;

/// Hands the shipped files to the online facilities, and installs the REST client, the
/// content loader and the advertising facility (with its consent scene) in the runtime.
void installOnline(engine::Runtime& runtime);

}  // namespace content
