/*
 * Puts the shop through its rules by pressing the menu's widgets, then reads back the profile, the
 * widgets and the recorded sounds. The profile is shared static state behind Attributes: a test
 * builds its rig, writes gems or ownership, and opens the menu after that, so the entries are
 * built from the values under test. One test needs no menu and compares the price table with the
 * gem constants alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/templates/Characters.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/Attributes.h"
#include "game/menu/CharacterEntry.h"
#include "game/menu/CharacterGroup.h"
#include "game/menu/Tab.h"
#include "game/menu/TabGroup.h"
#include "tests/content/MenuRig.h"

namespace {

constexpr double kHour = 3600;

// The menu with its shop open on the characters tab.
class ShopRig : public MenuRig {
 public:
  ShopRig() {
    TargetIn(5 * kHour);  // no gem waiting, no reminder
  }
  // Can be called again in the same test; the tab press comes last because the tab belongs to the
  // shop dialog.
  void OpenShop() {
    Open();
    menu()->OpenShop();
    Press(menu::kCharactersTab);
  }
  // Null means that either the entry object or its component is missing.
  CharacterEntry* Entry(int id) {
    eng::GameObject* o = Object(menu::EntryName(id));
    return o ? o->GetComponent<CharacterEntry>() : nullptr;
  }
  // The same button buys a character that is not owned and selects one that is; its text tells
  // which.
  eng::Button* BuyButton(int id) {
    eng::GameObject* b = Under(menu::EntryName(id), "BuyButton");
    return b ? b->GetComponent<eng::Button>() : nullptr;
  }
  std::string ButtonText(int id) {
    eng::GameObject* t = Under(menu::EntryName(id), "BuyButton/Text");
    return t ? t->GetComponent<eng::Text>()->GetText() : "<none>";
  }
  bool PriceShown(int id) {
    eng::GameObject* c = Under(menu::EntryName(id), "Cost");
    return c && c->ActiveInHierarchy();
  }
  // Needs an id that has an entry, since the button is used without a null check.
  void Buy(int id) { Press(BuyButton(id)->gameObject()); }
  int BuySounds() { return audio()->CountPlays("gem"); }
  std::string ActiveTabName() {
    auto* g = Object(menu::kShopDialog)->GetComponent<TabGroup>();
    return g->activeTab ? g->activeTab->gameObject()->name : "<none>";
  }
};

}  // namespace

TEST(Shop, FreshProfileOwnsOnlyTheDefaultCharacterWhichIsSelected) {
  ShopRig rig;
  rig.OpenShop();
  for (const CharacterInfo& c : kCharacters) {
    // Stops the test here if the entry is missing, before the lines below use its button and
    // price.
    ASSERT_NE(rig.Entry(c.id), nullptr) << c.name;
    bool isDefault = c.id == 0;
    EXPECT_EQ(rig.ButtonText(c.id), isDefault ? "Select" : "Buy") << c.name;
    // The default character is already selected, so its button reads "Select" but cannot be
    // pressed.
    EXPECT_EQ(rig.BuyButton(c.id)->Interactable(), !isDefault) << c.name;
    EXPECT_EQ(rig.PriceShown(c.id), !isDefault) << c.name;
    if (!isDefault) {
      EXPECT_EQ(rig.Under(menu::EntryName(c.id), "Cost")->GetComponent<eng::Text>()->GetText(), std::to_string(c.cost));
    }
  }
}

// Prices against the gem economy: a new player who takes the first five
// gems can buy the cheapest character and keep a gem or more, since play
// with no gems opens the shop instead of a level.
TEST(Shop, PricesFitTheGemEconomy) {
  // Starts above the prices so that the first one replaces it; with nothing for sale it would stay
  // and fail the last check.
  int cheapest = 1 << 30;
  for (const CharacterInfo& c : kCharacters) {
    if (c.id == 0) {
      EXPECT_EQ(c.cost, 0);
      continue;
    }
    EXPECT_GT(c.cost, Attributes::DEFAULT_DIAMONDS) << c.name << " would be free at the start";
    cheapest = std::min(cheapest, c.cost);
  }
  // Strictly less, so a gem is left over: if the start were 3 and maxGems 5, a price of 7 would
  // pass and 8 would not.
  EXPECT_LT(cheapest, Attributes::DEFAULT_DIAMONDS + MainMenu::maxGems);
}

TEST(Shop, BuyingWithExactlyThePriceLeavesNoGemsAndDoesNotSelect) {
  ShopRig rig;
  const CharacterInfo& bird = kCharacters[1];
  Attributes::set_gems(bird.cost);
  rig.OpenShop();
  rig.Buy(bird.id);
  EXPECT_EQ(Attributes::gems(), 0);
  EXPECT_TRUE(Attributes::GetPlayer(bird.id));
  // Buying and selecting are separate presses, so the default character stays selected.
  EXPECT_EQ(Attributes::selectedPlayer(), 0);
  EXPECT_EQ(rig.ButtonText(bird.id), "Select");
  EXPECT_FALSE(rig.PriceShown(bird.id));
  EXPECT_TRUE(rig.BuyButton(bird.id)->Interactable());
  EXPECT_EQ(rig.TextOf(menu::kGemText), "0");
  EXPECT_EQ(rig.BuySounds(), 1);
}

TEST(Shop, OneGemShortPlaysTheSoundChangesNothingAndShowsTheGemTab) {
  ShopRig rig;
  const CharacterInfo& cat = kCharacters[2];
  // One below the price, the nearest amount that must be refused.
  Attributes::set_gems(cat.cost - 1);
  rig.OpenShop();
  rig.Buy(cat.id);
  // The sound answers the press, not the purchase, so a count of 1 does not show that anything was
  // bought.
  EXPECT_EQ(rig.BuySounds(), 1);
  EXPECT_EQ(Attributes::gems(), cat.cost - 1);
  EXPECT_FALSE(Attributes::GetPlayer(cat.id));
  EXPECT_EQ(rig.ActiveTabName(), menu::kGemsTab);
  EXPECT_TRUE(rig.Shown(menu::kGemsPage));
}

TEST(Shop, BuySoundIsSilentWithSoundOff) {
  ShopRig rig;
  Attributes::set_soundOn(false);
  Attributes::set_gems(100);
  rig.OpenShop();
  rig.Buy(1);
  // Shows that the press went through, so the zero below means muted and not missed.
  EXPECT_TRUE(Attributes::GetPlayer(1));
  EXPECT_EQ(rig.BuySounds(), 0);
}

TEST(Shop, SelectingAnOwnedCharacterSwitchesTheSelection) {
  ShopRig rig;
  // Ownership is given directly, so the press below selects and no purchase sound is due.
  Attributes::PurchasedPlayer(3);
  rig.OpenShop();
  ASSERT_EQ(rig.ButtonText(3), "Select");
  rig.Buy(3);
  EXPECT_EQ(Attributes::selectedPlayer(), 3);
  EXPECT_FALSE(rig.BuyButton(3)->Interactable());
  EXPECT_TRUE(rig.BuyButton(0)->Interactable()) << "the previous selection is pressable again";
  // The badges are read after a frame, while the buttons above must have changed at once.
  rig.Frame();
  EXPECT_TRUE(rig.Under(menu::EntryName(3), "Selected")->ActiveInHierarchy()) << "the in-use badge";
  EXPECT_FALSE(rig.Under(menu::EntryName(0), "Selected")->ActiveInHierarchy());
  EXPECT_EQ(rig.BuySounds(), 0) << "selecting is not buying";
  // Reopening the shop rebuilds the same selection from the profile.
  rig.OpenShop();
  EXPECT_FALSE(rig.BuyButton(3)->Interactable());
  EXPECT_TRUE(rig.BuyButton(0)->Interactable());
}

// The selected character is the one that runs in the next level, for every
// character of the shop.
TEST(Shop, TheSelectedCharacterRunsInTheNextLevel) {
  for (const CharacterInfo& c : kCharacters) {
    ShopRig rig;
    Attributes::PurchasedPlayer(c.id);
    Attributes::set_selectedPlayer(c.id);
    rig.Open();
    rig.Press(menu::kPlayButton);
    ASSERT_EQ(rig.runtime().ActiveSceneName(), Scenes::GAME_PLAY) << c.name;
    rig.Frame();
    PlayerController* p = rig.player();
    ASSERT_NE(p, nullptr) << c.name;
    auto* sr = p->gameObject()->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    // Searching from position 0 makes this a starts-with test: the result is 0 only if the
    // sprite's path begins with the character's art.
    EXPECT_EQ(sr->GetSprite().Path().rfind(c.art, 0), 0u) << c.name << ": " << sr->GetSprite().Path();
  }
}
