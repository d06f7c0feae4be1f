/*
 * Builds the main menu in code: a camera, a canvas, a controller object, then the widgets, whose
 * pointers are handed to the controller so it can update them. Small builders make the recurring
 * pieces and BuildShop makes the shop dialog. Clicks travel through listeners that hold a weak
 * reference and test it when the click comes, so a vanished target means no action. The order of
 * the build matters: the controller exists before the buttons bound to it, its machine caption is
 * set before the shop mirrors it, and later children of the canvas are drawn over earlier ones.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/scenes/Adverts.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "content/templates/Characters.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/editor/LevelEditorMenu.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameSound.h"
#include "game/flow/Scenes.h"
#include "game/menu/BannerDialog.h"
#include "game/menu/CharacterEntry.h"
#include "game/menu/CharacterGroup.h"
#include "game/menu/CharacterPreview.h"
#include "game/menu/HorizontalPopoutMenu.h"
#include "game/menu/LikeBtn.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuSoundSwitch.h"
#include "game/menu/MoreGameBtn.h"
#include "game/menu/OnWhileGemsReady.h"
#include "game/menu/SelectedBadge.h"
#include "game/menu/Tab.h"
#include "game/menu/TabGroup.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/CoverParent.h"
#include "game/ui/Dialog.h"
#include "game/ui/GUIAnimationEvent.h"
#include "game/ui/MirrorText.h"
#include "game/ui/PlayOnShow.h"

using eng::Color;
using eng::GameObject;
using eng::UIFactory;
using eng::Vector2;

// The number is the character's id and not its place in the row, so id 3 gives "Character3" even
// if the table is reordered.
std::string menu::EntryName(int id) { return "Character" + std::to_string(id); }

namespace {

// The interface palette of the play scene's display, so the two read as one.
using uikit::kCream;
using uikit::kDim;
using uikit::kGo;
using uikit::kInk;
using uikit::kWhite;
constexpr Color kGold{1.0f, 0.9f, 0.55f, 1};

// Reference pixels of a 720-high canvas that keeps its height on every
// phone, so a landscape screen is 960 (4:3) to 1680 (21:9) wide. Side and
// bottom insets keep every target clear of rounded screen corners; 84 is
// about 8 mm on a phone, a thumb's width.
constexpr float kSideInset = 44;
// Offsets grow to the right and upwards: the gem counter at the top right negates both insets,
// while the settings bar at the bottom left uses them as they are.
constexpr float kEdgeInset = 22;
constexpr float kRoundButton = 84;

// ---------------------------------------------------------------------------
// Widget builders.

eng::RectTransform* Rect(eng::Component* c) { return eng::RectTransform::Of(c->gameObject()); }

using uikit::Label;

eng::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                    Vector2 pos, Vector2 size) {
  return uikit::Icon(parent, name, sprite, anchor, pos, size);
}

// The menu's face buttons: an icon that keeps clear of a low face's edges,
// a little farther from the label, and large labels.
eng::Button* FaceButton(GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                        Vector2 size, Color tint = kWhite, int fontSize = 34) {
  // Starts from the kit's default look and overrides four fields; the others keep the kit's
  // values. The font size is the one field that varies by call, from 30 on the video placeholder
  // to 52 on Play.
  uikit::FaceLook look;
  look.iconClear = 30;
  look.textGap = 6;
  look.fontSize = fontSize;
  look.textBottom = 8;
  return uikit::FaceButton(parent, name, label, icon, size, tint, look);
}

// Sets no position: the callers follow up with Place at kRoundButton size. The icon and face are
// handed out for callers that change these pictures later, as the settings cog does; others pass
// null or leave the face out.
eng::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon, eng::Image** iconOut,
                         eng::Image** faceOut = nullptr) {
  eng::Button* b = uikit::RoundButton(parent, name, icon, iconOut, 54);
  if (faceOut) *faceOut = b->gameObject()->GetComponent<eng::Image>();
  return b;
}

// Adds to the listeners already on the button and replaces none, so calling it twice on one button
// makes a click run both functions.
void OnClick(eng::Button* b, std::function<void()> f) { b->onClick.AddListener(std::move(f)); }

// Calls an operation of the menu controller, if it is still there.
std::function<void()> Call(eng::Ref<MainMenu> m, void (MainMenu::*op)()) {
  // The reference and the member pointer are captured by value because the listener outlives this
  // call. The controller is looked up at click time, not now.
  return [m, op] {
    if (MainMenu* p = m.Get()) (p->*op)();
  };
}

// A reminder: a speech bubble with a line of text and a hand, pulsing. Its
// clip ends each round with the close event, which hides it unless the
// tutorial keeps it up (no close callback then).
GUIAnimationEvent* Reminder(GameObject* parent, const std::string& name, const std::string& text, bool pointsUp,
                            Vector2 anchor, Vector2 pos, Vector2 handPos) {
  // The caller gets the event component, from which it can also reach the object. The gem reminder
  // is stored as the component, the shop reminder as its object.
  eng::RectTransform* root = UIFactory::CreateRect(parent, name);
  root->Place(anchor, pos, {300, 110});
  GameObject* go = root->gameObject();
  eng::Image* bubble = UIFactory::CreateImage(go, "Bubble", pointsUp ? "ui/bubble_up" : "ui/bubble");
  bubble->raycastTarget = false;
  bubble->rectTransform()->StretchToParent();
  eng::Text* t = Label(bubble->gameObject(), "Text", text, 26, kInk);
  // The wide margin of 24 changes sides with the bubble's direction, which keeps the text centred
  // on the body and off the pointer.
  if (pointsUp)
    t->rectTransform()->StretchToParent(14, 6, 14, 24);
  else
    t->rectTransform()->StretchToParent(14, 24, 14, 6);
  // The hand's offset counts from the reminder's centre and may lie outside its 300 by 110 box:
  // -128 is well below the lower edge at -55.
  Picture(go, "Hand", "ui/tutorial_hand", {0.5f, 0.5f}, handPos, {76, 76});

  auto clip = eng::AnimationClip::Create("Remind", 2.4f, true);
  // The curves find their targets by child name, so renaming "Bubble" or "Hand" above means
  // renaming them here. The bubble swells once in 0.6 seconds; the hand presses twice in 1.6 and
  // then rests. Both end at scale 1, where they began, so the loop restarts without a jump.
  clip->LocalScale("Bubble", {{0, {1, 1, 1}}, {0.3f, {1.06f, 1.06f, 1}}, {0.6f, {1, 1, 1}}, {2.4f, {1, 1, 1}}});
  clip->LocalScale("Hand", {{0, {1, 1, 1}}, {0.4f, {0.82f, 0.82f, 1}}, {0.8f, {1, 1, 1}}, {1.2f, {0.82f, 0.82f, 1}},
                            {1.6f, {1, 1, 1}}, {2.4f, {1, 1, 1}}});
  // The event's time equals the clip's length, so a reminder is shown for one full round before it
  // can close. A change of the length has to be made here too.
  clip->AddEvent(2.4f, "OnClose");
  auto* anim = go->AddComponent<eng::Animator>();
  anim->AddState("Remind", clip);
  auto* show = go->AddComponent<PlayOnShow>();
  show->anim = anim;
  show->state = "Remind";
  auto* events = go->AddComponent<GUIAnimationEvent>();
  // Hidden last, when the animator has its state and the player knows its animator, so the first
  // activation finds everything in place.
  go->SetActive(false);
  return events;
}

// A tab button on top of the shop's panel: the base picture, the highlight
// of the active tab, an icon and a label.
Tab* MakeTab(GameObject* panel, TabGroup* group, const std::string& name, const std::string& label,
             const std::string& iconOn, const std::string& iconOff, float x, GameObject* page) {
  eng::Image* base = UIFactory::CreateImage(panel, name, "ui/tab");
  // The tab's top is 66 above the panel's top edge and the tab is 90 high, so its lower 24 pixels
  // overlap the panel and the two look joined.
  base->rectTransform()->Place({0, 1}, {x, 66}, {290, 90});
  GameObject* go = base->gameObject();
  auto* b = go->AddComponent<eng::Button>();
  b->targetGraphic = base;
  // Created before the icon and the label, so it is drawn under them. It covers the base
  // completely but leaves pointer hits to it.
  eng::Image* highlight = UIFactory::CreateImage(go, "Highlight", "ui/tab_on");
  highlight->raycastTarget = false;
  highlight->rectTransform()->StretchToParent();
  eng::Image* icon = Picture(go, "Icon", iconOff, {0, 0.5f}, {22, 0}, {52, 52});
  eng::Text* t = Label(go, "Text", label, 30, kInk);
  t->rectTransform()->StretchToParent(80, 6, 12, 10);
  auto* tab = go->AddComponent<Tab>();
  tab->group = group;
  tab->content = page;
  tab->tabImage = highlight;
  tab->tabIcon = icon;
  tab->enableSprite = iconOn;
  tab->disableSprite = iconOff;
  // Comes after the fields are filled in, since switching a tab off concerns its page, highlight
  // and icon. Tabs leave this builder switched off; BuildShop then activates one through the
  // group.
  tab->Disable();
  eng::Ref<Tab> ref(tab);
  OnClick(b, [ref] {
    if (Tab* p = ref.Get()) p->Active();
  });
  return tab;
}

// One character of the shop: name, picture, price and the buy/select button.
CharacterEntry* MakeEntry(GameObject* page, CharacterGroup* group, const CharacterInfo& info, float x) {
  eng::Image* card = UIFactory::CreateImage(page, menu::EntryName(info.id), "menu/card");
  card->border = {40, 40, 40, 40};
  card->raycastTarget = false;
  card->rectTransform()->Place({0.5f, 0.5f}, {x, 0}, {190, 410});
  GameObject* go = card->gameObject();
  // The name box is 176 wide on all cards; the character with id 3 gets the smaller size to take
  // up less of it.
  eng::Text* name = Label(go, "Name", info.name, info.id == 3 ? 24 : 28, kInk);
  name->rectTransform()->Place({0.5f, 1}, {0, -20}, {176, 44});
  Picture(go, "Picture", std::string(info.art) + "/idle", {0.5f, 0.5f}, {0, 48}, {140, 160});

  // The price row is the cost label's own object, so hiding the label
  // hides the gem beside it too.
  eng::Text* cost = Label(go, "Cost", "", 34, kInk, true, eng::TextAnchor::MiddleRight);
  // The number is right-aligned and the gem, 44 wide, stands at the left end of the same 130-pixel
  // box, which leaves 86 pixels for digits before they touch the gem.
  cost->rectTransform()->Place({0.5f, 0}, {0, 104}, {130, 50});
  Picture(cost->gameObject(), "Gem", "ui/gem", {0, 0.5f}, {0, 0}, {44, 44});

  eng::Image* badge = UIFactory::CreateImage(go, "Selected", "ui/toast");
  badge->raycastTarget = false;
  // Lies over the price row, 106 against 104 pixels above the card's lower edge, so the two are
  // alternatives and must not be shown together. The badge therefore starts hidden.
  badge->rectTransform()->Place({0.5f, 0}, {0, 106}, {160, 46});
  Label(badge->gameObject(), "Text", "In use", 26, kGo)->rectTransform()->StretchToParent(8, 2, 8, 4);
  badge->gameObject()->SetActive(false);

  eng::Button* buy = FaceButton(go, "BuyButton", "Buy", "", {166, 80}, kGo, 32);
  Rect(buy)->Place({0.5f, 0}, {0, 18}, {166, 80});
  buy->disabledColor = Color{0.85f, 0.85f, 0.85f, 0.7f};

  auto* entry = go->AddComponent<CharacterEntry>();
  entry->id = info.id;
  entry->cost = info.cost;
  entry->group = group;
  entry->buyButton = buy;
  entry->costText = cost;
  // The button builder returns the button and not its label, so the label is found by its child
  // name. Without such a child, buttonText keeps its initial value.
  if (eng::Transform* t = buy->transform()->Find("Text")) entry->buttonText = t->gameObject()->GetComponent<eng::Text>();
  // The price row hides with the cost label once the character is owned.
  eng::Ref<CharacterEntry> ref(entry);
  OnClick(buy, [ref] {
    if (CharacterEntry* e = ref.Get()) e->Buy();
  });
  auto* sb = go->AddComponent<SelectedBadge>();
  sb->button = buy;
  sb->badge = badge->gameObject();
  return entry;
}

// The name is a bare file stem: "menu" leads to music/menu.wav among the assets. A negative length
// signals that the file could not be measured, and the result is then null, so callers must expect
// a missing clip.
std::shared_ptr<eng::AudioClip> MusicClip(const std::string& name) {
  std::string path = eng::Assets::PathOf("music/" + name + ".wav");
  float length = eng::AudioClip::ReadLength(path);
  if (length < 0) return nullptr;
  return std::make_shared<eng::AudioClip>(name, path, length);
}

// Needs gemMachineText set on the controller beforehand, and gives back its results by setting
// shopDialog and gemTab there. The whole tree is built while active and hidden in the last step.
void BuildShop(GameObject* canvas, MainMenu* mm) {
  eng::Ref<MainMenu> m(mm);
  eng::RectTransform* rootRect = UIFactory::CreateRect(canvas, menu::kShopDialog);
  rootRect->StretchToParent();
  GameObject* root = rootRect->gameObject();
  // The backdrop takes every tap, so nothing behind the shop reacts.
  eng::Image* backdrop = UIFactory::CreateImage(root, "Backdrop", "", kDim);
  backdrop->rectTransform()->StretchToParent();
  // The panel is lowered by 34 to make room for the tabs. Of the 720 pixels of height, 46 stay
  // free below it (360 - 34 - 280) and 114 above, of which the tabs take 66 and leave 48.
  eng::Image* panel = UIFactory::CreateImage(root, "Panel", "ui/panel");
  panel->border = {48, 48, 48, 48};
  // 880 wide fits a 4:3 screen (960) with room to spare.
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, -34}, {880, 560});
  GameObject* p = panel->gameObject();
  auto* dialog = root->AddComponent<Dialog>();

  auto* tabs = root->AddComponent<TabGroup>();

  // --- characters page
  eng::RectTransform* charPage = UIFactory::CreateRect(p, menu::kCharactersPage);
  charPage->StretchToParent(30, 30, 30, 40);
  auto* group = charPage->gameObject()->AddComponent<CharacterGroup>();
  // Subtracting 1.5 centres a row of four: the cards stand at -306, -102, 102 and 306. At 190 wide
  // they have gaps of 14 and span 802 of the page's 820 pixels. Another number of characters needs
  // a new offset and probably a new pitch.
  for (size_t i = 0; i < kCharacters.size(); ++i)
    MakeEntry(charPage->gameObject(), group, kCharacters[i], (static_cast<float>(i) - 1.5f) * 204);

  // --- gems page: the machine's state, taking its gems, and the video slot
  eng::RectTransform* gemPage = UIFactory::CreateRect(p, menu::kGemsPage);
  gemPage->StretchToParent(30, 30, 30, 40);
  GameObject* gp = gemPage->gameObject();
  // The two cards of this page are 370 wide and centred at -200 and 200, which leaves 30 pixels
  // between them and 25 at either side of the 820-pixel page.
  eng::Image* left = UIFactory::CreateImage(gp, "MachineCard", "menu/card");
  left->border = {40, 40, 40, 40};
  left->raycastTarget = false;
  left->rectTransform()->Place({0.5f, 0.5f}, {-200, 0}, {370, 410});
  GameObject* lc = left->gameObject();
  Label(lc, "Title", "Free gems", 32, kInk)->rectTransform()->Place({0.5f, 1}, {0, -22}, {330, 44});
  Picture(lc, "Machine", "menu/gem_machine", {0.5f, 0.5f}, {-70, 30}, {140, 175});
  eng::Text* info = Label(lc, "Info", "One gem\nan hour,\nup to 5.", 24, kInk, false);
  info->rectTransform()->Place({0.5f, 0.5f}, {80, 70}, {190, 96});
  eng::Image* capPlate = UIFactory::CreateImage(lc, "CaptionPlate", "ui/toast");
  capPlate->raycastTarget = false;
  capPlate->rectTransform()->Place({0.5f, 0.5f}, {80, -10}, {170, 56});
  eng::Text* shopCaption = Label(capPlate->gameObject(), menu::kShopMachineText, "", 30, kWhite);
  shopCaption->rectTransform()->StretchToParent(6, 2, 6, 4);
  eng::Button* take = FaceButton(lc, menu::kTakeGemsButton, "Take gems", "ui/gem", {300, 84}, kGo, 32);
  Rect(take)->Place({0.5f, 0}, {0, 22}, {300, 84});
  // The same operation as a tap on the machine itself, so the rules for taking gems stay in the
  // controller.
  OnClick(take, Call(m, &MainMenu::TakeGem));
  auto* follow = take->gameObject()->AddComponent<OnWhileGemsReady>();
  follow->button = take;
  follow->menu = m;

  eng::Image* right = UIFactory::CreateImage(gp, "VideoCard", "menu/card");
  right->border = {40, 40, 40, 40};
  right->raycastTarget = false;
  right->rectTransform()->Place({0.5f, 0.5f}, {200, 0}, {370, 410});
  GameObject* rc = right->gameObject();
  Label(rc, "Title", "Watch a video", 32, kInk)->rectTransform()->Place({0.5f, 1}, {0, -22}, {330, 44});
  Picture(rc, "Video", "ui/icon_video", {0.5f, 0.5f}, {-80, 40}, {120, 120});
  eng::RectTransform* reward = UIFactory::CreateRect(rc, "Reward");
  reward->Place({0.5f, 0.5f}, {70, 40}, {150, 60});
  Picture(reward->gameObject(), "Gem", "ui/gem", {0, 0.5f}, {0, 0}, {52, 52});
  Label(reward->gameObject(), "Amount", "+10", 40, kInk, true, eng::TextAnchor::MiddleLeft)
      ->rectTransform()
      ->Place({0, 0.5f}, {60, 0}, {90, 56});
  eng::RectTransform* slot = UIFactory::CreateRect(rc, menu::kRewardSlot);
  slot->Place({0.5f, 0}, {0, 22}, {300, 84});
  // The hook is tested before it is called because calling an empty std::function throws. It is
  // read once per build, so it must be set before the menu loads. After a false result the
  // placeholder is added to the same slot and nothing is cleared, so a hook that declines must
  // leave the slot empty.
  if (!buildRewardButton || !buildRewardButton(*slot->gameObject())) {
    // Until adverts exist the button is shown but off.
    eng::Button* video = FaceButton(slot->gameObject(), "WatchVideoButton", "Coming soon", "ui/icon_video",
                                    {300, 84}, kWhite, 30);
    Rect(video)->StretchToParent();
    video->SetInteractable(false);
  }

  // Tabs sit on the panel's top edge; the gem tab is the one the menu opens.
  Tab* charTab = MakeTab(p, tabs, menu::kCharactersTab, "Characters", "ui/icon_character", "ui/icon_character_off", 60,
                         charPage->gameObject());
  // The second tab starts at 362: the first one's 60, plus its width of 290, plus a gap of 12.
  Tab* gemTab = MakeTab(p, tabs, menu::kGemsTab, "Gems", "ui/gem", "ui/gem_off", 362, gemPage->gameObject());
  // Has to wait until both tabs exist. It gives the dialog a defined first page, since both tabs
  // were built switched off.
  tabs->Active(charTab);

  // Made after the tabs and pages so that it is drawn over them. It sticks out of the panel's
  // corner by 26 pixels both ways.
  eng::Button* close = RoundButton(p, menu::kShopClose, "ui/icon_close", nullptr);
  Rect(close)->Place({1, 1}, {26, 26}, {kRoundButton, kRoundButton});
  eng::Ref<Dialog> d(dialog);
  OnClick(close, [d] {
    if (Dialog* x = d.Get()) x->Close();
  });

  // Plays once: the panel grows from 70% to 104% at 0.14 seconds and settles at 100%. The curve
  // names the panel and not the root, because shrinking the root would shrink the backdrop too and
  // bare the edges of the screen.
  auto pop = eng::AnimationClip::Create("Open", 0.22f, false);
  pop->LocalScale("Panel", {{0, {0.7f, 0.7f, 1}}, {0.14f, {1.04f, 1.04f, 1}}, {0.22f, {1, 1, 1}}});
  auto* anim = root->AddComponent<eng::Animator>();
  anim->AddState("Open", pop);
  auto* show = root->AddComponent<PlayOnShow>();
  show->anim = anim;
  show->state = "Open";

  // The machine's caption is written in one place and repeated here, so the shop and the menu
  // cannot show different times. The source label has to exist by now.
  auto* mirror = root->AddComponent<MirrorText>();
  mirror->from = mm->gemMachineText;
  mirror->to = shopCaption;

  mm->shopDialog = dialog;
  mm->gemTab = gemTab;
  root->SetActive(false);
}

void BuildMainMenu(eng::Scene& scene) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = eng::Camera::MainCameraTag;
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<eng::Camera>()->SetBackgroundColor({0.55f, 0.78f, 0.93f, 1});

  // Match the height: every phone shows the same 720 reference pixels of
  // height, and 960 to 1680 of width.
  GameObject* canvas = UIFactory::CreateCanvas(scene, menu::kCanvas, {1280, 720}, 1.0f);

  // First child of the canvas, so everything else is drawn over it. Its own size fits 16:9; on a
  // 1680-wide screen that would leave 200 bare pixels at either side, which is why CoverParent is
  // added.
  eng::Image* bg = UIFactory::CreateImage(canvas, "Background", "backgrounds/level1/lv1");
  bg->raycastTarget = false;
  bg->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {1280, 720});
  bg->gameObject()->AddComponent<CoverParent>();

  // The controller is an object of its own outside the canvas, made before the widgets because
  // their listeners need a reference to it.
  GameObject* ctrl = scene.CreateObject(menu::kController);
  auto* mm = ctrl->AddComponent<MainMenu>();
  eng::Ref<MainMenu> m(mm);
  auto* music = ctrl->AddComponent<eng::AudioSource>();
  music->SetLoop(true);
  music->SetVolume(0.6f);
  music->SetClip(MusicClip("menu"));
  mm->bgm = music;
  // Effects get a separate source on another object, so playing one does not disturb the clip,
  // loop setting or volume of the music.
  auto* sfxObj = scene.CreateObject("MenuSounds");
  mm->sfx = sfxObj->AddComponent<eng::AudioSource>();
  mm->purchaseSFX = eng::AudioClip::Load("gem");
  ctrl->AddComponent<LevelEditorMenu>();
  eng::Ref<LevelEditorMenu> editor(ctrl->GetComponent<LevelEditorMenu>());

  // --- title, level and play
  Picture(canvas, "Logo", "ui/logo", {0.5f, 1}, {0, -14}, {420, 140});
  eng::Image* levelPlate = UIFactory::CreateImage(canvas, "LevelPlate", "ui/toast");
  levelPlate->raycastTarget = false;
  levelPlate->rectTransform()->Place({0.5f, 0.5f}, {0, 140}, {290, 62});
  eng::Text* levelText = Label(levelPlate->gameObject(), menu::kLevelText, "", 32, kWhite);
  levelText->rectTransform()->StretchToParent(10, 2, 10, 4);
  // The label is created blank and handed over; the gem count and the machine caption below are
  // treated the same way. Nothing in this builder writes their texts.
  mm->level = levelText;

  eng::Button* play = FaceButton(canvas, menu::kPlayButton, "Play", "ui/icon_play", {320, 116}, kGo, 52);
  Rect(play)->Place({0.5f, 0.5f}, {0, 40}, {320, 116});
  OnClick(play, Call(m, &MainMenu::StartGame));
  // Map and Shop are 230 wide and centred 128 to either side of the middle, which leaves 26 pixels
  // between them. Their top edge at -42 is 24 below Play's lower edge at -18.
  eng::Button* map = FaceButton(canvas, menu::kMapButton, "Map", "ui/icon_map", {230, 96});
  Rect(map)->Place({0.5f, 0.5f}, {-128, -90}, {230, 96});
  OnClick(map, Call(m, &MainMenu::MapSelect));
  eng::Button* shop = FaceButton(canvas, menu::kShopButton, "Shop", "ui/icon_shop", {230, 96}, kGold);
  Rect(shop)->Place({0.5f, 0.5f}, {128, -90}, {230, 96});
  OnClick(shop, Call(m, &MainMenu::OpenShop));

  // --- gems: the counter top right, the machine on the left
  eng::Image* counter = UIFactory::CreateImage(canvas, "GemCounter", "ui/toast");
  counter->raycastTarget = false;
  counter->rectTransform()->Place({1, 1}, {-kSideInset, -kEdgeInset}, {200, 74});
  Picture(counter->gameObject(), "Gem", "ui/gem", {0, 0.5f}, {20, 0}, {52, 52});
  // The number starts at 84: the gem's offset of 20, its width of 52 and a gap of 12. Its box ends
  // at 190 of the plate's 200 pixels.
  eng::Text* gemText = Label(counter->gameObject(), menu::kGemText, "", 38, kWhite, true, eng::TextAnchor::MiddleLeft);
  gemText->rectTransform()->Place({0, 0.5f}, {84, 0}, {106, 60});
  mm->gemText = gemText;

  eng::Image* machine = UIFactory::CreateImage(canvas, menu::kGemMachine, "menu/gem_machine");
  machine->preserveAspect = true;
  machine->rectTransform()->Place({0, 0.5f}, {kSideInset, -10}, {190, 238});
  // The whole picture of the machine is the button, a far larger target than the gem drawn on it.
  auto* machineButton = machine->gameObject()->AddComponent<eng::Button>();
  machineButton->targetGraphic = machine;
  OnClick(machineButton, Call(m, &MainMenu::TakeGem));
  eng::Image* gemImage = Picture(machine->gameObject(), menu::kGemImage, "ui/gem", {0.5f, 0.5f}, {0, -56}, {50, 50});
  mm->gemImage = gemImage->gameObject();
  eng::Image* capPlate = UIFactory::CreateImage(canvas, "MachinePlate", "ui/toast");
  capPlate->raycastTarget = false;
  // The 5 pixels less of inset centre the plate under the machine: 39 + 100 and 44 + 95 both give
  // 139.
  capPlate->rectTransform()->Place({0, 0.5f}, {kSideInset - 5, -170}, {200, 62});
  eng::Text* caption = Label(capPlate->gameObject(), menu::kGemMachineText, "", 32, kWhite);
  caption->rectTransform()->StretchToParent(8, 2, 8, 4);
  mm->gemMachineText = caption;

  // --- the selected character, right of the buttons
  eng::Image* preview = Picture(canvas, menu::kCharacterPreview, "player/default/idle", {1, 0.5f}, {-70, 0},
                                {150, 171});
  eng::Text* previewName = Label(canvas, "CharacterName", "", 28, kInk);
  // Centred under the picture: 45 + 100 and 70 + 75 both put the middle 145 pixels from the right
  // edge. Changing one width means changing its offset.
  previewName->rectTransform()->Place({1, 0.5f}, {-45, -110}, {200, 40});
  auto* pv = preview->gameObject()->AddComponent<CharacterPreview>();
  pv->picture = preview;
  pv->name = previewName;
  // Hands over id, name and art for the whole character table, so a new character reaches the
  // preview without a change here.
  for (const CharacterInfo& c : kCharacters) pv->looks.push_back({c.id, c.name, c.art});

  // --- the editor, bottom right
  eng::Button* editorButton = FaceButton(canvas, menu::kEditorButton, "Editor", "ui/icon_editor", {230, 88});
  Rect(editorButton)->Place({1, 0}, {-kSideInset, kEdgeInset}, {230, 88});
  // Written out because Call accepts operations of MainMenu, and this one belongs to
  // LevelEditorMenu. The test of the reference is the same.
  OnClick(editorButton, [editor] {
    if (LevelEditorMenu* e = editor.Get()) e->OpenLevelEditor();
  });

  // --- the pop-out settings bar, bottom left: a cog that opens to the
  // sound switch, the like and the more-games buttons.
  constexpr float kBarHeight = 92;
  eng::Image* barImage = UIFactory::CreateImage(canvas, menu::kSettingsBar, "ui/bar");
  barImage->border = {46, 46, 46, 46};
  // Open width for four buttons at a pitch of 96, which is 84 plus a gap of 12: 92 + 288 + 8 =
  // 388. The last button starts at 292 and ends at 376. A further button needs another 96 here.
  barImage->rectTransform()->Place({0, 0}, {kSideInset, kEdgeInset}, {kBarHeight + 3 * 96 + 8, kBarHeight});
  GameObject* barObj = barImage->gameObject();
  // The buttons are children of the bar, so the mask cuts off those beyond its edge while it is
  // folded. Without it they would stay visible over the background.
  barObj->AddComponent<eng::Mask>();
  auto* popout = barObj->AddComponent<HorizontalPopoutMenu>();
  eng::Image* cogIcon = nullptr;
  eng::Image* cogFace = nullptr;
  eng::Button* cog = RoundButton(barObj, menu::kSettingsToggle, "ui/icon_settings", &cogIcon, &cogFace);
  Rect(cog)->Place({0, 0.5f}, {4, 0}, {kRoundButton, kRoundButton});
  eng::Ref<HorizontalPopoutMenu> pref(popout);
  OnClick(cog, [pref] {
    if (HorizontalPopoutMenu* h = pref.Get()) h->ToggleMenu();
  });
  // The bar's own rectangle is the content to fold, while the cog inside it supplies the face and
  // icon that show the state.
  popout->content = barImage->rectTransform();
  popout->targetGraphic = cogFace;
  popout->iconGraphic = cogIcon;
  popout->enableSprite = "ui/button_round_on";
  popout->disableSprite = "ui/button_round";
  // Authored open, so it closes as the menu starts: the player sees where it goes.
  popout->isOn = true;
  popout->iconOffset = {0, 0, 0};

  eng::Image* soundIcon = nullptr;
  eng::Button* sound = RoundButton(barObj, menu::kSoundSwitch, "ui/icon_sound_on", &soundIcon);
  Rect(sound)->Place({0, 0.5f}, {4 + 96, 0}, {kRoundButton, kRoundButton});
  // The sound, like and more-games buttons get no click listener here; their behaviour is left to
  // the component added to the button's object.
  sound->gameObject()->AddComponent<MenuSoundSwitch>()->icon = soundIcon;
  eng::Button* like = RoundButton(barObj, menu::kLikeButton, "ui/icon_like", nullptr);
  Rect(like)->Place({0, 0.5f}, {4 + 2 * 96, 0}, {kRoundButton, kRoundButton});
  like->gameObject()->AddComponent<LikeBtn>();
  eng::Button* more = RoundButton(barObj, menu::kMoreGamesButton, "ui/icon_more", nullptr);
  Rect(more)->Place({0, 0.5f}, {4 + 3 * 96, 0}, {kRoundButton, kRoundButton});
  more->gameObject()->AddComponent<MoreGameBtn>();

  // --- the tutorial's reminders
  GUIAnimationEvent* takeGem = Reminder(canvas, menu::kTakeGemReminder, "Tap the machine\nfor free gems!", false,
                                        {0, 0.5f}, {kSideInset - 14, 168}, {40, -128});
  // The reminder's centre is at (180, 168) from the left middle of the screen, so the hand lands
  // at (220, 40), on the right part of the machine. Moving the machine means moving both.
  mm->takeGemEvent = takeGem;
  // Here the hand comes to (246, -156), at the lower right corner of the Shop button, which ends
  // at (243, -138).
  GUIAnimationEvent* openShop =
      Reminder(canvas, menu::kOpenShopReminder, "Spend them\nin the shop!", true, {0.5f, 0.5f}, {128, -196}, {118, 40});
  mm->openShopReminder = openShop->gameObject();

  // Built after the menu's widgets and reminders so that the open dialog is drawn over them.
  BuildShop(canvas, mm);
  auto* clicks = canvas->AddComponent<ButtonClicks>();
  clicks->source = mm->sfx;

  // A picture with a link; nothing in the game opens it yet.
  {
    eng::RectTransform* r = UIFactory::CreateRect(canvas, menu::kBannerDialog);
    r->StretchToParent();
    GameObject* root = r->gameObject();
    UIFactory::CreateImage(root, "Backdrop", "", kDim)->rectTransform()->StretchToParent();
    eng::Image* picture = UIFactory::CreateImage(root, "Picture", "ui/panel");
    picture->preserveAspect = true;
    picture->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {720, 480});
    auto* banner = root->AddComponent<BannerDialog>();
    banner->image = picture;
    // The picture itself is the link's button. The close button is its child and lies over its
    // corner, so a tap there is meant for closing.
    auto* open = picture->gameObject()->AddComponent<eng::Button>();
    eng::Ref<BannerDialog> bref(banner);
    OnClick(open, [bref] {
      if (BannerDialog* b = bref.Get()) b->OpenUrl();
    });
    eng::Button* shut = RoundButton(picture->gameObject(), "Close", "ui/icon_close", nullptr);
    Rect(shut)->Place({1, 1}, {26, 26}, {kRoundButton, kRoundButton});
    OnClick(shut, [bref] {
      if (BannerDialog* b = bref.Get()) b->Close();
    });
    root->SetActive(false);
  }

  BuildMissRewardView(canvas);
  AdvertsForScene(scene, true);
}

}  // namespace

// Only stores the builder under the scene's name; no menu object is created by this call.
void RegisterMainMenuScene(eng::Runtime& runtime) { runtime.RegisterScene(Scenes::MAIN_MENU, BuildMainMenu); }
