#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace editor_ui {
inline constexpr const char* kCheck = "CheckButton";
inline constexpr const char* kCheckStrip = "CheckStrip";
inline constexpr const char* kCheckAction = "CheckAction";
}  // namespace editor_ui

// The editor's Check button in the tool bar, the status strip under the
// level (what the check is doing, then its answer, and Cancel / OK), and
// the path drawn over the level.
void BuildCheckControls(eng::Scene& scene, eng::GameObject* canvas);
