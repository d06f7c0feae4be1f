#pragma once

namespace eng {
class Runtime;
class ScriptedInput;
}  // namespace eng

// Installs the runtime systems for a headless run (tests, tools, the play
// command): scripted input, physics, animation and recording audio, no
// drawing. Returns the scripted input.
eng::ScriptedInput* InstallHeadlessSystems(eng::Runtime& runtime);
