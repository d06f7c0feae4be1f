// Development scenes "HudShot/<name>": the play scene steered into one state
// for a screenshot (tools/screens/ drives them).
#include <string>

#include "content/scenes/GamePlayHud.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/objects/Trap.h"
#include "game/player/PlayerController.h"
#include "game/ui/TutorialDialog.h"

using eng::GameObject;

namespace {

// Lives in the persistent scene: sets the profile up, loads the play scene
// on a built-in level and steers it into the state of its shot.
class ShotDirector : public eng::Component {
 public:
  std::string shot;

  void Start() override {
    bool firstRun = shot == "tutorial" || shot == "tutorial2" || shot == "welcome";
    eng::Prefs::SetInt(Strings::SHOW_GAME_TUTORIAL, firstRun ? 0 : 1);
    Attributes::set_gems(10);
    Attributes::set_lives(shot == "complete2" ? 2 : shot == "gameover" ? 1 : 3);
    Attributes::set_settingShowInfo(true);
    GameManager::isPaidLives = shot == "info";
    int n = (shot == "complete2" || firstRun || shot == "info") ? 1 : 2;
    // The lives are the shot's own: no gem buys any on the way in.
    LevelStart::Start(LevelSource::Record(LevelManager::BuiltInRecord(n), n));
  }

  void Update() override {
    if (!Scenes::IsScene(Scenes::GAME_PLAY)) return;
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    ++frame_;
    bool runs = shot == "midrun" || shot == "pause" || shot == "complete2" || shot == "gameover";
    if (runs && frame_ == 5) gm->StartGame();
    if (shot == "pause" && frame_ == 45) gm->Pause(true);
    bool tutorial = shot == "tutorial" || shot == "tutorial2";
    if (tutorial && frame_ == 20)
      if (GameObject* ok = hud::FindIn(hud::kWelcomeDialog, hud::kOk)) ok->GetComponent<eng::Button>()->Press();
    // The second page, caught just after the wall jump.
    if (shot == "tutorial2" && frame_ == 70)
      if (auto* t = eng::Runtime::Current().FindObjectOfType<TutorialDialog>())
        if (eng::Animator* a = t->anim.Get()) a->SetTrigger("Next");
    if (shot == "midrun") MidRun(*gm);
  }

 private:
  // Jumps the spike and holds the character in the air above it.
  void MidRun(GameManager& gm) {
    PlayerController* p = gm.GetPlayer();
    Trap* spike = eng::Runtime::Current().FindObjectOfType<Trap>();
    if (!p || !spike || frozen_ || !p->gameObject()->ActiveSelf()) return;
    float x = p->transform()->Position().x;
    if (!jumped_ && x > spike->transform()->Position().x - 1.3f && p->isGround) {
      p->Jump();
      jumped_ = true;
      return;
    }
    eng::Rigidbody2D* rb = p->rb2d.Get();
    // Only the character stops: the level still counts as running, so the
    // display looks as it does mid-run.
    if (jumped_ && rb && x >= spike->transform()->Position().x) {
      p->playerState = PlayerController::State::PAUSE;
      p->Pause(true);
      frozen_ = true;
    }
  }

  int frame_ = 0;
  bool jumped_ = false;
  bool frozen_ = false;
};

}  // namespace

void RegisterHudShotScenes() {
  if (!eng::Runtime::HasCurrent()) return;
  for (const char* shot : {"start", "midrun", "pause", "complete2", "gameover", "tutorial", "tutorial2", "welcome", "info"}) {
    std::string name = shot;
    eng::Runtime::Current().RegisterScene("HudShot/" + name, [name](eng::Scene& scene) {
      GameObject* obj = scene.CreateObject("ShotDirector");
      obj->AddComponent<ShotDirector>()->shot = name;
      eng::Runtime::Current().DontDestroyOnLoad(obj);
    });
  }
}
