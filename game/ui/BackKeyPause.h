#pragma once

#include "engine/core/Component.h"

// The back key (Escape on desktop, back on Android) pauses a level being
// played and resumes it from the pause dialog, as players expect of it.
class BackKeyPause : public eng::Component {
 public:
  void Update() override;
};
