#pragma once

namespace eng {
class Runtime;
}

// The play scene: camera, background, level assembly, play controller,
// sound manager and the heads-up display with its dialogs.
void RegisterGamePlayScene(eng::Runtime& runtime);

// The level area every level is built in: 14 x 8 cells of 0.72 world units
// centred on the world origin, always entirely on screen.
inline constexpr float kLevelWidth = 10.08f;
inline constexpr float kLevelHeight = 5.76f;
// A band above the level area for the heads-up display.
inline constexpr float kHudBand = 0.9f;
