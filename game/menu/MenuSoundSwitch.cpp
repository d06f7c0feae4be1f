/*
 * Flips the stored sound setting on a click, then swaps the icon and applies the new state to the
 * menu's music, its effects source and the audio source on the menu's own object. Start shows the
 * stored state and hooks up the button, but leaves the audio sources alone.
 */
#include "game/menu/MenuSoundSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/Attributes.h"
#include "game/menu/MainMenu.h"

void MenuSoundSwitch::Start() {
  ShowState(Attributes::soundOn());
  if (auto* b = gameObject()->GetComponent<eng::Button>()) {
    eng::Ref<MenuSoundSwitch> self(this);
    b->onClick.AddListener([self] {
      if (MenuSoundSwitch* s = self.Get()) s->Toggle();
    });
  }
}

void MenuSoundSwitch::Toggle() {
  const bool on = !Attributes::soundOn();
  Attributes::set_soundOn(on);
  ShowState(on);
  MainMenu* menu = MainMenu::instance.Get();
  // With no menu controller alive, the setting and the icon have still changed; there is just
  // nothing to mute.
  if (!menu) return;
  if (eng::AudioSource* music = menu->bgm.Get()) {
    music->SetMute(!on);
    // Music never started on a silent launch: start it when sound comes on.
    if (on && !music->IsPlaying()) music->Play();
  }
  if (eng::AudioSource* s = menu->sfx.Get()) s->SetMute(!on);
  if (auto* own = menu->gameObject()->GetComponent<eng::AudioSource>()) own->SetMute(!on);
}

void MenuSoundSwitch::ShowState(bool on) {
  if (eng::Image* i = icon.Get()) i->SetSprite(on ? soundOn : soundOff);
}
