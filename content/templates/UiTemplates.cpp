/*
 * Builds the tutorial as one tree of objects, a canvas with a backdrop and a panel of three pages,
 * and registers the builder as a template. Looping clips on the root's animator show one page at a
 * time and move its hero. The clips find their targets by path, such as Panel/Page1/Stage/Hero, so
 * names given while building must match the paths in the clips. The trigger Next leads from page
 * to page and at last to a state that raises the event Finish.
 */
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/templates/Characters.h"
#include "content/templates/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/Attributes.h"
#include "game/ui/AnimatedOffset.h"
#include "game/ui/FacingImage.h"
#include "game/ui/LCDialog.h"
#include "game/ui/TutorialDialog.h"

using eng::Color;
using eng::GameObject;
using eng::UIFactory;
using eng::Vector2;

namespace {

using uikit::kDim;
using uikit::kHint;
using uikit::kInk;

// A centred label and a centred picture, placed at `pos` from the middle.
eng::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color,
                 bool bold, Vector2 pos, Vector2 box) {
  eng::Text* t = uikit::Label(parent, name, text, size, color, bold);
  t->rectTransform()->Place({0.5f, 0.5f}, pos, box);
  return t;
}

eng::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos, Vector2 size) {
  return uikit::Icon(parent, name, sprite, {0.5f, 0.5f}, pos, size);
}

// The character of the pages, moved by the clips.
// The tutorial shows the character the player chose, not always the first.
std::string HeroArt() {
  // An id that matches no entry falls back to the first character. The result ends in a slash,
  // because callers append a frame name such as jump.
  const int id = Attributes::selectedPlayer();
  for (const CharacterInfo& c : kCharacters)
    if (c.id == id) return std::string(c.art) + "/";
  return std::string(kCharacters[0].art) + "/";
}

// The clips' position keys start near zero though the hero stands off centre, so they count as
// offsets from pos: on page 3 it stands at x -180, and a key of 320 puts it at 140.
eng::Image* Hero(GameObject* parent, Vector2 pos) {
  eng::RectTransform* rt = UIFactory::CreateRect(parent, "Hero");
  rt->Place({0.5f, 0.5f}, pos, {96, 96});
  auto* img = rt->gameObject()->AddComponent<FacingImage>(HeroArt() + "idle");
  img->preserveAspect = true;
  img->raycastTarget = false;
  rt->gameObject()->AddComponent<AnimatedOffset>();
  return img;
}

// Both ends are laid, 72 apart and 72 wide, so -3 to 3 gives seven tiles without gaps. Their top
// edge is at -74 + 36 = -38, and the scenes rely on it: a hero 96 high at y 10 has its feet at 10
// - 48 = -38.
void Ground(GameObject* stage, int from, int to) {
  for (int i = from; i <= to; ++i)
    Picture(stage, "Ground" + std::to_string(i), "bricks/ground", {static_cast<float>(i) * 72, -74}, {72, 72});
}

// A page: the stage with its little scene, the explanation and the hint.
GameObject* Page(GameObject* panel, int number, const std::string& text, const std::string& hint) {
  eng::RectTransform* page = UIFactory::CreateRect(panel, "Page" + std::to_string(number));
  page->StretchToParent();
  GameObject* go = page->gameObject();
  eng::RectTransform* stage = UIFactory::CreateRect(go, "Stage");
  stage->Place({0.5f, 0.5f}, {0, 40}, {640, 230});
  Label(go, "Text", text, 30, kInk, false, {0, -126}, {700, 90});
  Label(go, "Hint", hint, 24, kHint, true, {0, -206}, {500, 40});
  // Only page 1 starts active, so the right page shows even before a clip has been applied.
  if (number != 1) go->SetActive(false);
  return stage->gameObject();
}

void TapHand(GameObject* stage, Vector2 pos) { Picture(stage, "Hand", "ui/tutorial_hand", pos, {110, 110}); }

// A hand tapping at time t of a page's clip.
void AddTap(eng::AnimationClip& clip, const std::string& path, float t) {
  // The scale rests at 1 until t, dips to 0.8 by t + 0.08 and is back at t + 0.2. Page 2 passes
  // 0.6, so the hand is fully pressed at 0.68, while the hero leaves the wall at 0.62.
  clip.LocalScale(path, {{0, {1, 1, 1}}, {t, {1, 1, 1}}, {t + 0.08f, {0.8f, 0.8f, 1}}, {t + 0.2f, {1, 1, 1}}});
}

// Keys all three pages at time 0, so entering a state hides the page before it as well as showing
// its own. A fourth page would need the bound raised here.
void ShowOnly(eng::AnimationClip& clip, int page) {
  for (int i = 1; i <= 3; ++i) clip.Active("Panel/Page" + std::to_string(i), {{0, i == page}});
}

// One key per 0.1 s with the end left out, because callers put their own key there: 0 to 0.5 gives
// run_0, run_1, run_2, run_3, run_0 at 0 to 0.4.
std::vector<eng::Keyframe<std::string>> RunFrames(float from, float to) {
  std::vector<eng::Keyframe<std::string>> keys;
  int i = 0;
  // Summing 0.1f is inexact; without the margin, t could land just below the end and add a run
  // frame right beside the caller's key.
  for (float t = from; t < to - 1e-4f; t += 0.1f, ++i)
    keys.push_back({t, HeroArt() + "run_" + std::to_string(i % 4)});
  return keys;
}

void BuildTutorial(GameObject& root) {
  eng::RectTransform::Of(&root)->StretchToParent();
  auto* canvas = root.AddComponent<eng::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 1.0f;
  canvas->sortingOrder = 50;  // above the heads-up display

  // The backdrop takes every tap: taps here turn pages, never reach the level.
  eng::Image* backdrop = UIFactory::CreateImage(&root, "Backdrop", "", kDim);
  backdrop->rectTransform()->StretchToParent();
  eng::Image* panel = UIFactory::CreateImage(&root, "Panel", "ui/panel");
  panel->border = {48, 48, 48, 48};
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, -10}, {800, 560});
  GameObject* p = panel->gameObject();
  Label(p, "Title", "How to play", 42, kInk, true, {0, 224}, {600, 60});

  // Page 1: a tap jumps.
  GameObject* s1 = Page(p, 1, "Your hero runs by itself.\nTap anywhere to jump.", "Tap to continue");
  Ground(s1, -3, 3);
  Hero(s1, {-60, 10});
  TapHand(s1, {200, 40});
  // Page 2: a tap against a wall jumps off it and turns around.
  GameObject* s2 = Page(p, 2, "Sliding down a wall? Tap to jump\noff it and turn around.", "Tap to continue");
  Ground(s2, -3, 3);
  // The wall's left edge is at 216 - 36 = 180. The hero, 96 wide at x 134, reaches 182 and so
  // touches it.
  for (int k = 0; k < 2; ++k)
    Picture(s2, "Wall" + std::to_string(k), "bricks/block", {216, -2 + 72.0f * static_cast<float>(k)}, {72, 72});
  Hero(s2, {134, 10});
  TapHand(s2, {-200, 70});
  // Page 3: the goal.
  GameObject* s3 = Page(p, 3, "Reach the treasure to win.\nMind the traps: each costs a life!", "Tap to play");
  Ground(s3, -3, 3);
  Picture(s3, "Spike", "traps/spike", {-20, -2}, {72, 72});
  eng::Image* chest = Picture(s3, "Treasure", "objects/treasure_closed", {216, 4}, {84, 84});
  chest->gameObject()->name = "Treasure";
  Hero(s3, {-180, 10});

  // Page clips loop until a tap; a page stays up at least 0.4 s, so a quick
  // double tap cannot skip one unread.
  auto page1 = eng::AnimationClip::Create("Page1", 1.4f, true);
  ShowOnly(*page1, 1);
  AddTap(*page1, "Panel/Page1/Stage/Hand", 0.05f);
  // The jump starts at 0.2, just after the hand is pressed at 0.13, and lands at 1.0. The first
  // and last keys agree, so the loop joins without a jerk.
  page1->LocalPosition("Panel/Page1/Stage/Hero",
                       {{0, {0, 0, 0}}, {0.2f, {0, 0, 0}}, {0.45f, {0, 68, 0}}, {0.6f, {0, 80, 0}},
                        {0.75f, {0, 68, 0}}, {1.0f, {0, 0, 0}}, {1.4f, {0, 0, 0}}});
  page1->SpriteKeys("Panel/Page1/Stage/Hero", {{0, HeroArt() + "run_0"}, {0.1f, HeroArt() + "run_1"},
                                               {0.2f, HeroArt() + "jump"}, {0.6f, HeroArt() + "fall"},
                                               {1.0f, HeroArt() + "run_2"}, {1.1f, HeroArt() + "run_3"},
                                               {1.2f, HeroArt() + "run_0"}, {1.3f, HeroArt() + "run_1"}});

  auto page2 = eng::AnimationClip::Create("Page2", 1.8f, true);
  ShowOnly(*page2, 2);
  AddTap(*page2, "Panel/Page2/Stage/Hand", 0.6f);
  page2->LocalPosition("Panel/Page2/Stage/Hero", {{0, {0, 70, 0}},
                                                  {0.62f, {0, 20, 0}},
                                                  {0.9f, {-110, 80, 0}},
                                                  {1.1f, {-190, 86, 0}},
                                                  {1.45f, {-290, 0, 0}},
                                                  {1.8f, {-290, 0, 0}}});
  // Stepped, so the hero turns at once; a blend from 1 to -1 would squeeze it through zero width.
  page2->LocalScale("Panel/Page2/Stage/Hero", {{0, {1, 1, 1}}, {0.62f, {-1, 1, 1}}, {1.8f, {-1, 1, 1}}},
                    eng::Interpolation::Step);
  page2->SpriteKeys("Panel/Page2/Stage/Hero", {{0, HeroArt() + "wallslide"},
                                               {0.62f, HeroArt() + "jump"},
                                               {1.1f, HeroArt() + "fall"},
                                               {1.45f, HeroArt() + "idle"}});

  auto page3 = eng::AnimationClip::Create("Page3", 2.2f, true);
  ShowOnly(*page3, 3);
  // The top of the leap at 0.75 is right over the spike: -180 + 160 = -20. The hero lands at x 60
  // and stops at 140, beside the treasure, which starts to open at that moment.
  page3->LocalPosition("Panel/Page3/Stage/Hero", {{0, {0, 0, 0}},
                                                  {0.5f, {80, 0, 0}},
                                                  {0.75f, {160, 80, 0}},
                                                  {1.0f, {240, 0, 0}},
                                                  {1.3f, {320, 0, 0}},
                                                  {2.2f, {320, 0, 0}}});
  auto heroKeys = RunFrames(0, 0.5f);
  heroKeys.push_back({0.5f, HeroArt() + "jump"});
  heroKeys.push_back({0.75f, HeroArt() + "fall"});
  for (auto& k : RunFrames(1.0f, 1.3f)) heroKeys.push_back(k);
  heroKeys.push_back({1.3f, HeroArt() + "idle"});
  page3->SpriteKeys("Panel/Page3/Stage/Hero", heroKeys);
  page3->SpriteKeys("Panel/Page3/Stage/Treasure", {{0, "objects/treasure_closed"},
                                                   {1.3f, "objects/treasure_open_0"},
                                                   {1.4f, "objects/treasure_open_1"},
                                                   {1.5f, "objects/treasure_open_2"},
                                                   {1.6f, "objects/treasure_open_3"}});

  // No transition leads out of Done and its clip does not loop, so Finish is raised once, on
  // entry.
  auto done = eng::AnimationClip::Create("Done", 0.1f, false);
  done->AddEvent(0, "Finish");

  auto* anim = root.AddComponent<eng::Animator>();
  anim->AddTrigger("Next");
  anim->AddState("Page1", page1);
  anim->AddState("Page2", page2);
  anim->AddState("Page3", page3);
  anim->AddState("Done", done);
  anim->SetDefaultState("Page1");
  const eng::Condition next{"Next", eng::ConditionMode::If};
  // The exit time is a share of the clip, so 0.4 s becomes 0.4 / 1.4, about 0.29. A clip whose
  // length changes needs its divisor changed too.
  anim->AddTransition("Page1", "Page2", {next}, true, 0.4f / 1.4f);
  anim->AddTransition("Page2", "Page3", {next}, true, 0.4f / 1.8f);
  anim->AddTransition("Page3", "Done", {next}, true, 0.4f / 2.2f);

  root.AddComponent<TutorialDialog>()->anim = anim;
}

}  // namespace

void RegisterUiTemplates() {
  eng::Templates::Register("UI/Tutorial", BuildTutorial);
  // The display's screenshot scenes come with its template, so every
  // runtime that has the play scene's content can make the shots.
  RegisterHudShotScenes();
}
