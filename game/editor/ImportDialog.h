#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ui/Dialog.h"

namespace eng {
class InputField;
class Text;
}  // namespace eng
class Toast;

// Rebuilds the editor from pasted level text.
class ImportDialog : public Dialog {
 public:
  eng::Ref<eng::InputField> input;
  // Where a refused import says which entries are wrong.
  eng::Ref<eng::Text> report;
  eng::Ref<Toast> toast;

  // Imports the text and closes; text naming objects that do not exist
  // leaves the editor as it was and the dialog open with the report.
  void Import();
  // The clipboard's text into the field.
  void Paste();
};
