/*
 * Create puts a bullet at the muzzle and activates it, and from then on the frame step pushes it
 * along its own right direction. Hitting something solid or a ground trigger only deactivates it,
 * and that inactive state is how the pool knows it can be handed out again.
 */
#include "game/objects/BulletController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/flow/GameManager.h"
#include "game/objects/Trap.h"
#include "game/player/PlayerController.h"

void BulletController::Create(eng::Transform* muzzle) {
  if (!muzzle) return;
  eng::Transform* t = transform();
  t->SetPosition(muzzle->Position());
  eng::Vector3 e = muzzle->EulerAngles();
  // A muzzle turned half way about y has that turn folded into z: y = 180 and z = 30 become y = 0
  // and z = 150.
  if (std::fabs(e.y - 180.0f) < 2.0f)
    t->SetEulerAngles({e.x, 0, e.y - e.z});
  else
    t->SetEulerAngles(e);
  gameObject()->SetActive(true);
}

void BulletController::Shoot() {
  eng::Rigidbody2D* rb = controller.Get();
  if (!rb) return;
  eng::Vector3 right = transform()->Right();
  rb->AddForce(eng::Vector2{right.x, right.y} * speed);
}

void BulletController::OnCollisionEnter2D(eng::Collision2D&) { gameObject()->SetActive(false); }

void BulletController::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::GameObject* obj = other.gameObject();
  if (obj->layer == eng::LayerMask::NameToLayer("Ground")) {
    gameObject()->SetActive(false);
    return;
  }
  PlayerController* player = GameManager::GetPlayer();
  if (player && player->gameObject() == obj)
    obj->SendMessage("Dead", static_cast<int>(Trap::Effect::DEAD), eng::SendMessageOptions::RequireReceiver);
}
