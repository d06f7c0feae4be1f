#pragma once

// Object templates of the game, registered by resource path.
void RegisterBrickTemplates();
void RegisterPlayerTemplates();
void RegisterGoalTemplates();
void RegisterTrapTemplates();
void RegisterMovingHazardTemplates();
// The first-run tutorial "UI/Tutorial".
void RegisterUiTemplates();
// The editor's own objects: the target handle "Editor/Target".
void RegisterEditorTemplates();

inline void RegisterAllTemplates() {
  RegisterBrickTemplates();
  RegisterPlayerTemplates();
  RegisterGoalTemplates();
  RegisterTrapTemplates();
  RegisterMovingHazardTemplates();
  RegisterUiTemplates();
  RegisterEditorTemplates();
}
