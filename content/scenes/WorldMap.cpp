/*
 * Builds the world map from a JSON layout: sections stacked upwards in a scroll view, with level
 * markers and doors standing on them, the character beside the farthest open door, and a top bar.
 * Rooms are not built with the map. Registration stores a builder for each under a path, and a
 * door carries the same path together with the object its room goes under. Progress comes from
 * Attributes, Prefs and LevelManager, so these must be set before the scene is built. The
 * screenshot director at the end does just that, then loads the same scene.
 */
#include "content/scenes/WorldMap.h"

#include "content/scenes/Adverts.h"
#include "content/scenes/UiKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/menu/FinaleDoor.h"
#include "game/menu/LargeChest.h"
#include "game/menu/MapBackKey.h"
#include "game/menu/MapSelector.h"
#include "game/menu/MapTitle.h"
#include "game/menu/PyramidDoor.h"
#include "game/menu/RoomController.h"
#include "game/menu/ScrollController.h"
#include "game/menu/ScrollUtil.h"
#include "game/menu/SmallChest.h"
#include "game/menu/StarTotal.h"
#include "game/ui/AnimatedOffset.h"
#include "game/ui/GUIAnimationEvent.h"

using eng::Color;
using eng::GameObject;
using eng::UIFactory;
using eng::Vector2;
using eng::Vector3;

// These names are also lookup keys: the screenshot director finds a door through the same function
// that named it.
std::string mapui::DoorName(int v) { return "Door" + std::to_string(v); }
std::string mapui::MarkerName(int level) { return "Marker" + std::to_string(level); }
std::string mapui::RoomName(int first) { return "Room" + std::to_string(first); }
std::string mapui::LevelButtonName(int level) { return "Level" + std::to_string(level); }

// A missing or unreadable file gives a warning and the default layout, from which the map still
// builds, without sections, markers or doors.
MapLayout MapLayout::Load() {
  MapLayout layout;
  std::string text;
  if (!eng::Files::ReadAllText(eng::Assets::PathOf("map/layout.json"), text)) {
    eng::Log::Warning("Map layout not found");
    return layout;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value. The object test matters
  // as well, because value() throws on anything that is not an object.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::Warning("Map layout unreadable");
    return layout;
  }
  layout.sectionWidth = j.value("sectionWidth", 1680.0f);
  layout.sectionHeight = j.value("sectionHeight", 720.0f);
  layout.finaleScale = j.value("finaleScale", 1.0f);
  // The order counts: markers and doors refer to a section by its index in this list, and index 0
  // is the lowest on the map. A skipped entry moves the later ones down by one.
  if (j.contains("sections") && j["sections"].is_array())
    for (const auto& s : j["sections"])
      if (s.is_string()) layout.sections.push_back(s.get<std::string>());
  // Doors and markers have the same shape except for the key that holds their number. An absent
  // list adds nothing, and an absent number reads as 0. Section indexes are not checked here; the
  // map builder skips spots whose section does not exist.
  auto spots = [&](const char* key, const char* valueKey, std::vector<Spot>& out) {
    if (!j.contains(key) || !j[key].is_array()) return;
    for (const auto& e : j[key]) {
      if (!e.is_object()) continue;
      Spot s;
      s.value = e.value(valueKey, 0);
      s.section = e.value("section", 0);
      s.x = e.value("x", 0.0f);
      s.y = e.value("y", 0.0f);
      out.push_back(s);
    }
  };
  spots("doors", "activeValue", layout.doors);
  spots("markers", "level", layout.markers);
  return layout;
}

namespace {

constexpr Color kInk{0.169f, 0.133f, 0.2f, 1};
constexpr Color kCream{1.0f, 0.96f, 0.86f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDim{0.05f, 0.04f, 0.09f, 0.55f};
// White without opacity, unlike uikit::kClear, which keeps the backdrop's dark tint.
constexpr Color kClear{1, 1, 1, 0};
constexpr float kBarButton = 84;
constexpr float kSideInset = 44;
constexpr float kDoorScale = 0.85f;
// Comes to 102 by 136.
constexpr Vector2 kDoorSize{120 * kDoorScale, 160 * kDoorScale};
// One past the 90 playable levels, so it names a door and a room but no level button.
constexpr int kFinale = 91;
constexpr int kRoomColumns = 5;
// Buttons are 104 wide, so this leaves 24 between neighbours.
constexpr float kChestStep = 128;

// The last level behind the door that opens at `first`.
int GroupEnd(int first) {
  // Takes the first entry that is not below `first`, so finalLevels must be in ascending order. If
  // there is none, the group is that single value.
  for (int f : LevelManager::finalLevels)
    if (f >= first) return f;
  return first;
}

// The key that ties a door to its room. BuildDoor and the registration both use it, and a door
// whose path was never registered would have no room to make.
std::string RoomPath(int first) { return "Map/Room/" + std::to_string(first); }

// "World 2   11 - 20": the group's positions within its world.
std::string GroupCaption(int first) {
  int last = GroupEnd(first);
  // A world is 30 levels: 30 gives 29 / 30 + 1 = 1, and 31 gives 30 / 30 + 1 = 2.
  int world = (first - 1) / 30 + 1;
  std::string range = LargeChest::PositionText(first);
  if (last != first) range += " - " + LargeChest::PositionText(last);
  return "World " + std::to_string(world) + "   " + range;
}

// The character's picture for the chosen character.
std::string CharacterSprite() {
  int id = Attributes::selectedPlayer();
  std::string folder = id <= 0 ? "player/default" : "player/c" + std::to_string(id);
  // A character without an idle picture falls back to the default one. The test needs the full
  // file name, while the sprite name returned has neither the folder "sprites/" nor the extension:
  // character 3 gives "player/c3/idle".
  if (!eng::Files::FileExists(eng::Assets::PathOf("sprites/" + folder + "/idle.svg"))) folder = "player/default";
  return folder + "/idle";
}

// ---------------------------------------------------------------------------
// Widget builders.

eng::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color,
                 bool bold = true) {
  eng::Text* t = UIFactory::CreateText(parent, name, text, size, eng::TextAnchor::MiddleCenter, color);
  t->SetBold(bold);
  return t;
}

// Pictures let taps through unless asked otherwise, so a star on a button does not block the
// button.
eng::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, bool hit = false) {
  eng::Image* img = UIFactory::CreateImage(parent, name, sprite);
  img->preserveAspect = true;
  img->raycastTarget = hit;
  return img;
}

// Anchored at the section's lower-left corner, standing on `foot` (section
// pixels, y down) with its bottom middle.
void Stand(eng::RectTransform* rt, const MapLayout& layout, float x, float y, Vector2 size) {
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0};
  // The layout measures y from the top and the anchor from the bottom: y = 500 in a section 720
  // high stands 220 above its lower edge.
  rt->anchoredPosition = {x, layout.sectionHeight - y};
  rt->sizeDelta = size;
}

eng::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon) {
  return uikit::RoundButton(parent, name, icon, nullptr);
}

std::shared_ptr<eng::AnimationClip> DoorOpenClip() {
  // One clip serves all doors. "Border" and "Door" are the names BuildDoor gives the chains and
  // the slab, and the empty path is the door itself.
  static std::shared_ptr<eng::AnimationClip> clip = [] {
    auto c = eng::AnimationClip::Create("Open", 1.6f, false);
    c->AddEvent(0, "PlaySFX");
    // The chains shake and fall away, then the slab rises.
    c->LocalEulerZ("Border", {{0, 0}, {0.06f, 8}, {0.12f, -8}, {0.18f, 6}, {0.24f, -4}, {0.3f, 0}});
    // The chains vanish at 0.32, just after their shake has come to rest at 0.3.
    c->Active("Border", {{0, true}, {0.32f, false}});
    // The last picture is the one the door's base image already shows, so the slab ends up
    // matching what lies behind it.
    c->SpriteKeys("Door", {{0, "map/map_door_closed"},
                           {0.45f, "map/map_door_open_0"},
                           {0.8f, "map/map_door_open_1"},
                           {1.15f, "map/map_door_open_2"}});
    // The scale holds until the door is fully open at 1.15, then gives one short bump.
    c->LocalScale("", {{0, {1, 1, 1}}, {1.15f, {1, 1, 1}}, {1.27f, {1.12f, 1.12f, 1}}, {1.4f, {1, 1, 1}}});
    c->AddEvent(1.3f, "StopSFX");
    // Raised at the very end of the clip, so the whole opening is seen first.
    c->AddEvent(1.6f, "StartFirstLevel");
    return c;
  }();
  return clip;
}

// The room panel rises from below the screen and sinks back.
std::shared_ptr<eng::AnimationClip> SlideOutClip() {
  static std::shared_ptr<eng::AnimationClip> clip = [] {
    auto c = eng::AnimationClip::Create("SlideOut", 0.32f, false);
    // The start is a full canvas height below the resting place. The panel overshoots by 12 and
    // then settles at 0.
    c->LocalPosition(
        "Panel",
        {{0, {0, -720, 0}}, {0.14f, {0, -160, 0}}, {0.22f, {0, -20, 0}}, {0.27f, {0, 12, 0}}, {0.32f, {0, 0, 0}}});
    c->ColorCurve("Backdrop", {{0, Color{kDim.r, kDim.g, kDim.b, 0}}, {0.2f, kDim}});
    return c;
  }();
  return clip;
}

std::shared_ptr<eng::AnimationClip> SlideBackClip() {
  static std::shared_ptr<eng::AnimationClip> clip = [] {
    auto c = eng::AnimationClip::Create("SlideBack", 0.22f, false);
    // Begins where SlideOut ends, lifts by 16 and then drops a full canvas height.
    c->LocalPosition("Panel", {{0, {0, 0, 0}}, {0.06f, {0, 16, 0}}, {0.22f, {0, -720, 0}}});
    c->ColorCurve("Backdrop", {{0, kDim}, {0.22f, Color{kDim.r, kDim.g, kDim.b, 0}}});
    // Raised when the panel is already out of view, so closing up at this point is not seen.
    c->AddEvent(0.22f, "OnClose");
    return c;
  }();
  return clip;
}

std::shared_ptr<eng::AnimationClip> IdleClip() {
  static std::shared_ptr<eng::AnimationClip> clip = [] {
    auto c = eng::AnimationClip::Create("Idle", 1.2f, true);
    // The last key equals the first, so the loop has no jump. Stand puts the character's pivot at
    // its feet, so the squash keeps them on the ground.
    c->LocalScale("", {{0, {1, 1, 1}}, {0.6f, {1.04f, 0.95f, 1}}, {1.2f, {1, 1, 1}}});
    return c;
  }();
  return clip;
}

// A level button of a room: the chest with the level's position and three
// stars under it.
GameObject* LevelButton(GameObject* parent, int level) {
  eng::Image* face = UIFactory::CreateImage(parent, mapui::LevelButtonName(level), "map/level_button");
  face->preserveAspect = true;
  GameObject* go = face->gameObject();
  go->transform().SetParent(&parent->transform(), false);
  face->rectTransform()->sizeDelta = {104, 104};
  auto* b = go->AddComponent<eng::Button>();
  b->targetGraphic = face;
  // The locked look follows from the button being not interactable; no separate picture has to be
  // switched.
  b->transition = eng::Selectable::Transition::SpriteSwap;
  b->disabledSprite = "map/level_button_locked";
  // The chest is given the level number, its two texts, which start empty, and its three stars.
  // Opening the level goes through its Play.
  auto* chest = go->AddComponent<LargeChest>();
  chest->level = level;
  chest->disableStar = "ui/star_off";
  eng::Text* text = Label(go, "LevelText", "", 40, kInk);
  text->rectTransform()->StretchToParent(8, 16, 8, 10);
  chest->levelText = text;
  eng::Text* best = Label(go, "BestText", "", 24, kCream);
  best->rectTransform()->Place({0.5f, 1}, {0, 24}, {104, 30});
  chest->bestText = best;
  for (int i = 0; i < 3; ++i) {
    eng::Image* star = Picture(go, "Star" + std::to_string(i), "ui/star_on");
    float x = (static_cast<float>(i) - 1) * 32;
    // With the 20 taken off below, the outer stars sit at -30 and the middle one at -36, which
    // makes a shallow arc under the button.
    float y = i == 1 ? -16.0f : -10.0f;
    star->rectTransform()->Place({0.5f, 0}, {x, y - 20}, {34, 34});
    chest->stars[static_cast<size_t>(i)] = star;
  }
  // The handle yields null once the chest is gone, and the click then does nothing.
  eng::Ref<LargeChest> ref(chest);
  b->onClick.AddListener([ref] {
    if (LargeChest* c = ref.Get()) c->Play();
  });
  return go;
}

// A door's room: a dimmed backdrop that closes it when tapped, and a panel
// with the group's level buttons; more than five scroll sideways with arrows.
void BuildRoom(GameObject& root, int first) {
  root.name = mapui::RoomName(first);
  eng::RectTransform* rootRect = eng::RectTransform::Of(&root);
  rootRect->StretchToParent();
  auto* room = root.AddComponent<RoomController>();
  auto* events = root.AddComponent<GUIAnimationEvent>();
  auto* anim = root.AddComponent<eng::Animator>();
  // The one flag drives the whole panel: true slides it out and false slides it back.
  anim->AddBool(RoomController::SLIDE_OUT);
  // A state without a clip: nothing moves until the flag is set.
  anim->AddState("Hidden", nullptr);
  anim->AddState("SlideOut", SlideOutClip());
  anim->AddState("SlideBack", SlideBackClip());
  using eng::Condition;
  using eng::ConditionMode;
  anim->AddTransition("Hidden", "SlideOut", {{RoomController::SLIDE_OUT, ConditionMode::If}});
  anim->AddTransition("SlideOut", "SlideBack", {{RoomController::SLIDE_OUT, ConditionMode::IfNot}});
  // Lets a room that is sliding away come out again when the flag is set once more.
  anim->AddTransition("SlideBack", "SlideOut", {{RoomController::SLIDE_OUT, ConditionMode::If}});
  room->guiEvent = events;
  room->animator = anim;
  eng::Ref<RoomController> ref(room);
  auto close = [ref] {
    if (RoomController* r = ref.Get()) r->Close();
  };

  // Made before the panel so that the panel draws over it. Its button and the round close button
  // share the same close action.
  eng::Image* backdrop = UIFactory::CreateImage(&root, "Backdrop", "", kDim);
  backdrop->rectTransform()->StretchToParent();
  backdrop->gameObject()->AddComponent<eng::Button>()->onClick.AddListener(close);

  // The finale is a group of one whatever the list of final levels says.
  int last = first == kFinale ? first : GroupEnd(first);
  int count = last - first + 1;
  bool scrolls = count > kRoomColumns;
  int shown = std::min(count, kRoomColumns);
  float listWidth = static_cast<float>(shown) * kChestStep;
  // Five columns take 640, so a scrolling room is 840 wide, with 200 kept for the arrows, and one
  // with exactly five is 730. Three levels would need 474 and get the minimum of 560.
  Vector2 panelSize{std::max(560.0f, listWidth + (scrolls ? 200.0f : 90.0f)), first == kFinale ? 420.0f : 380.0f};
  eng::Image* panel = UIFactory::CreateImage(&root, "Panel", "map/map_room");
  panel->border = {40, 40, 40, 40};
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, panelSize);
  panel->gameObject()->AddComponent<AnimatedOffset>();
  GameObject* p = panel->gameObject();
  // The panel takes taps, so a tap on it does not reach the backdrop.
  p->AddComponent<eng::Button>()->transition = eng::Selectable::Transition::None;

  eng::Text* title = Label(p, "Title", first == kFinale ? "The Summit" : GroupCaption(first), 36, kCream);
  title->rectTransform()->Place({0.5f, 1}, {0, -34}, {panelSize.x - 160, 56});
  eng::Button* closeButton = RoundButton(p, "Close", "ui/icon_close");
  eng::RectTransform::Of(closeButton->gameObject())->Place({1, 1}, {18, 18}, {72, 72});
  closeButton->onClick.AddListener(close);

  if (first == kFinale) {
    eng::Text* body = Label(p, "Body", "You have climbed all 90 levels!", 30, kCream, false);
    body->rectTransform()->Place({0.5f, 0.5f}, {0, 50}, {panelSize.x - 80, 50});
    Picture(p, "Star", "ui/star_on")->rectTransform()->Place({0.5f, 0.5f}, {-120, -40}, {96, 96});
    eng::Text* total = Label(p, "Total", "", 56, kWhite);
    total->rectTransform()->Place({0.5f, 0.5f}, {50, -40}, {260, 80});
    // The label starts empty and is handed to StarTotal, the component the top bar's star plate
    // uses too.
    auto* sum = p->AddComponent<StarTotal>();
    sum->label = total;
    eng::Text* caption = Label(p, "Caption", "stars earned", 26, kCream, false);
    caption->rectTransform()->Place({0.5f, 0}, {0, 40}, {400, 40});
    return;
  }

  GameObject* row = nullptr;
  if (scrolls) {
    eng::RectTransform* view = UIFactory::CreateRect(p, "List");
    view->Place({0.5f, 0.5f}, {0, -28}, {listWidth, 190});
    // Cuts off the buttons that lie outside the five visible columns.
    view->gameObject()->AddComponent<eng::Mask>();
    // A clear picture so drags between the buttons reach the list.
    view->gameObject()->AddComponent<eng::Image>("", kClear);
    auto* scroll = view->gameObject()->AddComponent<eng::ScrollRect>();
    scroll->vertical = false;
    eng::RectTransform* content = UIFactory::CreateRect(view->gameObject(), "Content");
    // Anchored to the left edge over the full height, with the pivot on the left, so the list
    // opens at the group's first level.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->anchoredPosition = {0, 0};
    // Ten levels make 1280, twice the width of the view. The height of 0 adds nothing to the
    // stretched anchors.
    content->sizeDelta = {static_cast<float>(count) * kChestStep, 0};
    scroll->content = content;
    row = content->gameObject();

    auto* util = p->AddComponent<ScrollUtil>();
    util->scroll = scroll;
    eng::Ref<ScrollUtil> u(util);
    eng::Button* back = RoundButton(p, "Back", "ui/icon_next");
    eng::RectTransform::Of(back->gameObject())->Place({0, 0.5f}, {24, -28}, {72, 72});
    // The next arrow, turned to point back.
    if (eng::Transform* icon = back->transform()->Find("Icon")) icon->SetLocalEulerAngles({0, 0, 180});
    eng::Button* next = RoundButton(p, "Next", "ui/icon_next");
    eng::RectTransform::Of(next->gameObject())->Place({1, 0.5f}, {-24, -28}, {72, 72});
    back->onClick.AddListener([u] {
      if (ScrollUtil* s = u.Get()) s->Back();
    });
    next->onClick.AddListener([u] {
      if (ScrollUtil* s = u.Get()) s->Next();
    });
    util->backButton = back->gameObject();
    util->nextButton = next->gameObject();
    // The list starts at its left end, where there is nothing to go back to.
    back->gameObject()->SetActive(false);
    // Drags move the list as well as the arrows do, so the arrows are brought up to date from the
    // scroll itself.
    scroll->onValueChanged.AddListener([u](Vector2) {
      if (ScrollUtil* s = u.Get()) s->SetNavButtonState();
    });
  } else {
    // Same place and size as the scrolling view, so the loop below lays out buttons the same way
    // in both cases.
    eng::RectTransform* r = UIFactory::CreateRect(p, "List");
    r->Place({0.5f, 0.5f}, {0, -28}, {listWidth, 190});
    row = r->gameObject();
  }
  for (int level = first; level <= last; ++level) {
    GameObject* b = LevelButton(row, level);
    auto* rt = eng::RectTransform::Of(b);
    rt->anchorMin = rt->anchorMax = {0, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    // Centres fall in the middle of each step: 64 for the first level, 192 for the second, and 576
    // for the fifth in a list 640 wide.
    rt->anchoredPosition = {kChestStep * (static_cast<float>(level - first) + 0.5f), 16};
  }
  root.SetActive(false);
}

// A door with its closed slab and chains, the plate with its levels, and its
// opening animation (disabled until the door unlocks).
PyramidDoor* BuildDoor(GameObject* section, const MapLayout& layout, const MapLayout::Spot& spot, GameObject* rooms) {
  bool finale = spot.value == kFinale;
  Vector2 size = finale ? Vector2{kDoorSize.x * layout.finaleScale, kDoorSize.y * layout.finaleScale} : kDoorSize;
  // The base is the open doorway and takes the taps. The slab and chains lie over it and let taps
  // through, so the door answers in whatever state they are.
  eng::Image* base = UIFactory::CreateImage(section, mapui::DoorName(spot.value), "map/map_door_open_2");
  GameObject* go = base->gameObject();
  Stand(base->rectTransform(), layout, spot.x, spot.y, size);
  auto* button = go->AddComponent<eng::Button>();
  button->targetGraphic = base;
  // Both kinds are set up through the base type; just the component added differs.
  PyramidDoor* door = finale ? go->AddComponent<FinaleDoor>() : go->AddComponent<PyramidDoor>();
  door->activeValue = spot.value;
  door->roomPrefab = {RoomPath(spot.value)};
  door->roomParent = rooms;
  eng::Image* closed = UIFactory::CreateImage(go, "Door", "map/map_door_closed");
  closed->rectTransform()->StretchToParent();
  closed->raycastTarget = false;
  eng::Image* chains = UIFactory::CreateImage(go, "Border", "map/map_door_chains");
  chains->rectTransform()->StretchToParent();
  chains->raycastTarget = false;
  door->door = closed->gameObject();
  door->border = chains->gameObject();
  auto* anim = go->AddComponent<eng::Animator>();
  anim->AddState("Open", DoorOpenClip());
  // An enabled animator would play the opening, with its sound and its StartFirstLevel event,
  // without any unlock.
  anim->SetEnabled(false);
  door->animator = anim;
  eng::Ref<PyramidDoor> ref(door);
  button->onClick.AddListener([ref] {
    if (PyramidDoor* d = ref.Get()) d->Open();
  });

  eng::Image* plate = UIFactory::CreateImage(go, "Plate", "ui/toast");
  plate->raycastTarget = false;
  plate->rectTransform()->Place({0.5f, 0}, {0, -34}, {finale ? 190.0f : 150.0f, 40});
  std::string caption = finale ? "The End" : LargeChest::PositionText(spot.value);
  // The finale has a fixed caption, and a group of one level shows a single number without a
  // range.
  if (!finale && GroupEnd(spot.value) != spot.value) caption += " - " + LargeChest::PositionText(GroupEnd(spot.value));
  Label(plate->gameObject(), "Text", caption, 24, kWhite)->rectTransform()->StretchToParent(6, 4, 6, 6);
  return door;
}

// A level's marker on the road: a small chest with the stars earned.
void BuildMarker(GameObject* section, const MapLayout& layout, const MapLayout::Spot& spot) {
  eng::Image* img = UIFactory::CreateImage(section, mapui::MarkerName(spot.value), "map/marker");
  img->preserveAspect = true;
  img->raycastTarget = false;
  eng::RectTransform* rt = img->rectTransform();
  rt->anchorMin = rt->anchorMax = {0, 0};
  // Unlike a door, a marker is centred on its spot instead of standing on it.
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {spot.x, layout.sectionHeight - spot.y};
  rt->sizeDelta = {44, 44};
  auto* chest = img->gameObject()->AddComponent<SmallChest>();
  chest->level = spot.value;
  chest->disableChest = "map/marker_locked";
  for (int i = 0; i < 3; ++i) {
    eng::Image* star = Picture(img->gameObject(), "Star" + std::to_string(i), "ui/star_on");
    float x = (static_cast<float>(i) - 1) * 15;
    // Stars at -15, 0 and 15 above the chest, the middle one 5 higher: the arc is the reverse of
    // the one under a level button.
    star->rectTransform()->Place({0.5f, 1}, {x, i == 1 ? 16.0f : 11.0f}, {18, 18});
    chest->stars[static_cast<size_t>(i)] = star;
  }
}

// The farthest door the player has opened, where the character waits; the
// door being unlocked counts once its level has started.
const MapLayout::Spot* FarthestOpenDoor(const MapLayout& layout) {
  // Points into the layout passed in, so it must not outlive it. Stays null when no door is open.
  const MapLayout::Spot* best = nullptr;
  int highest = Attributes::highest_level();
  int stored = eng::Prefs::GetInt(Strings::CURRENT_LEVEL, 0);
  for (const auto& d : layout.doors) {
    // The finale goes by the stored current level, the other doors by the highest level. With 14
    // as the highest, a door at 11 is open and one at 21 is not.
    bool open = d.value == kFinale ? stored >= kFinale : d.value <= highest;
    // Leaving this door out keeps the character at the previous one while the new door opens.
    if (!open || d.value == LevelManager::unlockLevel) continue;
    if (!best || d.value > best->value) best = &d;
  }
  return best;
}

void BuildMapSelector(eng::Scene& scene) {
  MapLayout layout = MapLayout::Load();
  // At least one, so the content keeps a height and the scroll components get a usable count even
  // when the layout failed to load.
  const int sections = std::max(1, static_cast<int>(layout.sections.size()));

  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = eng::Camera::MainCameraTag;
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<eng::Camera>()->SetBackgroundColor({0.56f, 0.83f, 0.42f, 1});

  GameObject* canvas = UIFactory::CreateCanvas(scene, "Map", {1280, 720}, 1.0f);
  AdvertsForScene(scene, true);

  GameObject* mapObj = scene.CreateObject("MapSelector");
  auto* map = mapObj->AddComponent<MapSelector>();
  auto* sfx = mapObj->AddComponent<eng::AudioSource>();
  sfx->SetClip(eng::AudioClip::Load("unlock"));
  map->sfx = sfx;
  mapObj->AddComponent<MapBackKey>();

  // The map: a scroll view over the whole screen, one section per screen.
  eng::RectTransform* viewRect = UIFactory::CreateRect(canvas, mapui::kMapView);
  viewRect->StretchToParent();
  GameObject* view = viewRect->gameObject();
  view->AddComponent<eng::Mask>();
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  // The map moves up and down only, and does not coast on after a drag. The controller on the same
  // object is given the number of sections.
  scroll->horizontal = false;
  scroll->inertia = false;
  auto* controller = view->AddComponent<ScrollController>();
  controller->fragmentCount = sections;
  map->scrollController = controller;

  eng::RectTransform* content = UIFactory::CreateRect(view, "Content");
  // Stretched across the view and pinned to its bottom edge, so the first section is what shows at
  // offset 0. Four sections of 720 would make the content 2880 high.
  content->anchorMin = {0, 0};
  content->anchorMax = {1, 0};
  content->pivot = {0.5f, 0};
  content->anchoredPosition = {0, 0};
  content->sizeDelta = {0, layout.sectionHeight * static_cast<float>(sections)};
  scroll->content = content;

  // Rooms open above the map and the top bar.
  eng::RectTransform* roomsRect = UIFactory::CreateRect(canvas, "Rooms");
  roomsRect->StretchToParent();

  std::vector<GameObject*> sectionObjs;
  for (int s = 0; s < static_cast<int>(layout.sections.size()); ++s) {
    eng::Image* img = UIFactory::CreateImage(content->gameObject(), "Section" + std::to_string(s), layout.sections[s]);
    eng::RectTransform* rt = img->rectTransform();
    // Centred, so a screen narrower than the section loses the same amount on both sides.
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, layout.sectionHeight * static_cast<float>(s)};
    rt->sizeDelta = {layout.sectionWidth, layout.sectionHeight};
    sectionObjs.push_back(img->gameObject());
  }
  // An index outside the list gives null, and the callers below then leave that marker, door or
  // character out.
  auto sectionOf = [&](int s) -> GameObject* {
    return s >= 0 && s < static_cast<int>(sectionObjs.size()) ? sectionObjs[static_cast<size_t>(s)] : nullptr;
  };

  // Markers go first, so a door that overlaps one draws over it. The character, made after both,
  // stands in front.
  for (const auto& m : layout.markers)
    if (GameObject* s = sectionOf(m.section)) BuildMarker(s, layout, m);
  for (const auto& d : layout.doors)
    if (GameObject* s = sectionOf(d.section)) BuildDoor(s, layout, d, roomsRect->gameObject());

  if (const MapLayout::Spot* at = FarthestOpenDoor(layout))
    if (GameObject* s = sectionOf(at->section)) {
      float scale = at->value == kFinale ? layout.finaleScale : 1.0f;
      // Beside the door, on a side that stays in view on the narrowest
      // screen (4:3; the canvas keeps its height, so narrower screens show
      // less of the section's width), and of those the side the road's
      // markers leave free.
      constexpr float kHalfWidth = 36;
      // Half of a 960-wide view less half the character: 480 - 36 = 444. In a section 1680 wide,
      // the character's middle must then lie between 396 and 1284.
      const float seen = 720.0f * 4 / 3 / 2 - kHalfWidth;
      auto inView = [&](float cx) { return std::fabs(cx - layout.sectionWidth / 2) <= seen; };
      float best = -1, x = at->x;
      bool bestSeen = false;
      for (float side : {-1.0f, 1.0f}) {
        // The step to the side grows with the finale's larger door. The huge starting distance
        // means a section without markers counts as entirely free.
        float cx = at->x + side * 80 * scale, nearest = 1e9f;
        // Distances are taken to a point 30 above the door's foot, nearer the character's middle
        // than its feet.
        for (const auto& m : layout.markers)
          if (m.section == at->section) nearest = std::min(nearest, std::hypot(m.x - cx, m.y - (at->y - 30)));
        bool visible = inView(cx);
        // A side in view beats one that is not, and between equals the one farther from its
        // nearest marker wins; a tie keeps the left. For a door at 420, the left spot at 340 is
        // out of view, so the right one at 500 is taken however close a marker is.
        if ((visible && !bestSeen) || (visible == bestSeen && nearest > best)) best = nearest, x = cx, bestSeen = visible;
      }
      // With neither side in view, the better one is pulled in to the nearest visible position.
      if (!bestSeen) x = std::clamp(x, layout.sectionWidth / 2 - seen, layout.sectionWidth / 2 + seen);
      eng::Image* hero = Picture(s, mapui::kCharacter, CharacterSprite());
      // Layout y grows downwards, so the character stands 4 lower than the door, slightly in front
      // of it.
      Stand(hero->rectTransform(), layout, x, at->y + 4, {2 * kHalfWidth, 2 * kHalfWidth});
      auto* idle = hero->gameObject()->AddComponent<eng::Animator>();
      idle->AddState("Idle", IdleClip());
    }

  // The top bar: back to the menu, the section's name, the stars so far.
  eng::Button* back = RoundButton(canvas, mapui::kBackButton, "ui/icon_home");
  eng::RectTransform::Of(back->gameObject())->Place({0, 1}, {kSideInset, -6}, {kBarButton, kBarButton});
  eng::Ref<MapSelector> mapRef(map);
  back->onClick.AddListener([mapRef] {
    if (MapSelector* m = mapRef.Get()) m->BackToMainMenu();
  });

  eng::Image* titlePlate = UIFactory::CreateImage(canvas, "TitlePlate", "ui/toast");
  // The plates let touches through, so a drag that starts on one still moves the map.
  titlePlate->raycastTarget = false;
  titlePlate->rectTransform()->Place({0.5f, 1}, {0, -14}, {300, 70});
  eng::Text* title = Label(titlePlate->gameObject(), mapui::kTitle, "World 1", 36, kWhite);
  title->rectTransform()->StretchToParent(10, 6, 10, 8);
  auto* titler = titlePlate->gameObject()->AddComponent<MapTitle>();
  titler->scroll = scroll;
  titler->label = title;
  // The same count the scroll controller gets; the two have to agree on how many sections there
  // are.
  titler->fragmentCount = sections;

  eng::Image* starPlate = UIFactory::CreateImage(canvas, "StarPlate", "ui/toast");
  starPlate->raycastTarget = false;
  starPlate->rectTransform()->Place({1, 1}, {-kSideInset, -14}, {250, 70});
  Picture(starPlate->gameObject(), "Star", "ui/star_on")->rectTransform()->Place({0, 0.5f}, {16, 0}, {50, 50});
  eng::Text* stars = Label(starPlate->gameObject(), "Stars", "", 32, kWhite);
  stars->rectTransform()->Place({0, 0.5f}, {72, 0}, {170, 56});
  stars->SetWordWrap(false);
  starPlate->gameObject()->AddComponent<StarTotal>()->label = stars;

  // The top bar was added to the canvas after the rooms' parent and would otherwise draw over an
  // open room.
  roomsRect->SetAsLastSibling();
}

}  // namespace

void RegisterMapSelectorScene(eng::Runtime& runtime) {
  runtime.RegisterScene(Scenes::MAP_SCENE, BuildMapSelector);
  // One room per door: the first door's, the one after each group's last
  // level, and the finale's.
  std::vector<int> firsts = {1};
  // A group that ends at level 10 calls for a room starting at 11, and the one that ends at 90
  // gives the finale's 91.
  for (int last : LevelManager::finalLevels) firsts.push_back(last + 1);
  // Each builder keeps its own copy of the number, since it runs after this function has returned.
  for (int first : firsts)
    eng::Templates::Register(RoomPath(first), [first](GameObject& root) { BuildRoom(root, first); });
}

// ---------------------------------------------------------------------------
// Screenshot scenes.

namespace {

// Lives in the persistent scene: sets the profile up, loads the map and
// steers it into the state of its shot.
class MapShotDirector : public eng::Component {
 public:
  // Selects the state to set up. "fresh" matches no branch in Start, so that shot shows the
  // profile as it stands.
  std::string shot;

  void Start() override {
    // Stars as a player would have them: mostly three, some fewer.
    auto earn = [](int upTo) {
      // The one-star test comes first: levels 3 and 10 get one star, 2 and 6 get two, and the rest
      // of the first ten get three.
      for (int level = 1; level <= upTo; ++level)
        Attributes::SetStars(level, level % 7 == 3 ? 1 : level % 4 == 2 ? 2 : 3);
    };
    if (shot == "room") {
      earn(10);
      Attributes::SetStars(11, 3);
      Attributes::SetStars(12, 1);
      Attributes::SetStars(13, 2);
      Attributes::set_highest_level(14);
      // Level 14 played, not yet completed: its button shows the best.
      Attributes::SetBestProgress(Attributes::LevelKey(14), 62);
    } else if (shot == "unlock") {
      // With both values at 31, the door counts as being unlocked, so the character waits at the
      // one before it.
      earn(30);
      Attributes::set_highest_level(31);
      LevelManager::unlockLevel = 31;
    } else if (shot == "top") {
      earn(90);
      Attributes::set_highest_level(91);
      eng::Prefs::SetInt(Strings::MAP_POSITION, 3);
    }
    // Comes last because the map reads the profile while it is being built.
    Scenes::Load(Scenes::MAP_SCENE);
  }

  void Update() override {
    // Frames are counted only while the map is the current scene, so the time spent loading it
    // does not matter.
    if (!Scenes::IsScene(Scenes::MAP_SCENE)) return;
    ++frame_;
    // Happens once, a few frames in, after the map has had time to start. A missing door leaves
    // the map as it is.
    if (shot == "room" && frame_ == 5)
      if (GameObject* d = eng::Runtime::Current().ActiveScene().Find(mapui::DoorName(11)))
        if (auto* door = d->GetComponent<PyramidDoor>()) door->Open();
  }

 private:
  int frame_ = 0;
};

}  // namespace

void RegisterMapShotScenes() {
  // Without a running runtime there is nowhere to register, so the call does nothing.
  if (!eng::Runtime::HasCurrent()) return;
  for (const char* shot : {"fresh", "room", "unlock", "top"}) {
    std::string name = shot;
    eng::Runtime::Current().RegisterScene("MapShot/" + name, [name](eng::Scene& scene) {
      GameObject* obj = scene.CreateObject("MapShotDirector");
      obj->AddComponent<MapShotDirector>()->shot = name;
      // The director's own Start replaces this scene with the map. Without this it would go with
      // the scene, and its Update would never open the room.
      eng::Runtime::Current().DontDestroyOnLoad(obj);
    });
  }
}
