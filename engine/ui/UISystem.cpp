/*
 * Hooks the UI into the runtime: the current event system processes input at the start of each
 * frame, and unused text rasters are dropped when a scene unloads.
 */
#include "engine/ui/UISystem.h"

#include <memory>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {

UISystem* UISystem::Install(Runtime& runtime) {
  if (UISystem* existing = runtime.GetSystem<UISystem>()) return existing;
  return runtime.AddSystem(std::make_unique<UISystem>());
}

void UISystem::SceneUnloaded() { Text::DropUnusedRasters(); }

void UISystem::BeginFrame(float /*dt*/) {
  if (EventSystem* es = EventSystem::Current()) es->Process();
}

}  // namespace eng
