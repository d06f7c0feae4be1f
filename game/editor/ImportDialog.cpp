/*
 * Turns pasted text into the editor's level. Import takes a proof off the text, holds the rest to
 * the size and record limits, and has the editor check the objects before the current level is
 * replaced. A refusal writes its reason to the report and returns before Close, so the text can be
 * corrected.
 */
#include "game/editor/ImportDialog.h"

#include <vector>

#include "engine/ui/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/editor/LevelCheck.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelProof.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"
#include "game/ui/Toast.h"

void ImportDialog::Import() {
  std::string text = input ? input->GetText() : std::string();
  // A shared level may carry its proof after its text; the proof is checked
  // once the level is in.
  std::optional<LevelProof> proof = LevelProof::SplitFrom(text);
  // Pasted text is held to the same limits as a level file.
  std::string refused;
  // The size is tested before parsing, so text over the limit is not parsed at all.
  if (text.size() > level_limits::kMaxTextBytes) refused = level_limits::TooLargeMessage();
  std::shared_ptr<LevelData> data = refused.empty() ? LevelData::Create(text) : nullptr;
  if (data) refused = level_limits::RecordProblem(*data);
  if (!refused.empty()) {
    if (eng::Text* r = report.Get()) r->SetText("Not imported: " + refused);
    return;
  }
  if (data) {
    std::vector<std::string> problems;
    // LoadLevel checks the record again, but the check here gets the lines for the report.
    int wrong = LevelEditor::CheckRecord(*data, &problems);
    if (wrong > 0) {
      std::string lines = "Not imported: " + std::to_string(wrong) + " unknown object" + (wrong > 1 ? "s" : "");
      for (const std::string& p : problems) lines += "\n" + p;
      // The count covers all wrong entries while the list stops at CheckRecord's limit; the dots
      // stand for the rest.
      if (wrong > static_cast<int>(problems.size())) lines += "\n...";
      if (eng::Text* r = report.Get()) r->SetText(lines);
      return;
    }
    LevelEditor::LoadLevel(data);
    if (proof)
      if (LevelCheck* c = LevelCheck::instance.Get()) c->VerifyImported(*proof);
    if (Toast* t = toast.Get())
      if (!LevelEditor::IsPlayable(*data)) t->Show("This level has no door or no treasure: it cannot be played to its end");
  }
  if (eng::Text* r = report.Get()) r->SetText("");
  Close();
}

void ImportDialog::Paste() {
  if (eng::InputField* f = input.Get()) f->SetText(eng::Clipboard::GetText());
}
