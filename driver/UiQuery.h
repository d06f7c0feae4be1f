#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Selectable;
class Text;
}  // namespace eng

// What a person sees on the interface and can press, read from the
// active root canvases (the game's scenes keep their widgets there).
namespace uiquery {

// Labels that are shown: object and component active, text not empty,
// not faded out by a colour or a canvas group, and with a rectangle that
// has an area and overlaps the screen. In drawing order.
std::vector<eng::Text*> VisibleLabels();
std::vector<std::string> VisibleTexts();
bool TextVisible(const std::string& text);

struct Widget {
  eng::Selectable* selectable = nullptr;
  std::string path;                 // "Parent/Child" names from the canvas down
  std::vector<std::string> labels;  // texts of the shown labels on and below it
  eng::Vector2 centre;              // screen pixels
  bool covered = false;             // a tap on its centre reaches something else
};

// Shown, interactable buttons, toggles and fields.
std::vector<Widget> InteractableWidgets();

// The widgets whose label is `text` or whose name is `text` (or whose path
// ends in `text`, "PauseDialog/Resume"). Covered ones are left out.
std::vector<Widget> Matching(const std::vector<Widget>& widgets, const std::string& text);

// One line per widget for messages: `Name "Label"`.
std::string Describe(const std::vector<Widget>& widgets);

}  // namespace uiquery
