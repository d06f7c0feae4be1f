/*
 * Assembles the play scene and connects its parts as they are made: the background's renderer goes
 * to the LevelManager, the player and the HUD to the GameManager, the music source to the
 * SoundManager. The GameManager has to exist before the HUD and the play-test controls, which are
 * built around it.
 */
#include "content/scenes/GamePlay.h"

#include "content/scenes/Adverts.h"

#include "content/scenes/GamePlayHud.h"
#include "content/scenes/PlayTestControls.h"
#include "content/templates/Characters.h"
#include "content/templates/Kit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/AttemptTracker.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/editor/LevelEditor.h"
#include "game/objects/FallZone.h"
#include "game/player/PlayerController.h"
#include "engine/physics/Collider2D.h"
#include "game/ui/BackKeyPause.h"
#include "game/ui/Dialog.h"
#include "game/ui/HUDController.h"
#include "game/ui/SoundManager.h"

namespace {

// Music lives in its own folder beside the sound effects.
std::shared_ptr<eng::AudioClip> MusicClip(const std::string& name) {
  std::string path = eng::Assets::PathOf("music/" + name + ".wav");
  float length = eng::AudioClip::ReadLength(path);
  // A negative length means the file could not be read; the caller then leaves the track out.
  if (length < 0) return nullptr;
  return std::make_shared<eng::AudioClip>(name, path, length);
}

void BuildGamePlay(eng::Scene& scene) {
  auto& rt = eng::Runtime::Current();

  eng::GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = eng::Camera::MainCameraTag;
  // Raised by half the band, 0.45, so that the view of 5.76 + 0.9 = 6.66 runs from -2.88, the
  // level's lower edge, up to 3.78, with the band on top.
  cam->transform().SetPosition({0, kHudBand / 2, -10});
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->FitArea(kLevelWidth, kLevelHeight + kHudBand);
  camera->SetBackgroundColor({0.55f, 0.78f, 0.93f, 1});

  eng::GameObject* bg = scene.CreateObject("Background");
  bg->transform().SetPosition({0, kHudBand / 2, 10});
  auto* bgRenderer = kit::Sprite(*bg, "backgrounds/level1/lv1", kit::kBackground, {16.0f, 9.0f});

  eng::GameObject* lm = scene.CreateObject("LevelManager");
  lm->AddComponent<LevelManager>()->background = bgRenderer;

  eng::GameObject* fall = scene.CreateObject("FallZone");
  // The centre is at -2.88 - 1.2 = -4.08 and the box is 1 high, so its top lies 0.7 below the
  // level. It is four level widths wide to catch falls far out to the sides.
  fall->transform().SetPosition({0, -kLevelHeight / 2 - 1.2f, 0});
  kit::Box(*fall, {kLevelWidth * 4, 1.0f}, {}, true);
  fall->AddComponent<FallZone>();

  eng::GameObject* playerObj = rt.Instantiate(kCharacters[0].path);

  eng::GameObject* gmObj = scene.CreateObject("GameManager");
  auto* gm = gmObj->AddComponent<GameManager>();
  gmObj->AddComponent<AttemptTracker>();
  // If the template made no object, the player is left null here.
  gm->player = playerObj ? playerObj->GetComponent<PlayerController>() : nullptr;
  // Starts at 1 because character 0 is already in the scene; the others are only named by path.
  for (size_t k = 1; k < kCharacters.size(); ++k) gm->players.push_back({kCharacters[k].path});
  gm->tutorialPrefab = {"UI/Tutorial"};

  eng::GameObject* smObj = scene.CreateObject("SoundManager");
  auto* music = smObj->AddComponent<eng::AudioSource>();
  music->SetLoop(true);
  music->SetVolume(0.6f);
  auto* sm = smObj->AddComponent<SoundManager>();
  sm->bgm = music;
  for (const char* track : {"play1", "play2"})
    if (auto clip = MusicClip(track)) sm->bgmClips.push_back(clip);

  gm->hud = BuildGamePlayHud(scene, *gm);
  // Only a level played from the editor gets these controls.
  if (LevelEditor::IsPlayTest()) AddPlayTestControls(scene, *gm);
  gmObj->AddComponent<BackKeyPause>();
  AdvertsForScene(scene, false);
}

}  // namespace

void RegisterGamePlayScene(eng::Runtime& runtime) { runtime.RegisterScene(Scenes::GAME_PLAY, BuildGamePlay); }
