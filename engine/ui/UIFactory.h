#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class ScrollRect;
class Text;
class Toggle;

// Builders for ready-made widgets, for scene code. Every widget gets a
// RectTransform (100 x 100 at the parent's centre unless the builder says
// otherwise); callers place it afterwards.
class UIFactory {
 public:
  // A root canvas (and the scene's EventSystem if it has none yet).
  static GameObject* CreateCanvas(Scene& scene, const std::string& name = "Canvas",
                                  Vector2 referenceResolution = {1280, 720}, float matchWidthOrHeight = 0.5f);
  static RectTransform* CreateRect(GameObject* parent, const std::string& name);
  static Image* CreateImage(GameObject* parent, const std::string& name, const std::string& sprite = "",
                            Color color = Color::White());
  static Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, int fontSize = 24,
                          TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::Black());
  // A button with a background image and a centred label child named "Text".
  static Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                              Color background = {0.93f, 0.93f, 0.93f, 1});
  // A box with a checkmark child ("Checkmark") and a label ("Label") to its right.
  static Toggle* CreateToggle(GameObject* parent, const std::string& name, const std::string& label, bool isOn = false);
  // Background image with a text area ("Text") and a placeholder ("Placeholder").
  static InputField* CreateInputField(GameObject* parent, const std::string& name, const std::string& placeholder,
                                      InputField::LineType lineType = InputField::LineType::SingleLine);
  // A scroll view with a masked "Viewport" and a "Content" child holding a
  // vertical (or horizontal) layout group that fits its children.
  static ScrollRect* CreateScrollView(GameObject* parent, const std::string& name, bool vertical = true);
  // The object that holds the children of a scroll view made above.
  static GameObject* ContentOf(ScrollRect* scroll);
};

}  // namespace eng
