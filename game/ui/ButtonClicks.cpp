/*
 * Gives each button found a listener that reads source and click at press time, and does nothing
 * once this component is gone.
 */
#include "game/ui/ButtonClicks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/GameSound.h"

void ButtonClicks::Start() {
  eng::Ref<ButtonClicks> self(this);
  for (eng::Button* b : gameObject()->GetComponentsInChildren<eng::Button>(true))
    b->onClick.AddListener([self] {
      if (ButtonClicks* c = self.Get()) GameSound::PlayOneShot(c->source.Get(), c->click);
    });
}
