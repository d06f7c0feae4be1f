#include "content/LevelCheckProcess.h"
#include "content/Content.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/scenes/Adverts.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/LevelEditScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/UIGallery.h"
#include "content/scenes/WorldMap.h"
#include "content/templates/Templates.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Files.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include <algorithm>
#include <cstdint>
#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "game/flow/GameManager.h"
#include "game/level/Catalogue.h"
#include "game/level/LevelPath.h"

namespace {

// The built-in level texts: assets/levels/001.json, 002.json, ... in order,
// up to the first missing number.
std::shared_ptr<LevelList> LoadLevelList() {
  auto list = std::make_shared<LevelList>();
  for (int n = 1; n <= 999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d.json", n);
    std::string text;
    if (!eng::Files::ReadAllText(eng::Assets::PathOf(std::string("levels/") + name), text)) break;
    list->levels.push_back(std::move(text));
  }
  return list;
}

void RegisterBackgrounds() {
  for (int world = 1; world <= 3; ++world)
    for (int k = 1; k <= 3; ++k) {
      std::string path = "Background/Level" + std::to_string(world) + "/lv" + std::to_string(k);
      std::string sprite = "backgrounds/level" + std::to_string(world) + "/lv" + std::to_string(k);
      eng::Resources::RegisterLoader<eng::Sprite>(path, [sprite] {
        eng::Sprite s = eng::Sprite::Load(sprite);
        return s.IsSet() ? std::make_shared<eng::Sprite>(s) : nullptr;
      });
    }
}

// Of the objects under the pointer that take pointer events, the one drawn
// on top: a part (a target handle) before the object it belongs to, then
// the highest drawing order, then the newest. A collider on a part of an
// object that does not take the pointer itself counts for the nearest
// ancestor that does.
eng::GameObject* PickPointerTarget(eng::Vector2 world) {
  eng::GameObject* best = nullptr;
  int bestDepth = -1, bestOrder = 0;
  uint64_t bestCreated = 0;
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll(world)) {
    eng::GameObject* go = c->gameObject();
    while (go && !go->GetComponent<eng::IPointerHandler>()) {
      eng::Transform* parent = go->transform().Parent();
      go = parent ? parent->gameObject() : nullptr;
    }
    if (!go) continue;
    int depth = 0;
    for (eng::Transform* t = go->transform().Parent(); t; t = t->Parent()) ++depth;
    int order = -1000000;
    uint64_t created = 0;
    for (eng::SpriteRenderer* r : go->GetComponentsInChildren<eng::SpriteRenderer>()) {
      order = std::max(order, r->SortingOrder());
      created = std::max(created, r->CreationOrder());
    }
    bool better = !best || depth > bestDepth || (depth == bestDepth && order > bestOrder) ||
                  (depth == bestDepth && order == bestOrder && created > bestCreated);
    if (better) {
      best = go;
      bestDepth = depth;
      bestOrder = order;
      bestCreated = created;
    }
  }
  return best;
}

// Hazards, their bullets and the goals only ever act on the character (and
// bullets and walkers on the ground): contacts among them would do nothing
// but cost, and a pile of them at one point would cost the square of its size.
void SetLayerCollisions() {
  const int apart[] = {eng::Layers::Find("Trap"), eng::Layers::Find("Bullet"), eng::Layers::Find("Item")};
  for (int a : apart)
    for (int b : apart) eng::Layers::SetCollision(a, b, false);
}

}  // namespace

void RegisterContent(eng::Runtime& runtime) {
#ifdef QF_ASSET_DIR
  // Without a folder from the environment or the caller, use the build's own assets.
  std::error_code ec;
  if (!std::getenv("QF_ASSET_DIR") && !std::filesystem::is_directory(eng::Assets::Root(), ec))
    eng::Assets::SetRoot(QF_ASSET_DIR);
#endif
  eng::AudioSystem::SetSoundDirectory(eng::Assets::PathOf("sounds"));
  RegisterAllTemplates();
  SetLayerCollisions();
  // Presses and drags off the interface reach the object under the pointer
  // (the editor's objects) through its collider.
  eng::PointerEvents::SetWorldPicker(PickPointerTarget);
  RegisterBackgrounds();
  eng::Resources::RegisterLoader<LevelList>("LevelList", LoadLevelList);
  RegisterAdverts();
  RegisterLevelCheckProcess();
  eng::Resources::RegisterLoader<LevelPathList>("LevelPaths", [] {
    std::string text;
    eng::Files::ReadAllText(eng::Assets::PathOf("levels/paths.txt"), text);
    return LevelPathList::Parse(std::move(text));
  });
  RegisterScenes(runtime);
}

void RegisterScenes(eng::Runtime& runtime) {
  RegisterMainMenuScene(runtime);
  RegisterGamePlayScene(runtime);
  RegisterLevelEditScene(runtime);
  RegisterEditorShotScenes();
  RegisterMenuShotScenes();
  RegisterUIGalleryScene(runtime);
  RegisterMapSelectorScene(runtime);
  RegisterMapShotScenes();
}

void OnApplicationPause(bool paused) {
  if (!paused) return;
  if (GameManager* gm = GameManager::instance.Get())
    if (gm->state == GameManager::State::PLAYING) gm->Pause(true);
}
