/*
 * Fills the play scene's labels and opens its dialogs on request, reading level, lives and gems
 * from the flow classes instead of keeping copies. LevelCompleteComing and GameOverComing prepare
 * what ShowLevelComplete and ShowGameOver later open: they write the text early and hand the
 * closed dialog to DialogsAhead. The sound setting is kept in Attributes; a toggle writes it
 * there, passes it to SoundManager and redraws the button through ShowSoundState.
 */
#include "game/ui/HUDController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/AttemptTracker.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RunState.h"
#include "game/flow/GameSound.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogsAhead.h"
#include "game/ui/LCDialog.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Toast.h"

void HUDController::Start() {
  SetLevelText(LevelManager::level);
  if (eng::Text* g = gemText.Get()) g->SetText(std::to_string(Attributes::gems()));
  SetLifeText();
  GameManager* gm = GameManager::instance.Get();
  // Three lives in a playable level is only the first condition: ShowInfoDialog still returns
  // unless isPaidLives is set.
  if (Attributes::lives() == 3 && !(gm && gm->unplayable)) ShowInfoDialog();
  ShowSoundState();
}

void HUDController::SetLevelText(int levelNumber) {
  // A play-test is no built-in level, whatever number was played last.
  if (eng::Text* t = level.Get())
    t->SetText(RunState::Current().IsPlayTest() ? std::string(kPlayTestLabel) : LevelManager::LevelToString(levelNumber));
}

void HUDController::SetLifeText() {
  if (eng::Text* t = life.Get()) t->SetText(std::to_string(Attributes::lives()));
}

void HUDController::ShowToast(const std::string& message) {
  if (Toast* t = toast.Get()) t->Show(message);
}

void HUDController::ShowPause(bool isPause) {
  if (Dialog* d = pauseDialog.Get()) {
    if (isPause)
      d->Open();
    else
      d->Close();
  }
}

namespace {
// A dialog's jingle follows the sound setting at the moment it opens.
void MuteDialogAudio(eng::Component* dialog) {
  GameSound::Follow(dialog->gameObject()->GetComponent<eng::AudioSource>());
}
}  // namespace

void HUDController::ShowLevelComplete(int stars) {
  if (LCDialog* d = levelCompleteDialog.Get()) {
    // Comes before Open, so that a jingle starting as the dialog is shown already obeys the
    // setting.
    MuteDialogAudio(d);
    d->Open();
    d->SetStars(stars);
  }
}

void HUDController::ShowGameOver() {
  GameManager* gm = GameManager::instance.Get();
  AttemptTracker* tracker = gm ? gm->gameObject()->GetComponent<AttemptTracker>() : nullptr;
  // Without a manager or a tracker the attempt line is blanked, so it can't keep the text of an
  // earlier showing.
  if (eng::Text* t = attemptText.Get()) t->SetText(tracker ? tracker->Summary() : "");
  if (Dialog* d = gameOverDialog.Get()) {
    MuteDialogAudio(d);
    d->Open();
  }
}

void HUDController::LevelCompleteComing() {
  LCDialog* d = levelCompleteDialog.Get();
  // An open dialog is left alone; there is nothing left to prepare ahead of it.
  if (!d || d->IsShown()) return;
  d->SetTitle();
  if (DialogsAhead* a = ahead.Get()) a->Ready(*d->gameObject());
}

// Besides the dialog, this prepares the next value of the lives counter: at 3 lives it prefetches
// "2", and at 0 the max keeps it at "0". The visible counter itself is not changed here.
void HUDController::GameOverComing() {
  // The attempt line as it will read, made while the character dies; if the
  // last moments change it, it is made when the dialog opens, as before.
  GameManager* gm = GameManager::instance.Get();
  AttemptTracker* tracker = gm ? gm->gameObject()->GetComponent<AttemptTracker>() : nullptr;
  eng::Text* t = attemptText.Get();
  Dialog* d = gameOverDialog.Get();
  if (!t || !d || d->IsShown()) return;
  t->SetText(tracker ? tracker->SummaryIfFailedNow() : "");
  if (DialogsAhead* a = ahead.Get()) a->Ready(*d->gameObject());
  // The lives counter drops to none as the dialog opens.
  if (eng::Text* l = life.Get())
    if (eng::RenderDevice* device = DialogsAhead::AskingDevice())
      l->Prefetch(*device, std::to_string(std::max(0, Attributes::lives() - 1)));
}

void HUDController::ShowLivesPurchase() {
  if (Dialog* d = livesPurchaseDialog.Get()) d->Open();
}

void HUDController::ShowUnplayable(const std::string& reason) {
  if (eng::Text* t = unplayableReason.Get()) t->SetText(reason);
  if (Dialog* d = unplayableDialog.Get()) d->Open();
}

void HUDController::ShowInfoDialog() {
  if (!GameManager::isPaidLives) return;
  // Cleared before the setting is read, so the notice's one chance is used up even when the player
  // has turned it off.
  GameManager::isPaidLives = false;
  if (Attributes::settingShowInfo()) {
    if (GameManager* gm = GameManager::instance.Get()) gm->SetState(GameManager::State::PAUSE);
    if (Dialog* d = infoDialog.Get()) d->Open();
  }
}

// The toggle is stored inverted: switched on, it turns settingShowInfo off and the notice no
// longer opens.
void HUDController::ToggleInfo(bool toggleIsOn) { Attributes::set_settingShowInfo(!toggleIsOn); }

void HUDController::ToggleSound() {
  Attributes::set_soundOn(!Attributes::soundOn());
  // Reads the setting after the flip above, so the manager is given the new value.
  if (SoundManager* sm = SoundManager::instance.Get()) sm->ToggleSound(Attributes::soundOn());
  ShowSoundState();
}

void HUDController::PlayButtonSFX() {
  GameSound::Play(buttonSFX.Get());
}

void HUDController::QuitWithConfirm(Dialog* confirm) {
  // Below three lives the confirm dialog decides; with three or more the player goes straight to
  // the main menu.
  if (Attributes::lives() < 3) {
    if (confirm) confirm->Open();
  } else if (GameManager* gm = GameManager::instance.Get()) {
    gm->BackToMainMenu();
  }
}

void HUDController::ShowSoundState() {
  if (eng::Image* img = sound.Get()) img->SetSprite(GameSound::IsOn() ? soundOn : soundOff);
  // The click source is matched to the setting here, so both Start and ToggleSound cover it.
  GameSound::Follow(buttonSFX.Get());
}
