/*
 * Creates the controller and its object on demand, unless an instance is already there.
 */
#include "game/ads/AdmobController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

void AdmobController::CreateInstance() {
  if (instance) return;
  eng::GameObject* obj = eng::Runtime::Current().CreateObject("Admob");
  instance = obj->AddComponent<AdmobController>();
}
