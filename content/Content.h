#pragma once

namespace eng {
class Runtime;
}

// Registers every scene, object template and resource of the game.
void RegisterContent(eng::Runtime& runtime);
