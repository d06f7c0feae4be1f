#pragma once

namespace eng {
class Runtime;
}

// Registers every scene, object template and resource of the game.
void RegisterContent(eng::Runtime& runtime);

// The scenes alone, on a further runtime of a process whose templates and
// resources RegisterContent registered already: resources loaded since stay
// loaded, as for the application's own scene loads (a tool that plays many
// levels, each on a runtime of its own).
void RegisterScenes(eng::Runtime& runtime);

// The application went to the background (or lost focus): a level being
// played pauses, so the player comes back to the pause dialog, not to a
// character already running into the next spike.
void OnApplicationPause(bool paused);
