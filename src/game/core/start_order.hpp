#pragma once
/// The city scene's start-up relies on this order: every hub is created first (creation always
/// precedes starts), then the save manager starts and loads the participants, then the main
/// clock, then everything else, and the scene hub last.
namespace startorder {
inline constexpr int kSaveManager = -100;
inline constexpr int kMainClock = -90;
inline constexpr int kSceneHub = 100;
}  // namespace startorder
