/*
 * Installs input, interface, physics, animation and audio on a runtime in a fixed order, and hands
 * back the scripted input so the caller can queue taps on it.
 */
#include "content/Systems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/ui/UISystem.h"

eng::ScriptedInput* InstallHeadlessSystems(eng::Runtime& runtime) {
  eng::ScriptedInput* input = eng::InputSystem::InstallScripted(runtime);
  eng::UISystem::Install(runtime);
  eng::PhysicsWorld2D::Install(runtime);
  eng::AnimatorSystem::Install(runtime);
  eng::AudioSystem::Install(runtime, eng::AudioSystem::Backend::Recording);
  return input;
}
