#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/templates/Kit.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/render/Assets.h"
#include "game/objects/Item.h"
#include "tests/content/PlayRig.h"

// Every hazard the editor offers was registered with its palette picture:
// its template builds a level object, its picture exists, and it is offered once.
TEST(HazardPalette, EveryEntryBuildsAHazardAndHasItsPicture) {
  PlayRig rig;  // registers the content
  const auto& palette = kit::HazardPalette();
  ASSERT_FALSE(palette.empty());
  std::set<std::string> seen;
  for (const kit::PaletteEntry& e : palette) {
    SCOPED_TRACE(e.path);
    EXPECT_TRUE(seen.insert(e.path).second) << "offered twice";
    EXPECT_TRUE(eng::Files::FileExists(eng::Assets::PathOf("sprites/" + e.picture + ".svg"))) << e.picture;
    eng::GameObject* obj = rig.runtime().Instantiate(e.path);
    ASSERT_NE(obj, nullptr);
    EXPECT_NE(obj->GetComponent<Item>(), nullptr) << "not a level object";
    rig.runtime().Destroy(obj);
  }
  // Registering the content again (every runtime does) offers nothing twice.
  PlayRig again;
  EXPECT_EQ(kit::HazardPalette().size(), seen.size());
}
