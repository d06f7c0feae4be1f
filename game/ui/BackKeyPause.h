#pragma once

#include "engine/core/Component.h"

// The back key (Escape on desktop, back on Android) pauses a level being
// played and resumes it from the pause dialog, as players expect of it;
// over a level's end dialog it leaves the level as the dialog's Menu button does.
class BackKeyPause : public eng::Component {
 public:
  void Update() override;
};
