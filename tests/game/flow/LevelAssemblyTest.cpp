/*
 * Checks how LevelManager turns a level record into scene objects. Each row puts a record in the
 * static LevelManager::data, loads a small scene that already contains a manager, an authored
 * child and a background picture, and then inspects what the assembly has left. The record has to
 * be in place before the scene loads, since the manager builds from it without any further call.
 * The object list is the same in every row; what varies is the background path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/templates/Kit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/Attributes.h"
#include "game/objects/BulletController.h"
#include "game/objects/Door.h"
#include "game/objects/Explode.h"
#include "game/objects/Item.h"
#include "game/objects/Trap.h"
#include "game/objects/Treasure.h"
#include "tests/content/PlayRig.h"

using State = GameManager::State;

// Level assembly.

namespace {

// A scene whose level manager has an authored child and a background
// picture, so that the assembly's clearing and background rules show.
void RegisterAssemblyScene(PlayRig& rig) {
  rig.runtime().RegisterScene("LevelAssemblyScene", [](eng::Scene& scene) {
    eng::GameObject* bg = scene.CreateObject("Background");
    auto* renderer = bg->AddComponent<eng::SpriteRenderer>();
    // The scene starts with a real picture, so "kept", "replaced" and "cleared" are three results
    // that can be told apart.
    renderer->SetSprite(*eng::Resources::Load<eng::Sprite>("Background/Level2/lv3"));
    eng::GameObject* lm = scene.CreateObject("LevelManager");
    lm->AddComponent<LevelManager>()->background = renderer;
    eng::GameObject* authored = scene.CreateObject("Authored");
    // The assembly is expected to remove this child, which stands for something placed under the
    // manager by hand.
    authored->transform().SetParent(&lm->transform(), false);
  });
}

}  // namespace

TEST(LevelAssembly, BuildsEntriesInOrderClearsAuthoredChildrenAndSetsTheBackground) {
  struct Case {
    const char* background;
    const char* expectedSprite;  // resource path, "" for the scene's own, nullptr for none
  };
  // An empty path leaves the scene's own picture, a known path replaces it, and a path with no
  // sprite behind it clears the picture instead of keeping the old one.
  const Case cases[] = {
      {"", ""},
      {"Background/Level1/lv2", "Background/Level1/lv2"},
      {"Background/Level9/missing", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    // A new rig per row keeps objects built for one record from being counted in the next.
    PlayRig rig;
    RegisterAssemblyScene(rig);
    LevelData data;
    data.background = c.background;
    // Target and moving mode stay at their defaults, as they play no part in this test.
    auto entry = [](const char* path, eng::Vector3 pos, eng::Vector3 rot, eng::Vector3 scale) {
      LevelObjectData o;
      o.path = path;
      o.pos = pos;
      o.rot = rot;
      o.scale = scale;
      return o;
    };
    // The transforms differ on purpose: a turn about z, a half turn about y, an uneven scale and a
    // mirrored one. A value that was dropped, or given to the wrong entry, would show.
    data.objects = {entry("Bricks/Block", {-2.16f, -1.8f, 0}, {0, 0, 45}, {2, 1, 1}),
                    entry("Traps/Spike", {0.72f, -1.8f, 0}, {0, 180, 0}, {1, 1, 1}),
                    entry("Objects/Treasure", {2.88f, -1.08f, 0}, {0, 0, 0}, {-1, 1, 1})};
    // The manager gets a copy, so the local record stays as the reference for the comparisons
    // below.
    LevelManager::data = std::make_shared<LevelData>(data);
    Scenes::Load("LevelAssemblyScene");
    rig.Frame(2);

    EXPECT_EQ(rig.runtime().ActiveScene().Find("Authored"), nullptr);
    auto items = rig.runtime().FindObjectsOfType<Item>(true);
    // Must stop here on a wrong count, because the loop indexes three items.
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(data.objects[i].path);
      EXPECT_EQ(items[i]->path, data.objects[i].path) << "record order";
      const eng::Transform& t = items[i]->gameObject()->transform();
      EXPECT_EQ(t.Parent(), nullptr) << "built objects are not placed under the manager";
      ExpectNear(t.Position(), data.objects[i].pos, 1e-5f, "position");
      // Angles are allowed 1e-3 and positions 1e-5, while the scale has no tolerance and must
      // arrive unchanged.
      ExpectNear(t.EulerAngles(), data.objects[i].rot, 1e-3f, "rotation");
      ExpectNear(t.LocalScale(), data.objects[i].scale, 0, "scale");
    }

    const eng::Sprite& shown = rig.runtime().ActiveScene().Find("Background")->GetComponent<eng::SpriteRenderer>()->GetSprite();
    if (!c.expectedSprite) {
      EXPECT_FALSE(shown.IsSet());
    } else {
      // Tests the first character of the text: the empty string begins with its terminator, which
      // is false, so the scene's own path is used. The null case was handled in the branch above,
      // so the pointer can be read here.
      std::string path = *c.expectedSprite ? c.expectedSprite : "Background/Level2/lv3";
      auto expected = eng::Resources::Load<eng::Sprite>(path);
      ASSERT_TRUE(expected);
      EXPECT_EQ(shown, *expected);
    }
  }
}
