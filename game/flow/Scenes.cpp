/*
 * Forwards scene requests to the current runtime; only IsScene checks first that one exists,
 * answering false otherwise.
 */
#include "game/flow/Scenes.h"

#include "engine/core/Runtime.h"

void Scenes::Load(const std::string& name) { eng::Runtime::Current().LoadScene(name); }

void Scenes::Reload() { eng::Runtime::Current().ReloadScene(); }

bool Scenes::IsScene(const std::string& scene) {
  return eng::Runtime::HasCurrent() && eng::Runtime::Current().ActiveSceneName() == scene;
}
