/*
 * Asks the editor's history each frame whether undo and redo are possible and sets both buttons to
 * match.
 */
#include "game/editor/HistoryButtons.h"

#include "engine/ui/Button.h"
#include "game/editor/EditHistory.h"
#include "game/editor/LevelEditor.h"

void HistoryButtons::Update() {
  EditHistory& h = LevelEditor::History();
  if (eng::Button* b = undo.Get()) b->SetInteractable(h.CanUndo());
  if (eng::Button* b = redo.Get()) b->SetInteractable(h.CanRedo());
}
