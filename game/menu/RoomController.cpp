/*
 * Open activates the room before raising the animator's flag, while Close only lowers the flag.
 * The room is deactivated later, by the callback Start sets on the GUI event, which leaves time
 * for the slide back.
 */
#include "game/menu/RoomController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/ui/GUIAnimationEvent.h"

void RoomController::Start() {
  if (GUIAnimationEvent* e = guiEvent.Get()) {
    eng::Ref<eng::GameObject> room(gameObject());
    e->onCloseEvt = [room] {
      if (eng::GameObject* g = room.Get()) g->SetActive(false);
    };
  }
}

void RoomController::Open() {
  gameObject()->SetActive(true);
  if (eng::Animator* a = animator.Get()) a->SetBool(SLIDE_OUT, true);
}

void RoomController::Close() {
  if (eng::Animator* a = animator.Get()) a->SetBool(SLIDE_OUT, false);
}
