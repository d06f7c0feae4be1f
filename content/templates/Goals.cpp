/*
 * Registers the door, the treasure and the target, the objects that open during a level. They
 * share one pattern: an animator on the root changes a child named "Art", and the opening clip
 * sends "PlaySound" at its start and a closing event at its end. They differ in how opening
 * begins: the door's default state is the opening itself, the treasure's animator starts disabled,
 * and the target idles until its "Open" bool is set. Renaming the child would break the clips,
 * which find it by name.
 */
#include "content/templates/Kit.h"
#include "game/objects/SoundOnEvent.h"
#include "content/templates/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "game/objects/Door.h"
#include "game/objects/Item.h"
#include "game/objects/Target.h"
#include "game/objects/Treasure.h"

namespace {

// Pairs an audio source with the component that holds the clip, to go with the "PlaySound" event
// in the opening animations.
void AddSound(eng::GameObject& root, const char* clip) {
  root.AddComponent<eng::AudioSource>();
  root.AddComponent<SoundOnEvent>()->clip = eng::AudioClip::Load(clip);
}

}  // namespace

void RegisterGoalTemplates() {
  // The door fits one cell; its picture rises a little above the cell.
  eng::Templates::Register("Objects/Door", [](eng::GameObject& root) {
    root.layer = kit::Layer("Item");
    // The picture is 0.96 high in a 0.72 cell, so raising it by half the difference, 0.12, puts
    // its bottom at -0.36, on the cell's lower edge.
    eng::GameObject* art = kit::Child(root, "Art", {0, 0.12f, 0});
    kit::Sprite(*art, "objects/door_closed", kit::kItem, {0.72f, 0.96f});
    auto* anim = root.AddComponent<eng::Animator>();
    auto open = eng::AnimationClip::Create("open", 0.6f, false);
    open->SpriteKeys("Art", {{0, "objects/door_open_0"},
                             {0.15f, "objects/door_open_1"},
                             {0.3f, "objects/door_open_2"},
                             {0.45f, "objects/door_open_3"}});
    open->AddEvent(0, "PlaySound");
    open->AddEvent(0.6f, "OnOpen");
    // A looping clip of the last opening picture, so the door stays open for as long as this state
    // lasts.
    auto stay = eng::AnimationClip::Create("opened", 1, true);
    stay->SpriteKeys("Art", {{0, "objects/door_open_3"}});
    anim->AddState("Open", open);
    anim->AddState("Opened", stay);
    anim->SetDefaultState("Open");
    // With no conditions, the exit time alone decides: 1.0 is the whole clip, which lets "OnOpen"
    // at 0.6 seconds come before the change.
    anim->AddTransition("Open", "Opened", {}, true, 1.0f);
    AddSound(root, "door");
    auto* door = root.AddComponent<Door>();
    door->path = "Objects/Door";
    door->animator = anim;
  });

  eng::Templates::Register("Objects/Treasure", [](eng::GameObject& root) {
    root.layer = kit::Layer("Item");
    eng::GameObject* art = kit::Child(root, "Art");
    kit::Sprite(*art, "objects/treasure_closed", kit::kItem, {0.72f, 0.72f});
    // Smaller than the picture and shifted down, the trigger spans -0.33 to 0.17 in height, so
    // touching the picture's edge is not enough.
    kit::Box(root, {0.56f, 0.5f}, {0, -0.08f}, true);
    auto* anim = root.AddComponent<eng::Animator>();
    auto open = eng::AnimationClip::Create("open", 0.9f, false);
    open->SpriteKeys("Art", {{0, "objects/treasure_open_0"},
                          {0.15f, "objects/treasure_open_1"},
                          {0.3f, "objects/treasure_open_2"},
                          {0.45f, "objects/treasure_open_3"}});
    open->LocalScale("Art", {{0, {1, 1, 1}}, {0.3f, {1.15f, 1.15f, 1}}, {0.6f, {1, 1, 1}}});
    open->AddEvent(0, "PlaySound");
    // The last picture comes at 0.45 and the swelling ends at 0.6, which leaves the open chest in
    // view for 0.3 seconds before this event.
    open->AddEvent(0.9f, "AnimationEvent");
    anim->AddState("Open", open);
    anim->SetDefaultState("Open");
    anim->SetEnabled(false);  // until the character arrives
    AddSound(root, "treasure");
    auto* t = root.AddComponent<Treasure>();
    t->path = "Objects/Treasure";
    t->animator = anim;
  });

  eng::Templates::Register("Objects/Target", [](eng::GameObject& root) {
    root.layer = kit::Layer("Item");
    eng::GameObject* art = kit::Child(root, "Art");
    kit::Sprite(*art, "objects/target", kit::kItem, {0.72f, 0.72f});
    kit::Box(root, {0.5f, 0.6f}, {}, true);
    auto* anim = root.AddComponent<eng::Animator>();
    anim->AddBool("Open");
    auto idle = eng::AnimationClip::Create("idle", 1.2f, true);
    idle->LocalScale("Art", {{0, {1, 1, 1}}, {0.6f, {1.05f, 0.95f, 1}}, {1.2f, {1, 1, 1}}});
    auto open = eng::AnimationClip::Create("open", 0.5f, false);
    open->LocalScale("Art", {{0, {1, 1, 1}}, {0.25f, {1.4f, 1.4f, 1}}, {0.5f, {1.2f, 1.2f, 1}}});
    open->ColorCurve("Art", {{0, eng::Color::White()}, {0.5f, {1, 0.9f, 0.4f, 1}}});
    open->AddEvent(0, "PlaySound");
    open->AddEvent(0.5f, "OnOpened");
    anim->AddState("Idle", idle);
    anim->AddState("Open", open);
    anim->SetDefaultState("Idle");
    // There is no transition back, so clearing the bool later does not return an opened target to
    // idle.
    anim->AddTransition("Idle", "Open", {{"Open", eng::ConditionMode::If}});
    AddSound(root, "treasure");
    // An Item too, so that level files can name the target.
    auto* item = root.AddComponent<Item>();
    item->path = "Objects/Target";
    item->playsOutWhenLevelEnds = true;
    root.AddComponent<Target>()->animator = anim;
  });
}
