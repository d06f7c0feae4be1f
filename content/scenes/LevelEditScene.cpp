/*
 * Builds the level editor's scene in code and registers it, along with a set of screenshot scenes
 * that open it in a prepared state. The scene builder makes the camera, grid and starter level
 * first, then the widgets, then the editor, whose fields are pointed at what was just built.
 * Button presses reach the editor and the object panel through eng::Ref handles that are checked
 * at the press, so a press that outlives its target does nothing. A screenshot scene holds one
 * object that survives the load of the editor scene, counts frames there, and then selects, opens
 * or drags something.
 */
#include "content/scenes/EditorCheck.h"
#include "content/scenes/LevelEditScene.h"

#include "content/scenes/Adverts.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "content/scenes/EditorPanels.h"
#include "content/scenes/GamePlay.h"
#include "content/templates/Kit.h"
#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/platform/Files.h"
#include "game/editor/FileEntry.h"
#include "game/editor/GridSystem.h"
#include "game/editor/ImportDialog.h"
#include "game/editor/HistoryButtons.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectController.h"
#include "game/editor/ObjectControlPanel.h"
#include "game/editor/TargetController.h"
#include "game/editor/TouchPoint.h"
#include "game/editor/TouchSelector.h"
#include "game/editor/Toolbox.h"
#include "game/editor/TrashBin.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/ui/FitRowToWidth.h"
#include "game/ui/Alert.h"
#include "game/ui/Dialog.h"

using eng::Color;
using eng::GameObject;
using eng::UIFactory;
using eng::Vector2;
using eng::Vector3;

namespace {

using uikit::kCream;
using uikit::kDim;
using uikit::kGo;
using uikit::kInk;
using uikit::kWhite;

// Reference pixels of a 720-high canvas; 84 is about 8 mm on a phone, a
// thumb's press.
constexpr float kButton = 84;
constexpr float kSideInset = 44;
constexpr float kTopInset = 6;
// Space between neighbours in the tool bar and in the object panel's grid; the tool bar doubles it
// to set groups of buttons apart.
constexpr float kGap = 14;
// The tool bar's row from the home button to Test, with Check between
// Unlock and Test (EditorCheck.cpp), and the insets at both ends.
constexpr float kTopBarWidth = 1280 + kButton + 2 * kGap;

eng::RectTransform* Rect(eng::Component* c) { return eng::RectTransform::Of(c->gameObject()); }

// The editor's labels let taps through to what lies below them.
eng::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color) {
  eng::Text* t = uikit::Label(parent, name, text, size, color);
  t->raycastTarget = false;
  return t;
}

// If iconOut is given, the kit hands the icon's image back through it, for callers that swap the
// picture later, as the moving mode button does. The size is set after the kit has built the
// button, so kButton wins over the kit's own size.
eng::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& icon,
                         eng::Image** iconOut = nullptr) {
  eng::Button* b = uikit::RoundButton(parent, name, icon, iconOut, 54);
  Rect(b)->sizeDelta = {kButton, kButton};
  return b;
}

// The tool bar's face buttons: a smaller icon and label than the menus'.
eng::Button* FaceButton(GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                        Vector2 size, Color tint = kWhite) {
  uikit::FaceLook look;
  look.iconX = 14;
  look.iconSize = 54;
  look.textGap = 2;
  look.textLeft = 14;
  look.fontSize = 30;
  look.textRight = 14;
  look.labelPassesTaps = true;
  return uikit::FaceButton(parent, name, label, icon, size, tint, look);
}

// Adds a listener and leaves earlier ones in place, so calling this twice on one button runs both
// actions at a press.
void OnClick(eng::Button* b, std::function<void()> f) { b->onClick.AddListener(std::move(f)); }

// Runs `f` on the editor of the scene, if it is still there.
std::function<void()> WithEditor(eng::Ref<LevelEditor> editor, std::function<void(LevelEditor&)> f) {
  // The handle is captured instead of a bare pointer and is resolved at each press, so the
  // listener may outlive the editor.
  return [editor, f = std::move(f)] {
    if (LevelEditor* e = editor.Get()) f(*e);
  };
}

// The same guard as WithEditor, for the object panel's buttons.
std::function<void()> WithPanel(eng::Ref<ObjectControlPanel> panel, std::function<void(ObjectControlPanel&)> f) {
  return [panel, f = std::move(f)] {
    if (ObjectControlPanel* p = panel.Get()) f(*p);
  };
}

// Fills three views of the same catalogue: levelObjects grouped by world, items for what the
// worlds share, and objectList as the flat sum of both. The lists are mostly appended to, so run
// this once per editor; a second run would double the bricks, traps and backgrounds.
void FillCatalogues(LevelEditor& editor) {
  // Each world's own ground, inner ground, block and pillar.
  const char* worlds[3][4] = {{"Bricks/Ground", "Bricks/GroundInner", "Bricks/Block", "Bricks/Wall"},
                              {"Bricks/GroundDesert", "Bricks/GroundInnerDesert", "Bricks/BlockDesert", "Bricks/WallDesert"},
                              {"Bricks/GroundIce", "Bricks/GroundInnerIce", "Bricks/BlockIce", "Bricks/WallIce"}};
  // Turns an object path into its picture's name: the folder is replaced and each capital becomes
  // a lower-case letter, with an underscore before it unless it comes first.
  // "Bricks/GroundInnerDesert" gives "bricks/ground_inner_desert". A new brick listed above needs
  // a picture named by this rule.
  auto sprite = [](const std::string& path) {
    // "Bricks/GroundInner" -> "bricks/ground_inner"
    std::string name = path.substr(path.find('/') + 1);
    std::string out = path.rfind("Bricks/", 0) == 0 ? "bricks/" : "traps/";
    for (size_t i = 0; i < name.size(); ++i) {
      char c = name[i];
      if (c >= 'A' && c <= 'Z') {
        // Without this test "Ground" would become "_ground".
        if (i > 0) out += '_';
        out += static_cast<char>(c - 'A' + 'a');
      } else {
        out += c;
      }
    }
    return out;
  };
  // One list per world, in world order: index 0 gets "Background/Level1/", so folder numbers run
  // one ahead of the index. Each list ends up with five bricks, the world's own four and the
  // platform that all three worlds share.
  for (int w = 0; w < 3; ++w) {
    LevelObjectList list;
    list.backgroundPath = "Background/Level" + std::to_string(w + 1) + "/";
    list.backgrounds = {"lv1", "lv2", "lv3"};
    for (int k = 0; k < 4; ++k) list.bricks.push_back({sprite(worlds[w][k]), {worlds[w][k]}});
    list.bricks.push_back({"bricks/platform", {"Bricks/Platform"}});
    editor.levelObjects.push_back(std::move(list));
  }
  // Every hazard, as its template registered it (kit::RegisterHazard).
  for (const kit::PaletteEntry& e : kit::HazardPalette()) editor.items.traps.push_back({e.picture, {e.path}});
  editor.items.items = {{"objects/door_closed", {"Objects/Door"}},
                        {"objects/treasure_closed", {"Objects/Treasure"}},
                        {"objects/target", {"Objects/Target"}}};
  // The flat list is gathered from the lists above, so it has to come after them: three worlds of
  // five bricks give 15 entries, with the platform once per world.
  for (const LevelObjectList& l : editor.levelObjects)
    for (const LevelItemData& b : l.bricks) editor.objectList.bricks.push_back(b);
  editor.objectList.traps = editor.items.traps;
  editor.objectList.items = editor.items.items;
  // Nine full paths, from "Background/Level1/lv1" to "Background/Level3/lv3". This is the form
  // that pictureOf, set in BuildLevelEditScene, turns into a picture name.
  for (int w = 1; w <= 3; ++w)
    for (int k = 1; k <= 3; ++k)
      editor.objectList.backgrounds.push_back("Background/Level" + std::to_string(w) + "/lv" + std::to_string(k));
}

// The cell centre of column c (from the left) and row r (from the top).
Vector3 Cell(int c, int r) {
  // Centres the 14 by 8 grid on the origin. Columns 0 to 13 map to -6.5 to 6.5 cells and rows 0 to
  // 7 map to 3.5 down to -3.5 cells, so Cell(0, 7) is the bottom left cell. Nothing is clamped: an
  // index outside the grid gives a point outside the level area.
  return {(static_cast<float>(c) - 6.5f) * kit::kCell, (3.5f - static_cast<float>(r)) * kit::kCell, 0};
}

// The level the editor starts with: a floor, the door and the treasure on
// it, and a spike on a block out of the runner's way.
void PlaceStarterLevel(eng::Runtime& rt) {
  // A path that yields no object is skipped, and the rest of the level is still placed.
  auto put = [&rt](const char* path, int c, int r) {
    if (GameObject* o = rt.Instantiate(path)) o->transform().SetPosition(Cell(c, r));
  };
  // Row 7 is the bottom row, so the door and the treasure in row 6 stand right on this floor. The
  // spike in row 2 sits on the block in row 3 of the same column.
  for (int c = 0; c < 14; ++c) put("Bricks/Ground", c, 7);
  put("Objects/Door", 1, 6);
  put("Objects/Treasure", 12, 6);
  put("Bricks/Block", 6, 3);
  put("Traps/Spike", 6, 2);
}

// Lays the row out with a running x that is moved on by the last widget's width plus a gap before
// the next one is placed. The left edges come to 44, 156, 254, 366, 464, 576 and 740, and Unlock
// ends at 960. A widget added in the middle shifts all that follow, and kTopBarWidth has to grow
// with it.
void BuildTopBar(GameObject* canvas, eng::Ref<LevelEditor> editor) {
  eng::RectTransform* bar = UIFactory::CreateRect(canvas, "TopBar");
  // Anchored to both top corners, so the zero width below means as wide as the canvas. The height
  // of 97 holds the 6 of inset and the 84 of a button with 7 to spare.
  bar->anchorMin = {0, 1};
  bar->anchorMax = {1, 1};
  bar->pivot = {0.5f, 1};
  bar->sizeDelta = {0, 97};
  GameObject* b = bar->gameObject();
  // Laid out left to right for the width of kTopBarWidth; a narrower screen
  // (4:3) shrinks the whole row instead of letting its buttons cover each other.
  b->AddComponent<FitRowToWidth>()->minWidth = kTopBarWidth;
  float x = kSideInset;
  eng::Button* home = RoundButton(b, editor_ui::kHome, "ui/icon_home");
  Rect(home)->Place({0, 1}, {x, -kTopInset}, {kButton, kButton});
  OnClick(home, WithEditor(editor, [](LevelEditor& e) { e.BackToMainMenu(); }));
  x += kButton + kGap * 2;
  eng::Button* undo = RoundButton(b, editor_ui::kUndo, "editor/icon_undo");
  Rect(undo)->Place({0, 1}, {x, -kTopInset}, {kButton, kButton});
  OnClick(undo, WithEditor(editor, [](LevelEditor& e) { e.Undo(); }));
  x += kButton + kGap;
  eng::Button* redo = RoundButton(b, editor_ui::kRedo, "editor/icon_redo");
  Rect(redo)->Place({0, 1}, {x, -kTopInset}, {kButton, kButton});
  OnClick(redo, WithEditor(editor, [](LevelEditor& e) { e.Redo(); }));
  auto* history = b->AddComponent<HistoryButtons>();
  history->undo = undo;
  history->redo = redo;
  x += kButton + kGap * 2;
  eng::Button* tools = RoundButton(b, editor_ui::kToolboxButton, "ui/icon_editor");
  Rect(tools)->Place({0, 1}, {x, -kTopInset}, {kButton, kButton});
  // The toolbox is looked up on the canvas at the press and not here, because the bar is built
  // before the editor's panels. With no toolbox on the canvas the press does nothing.
  OnClick(tools, [canvasRef = eng::Ref<GameObject>(canvas)] {
    if (GameObject* c = canvasRef.Get())
      if (auto* t = c->GetComponent<Toolbox>()) t->Toogle();
  });
  x += kButton + kGap;
  eng::Button* filesButton = RoundButton(b, editor_ui::kFilesButton, "editor/icon_save");
  Rect(filesButton)->Place({0, 1}, {x, -kTopInset}, {kButton, kButton});
  // Found by name at the press, for the same reason as the toolbox. One button both opens and
  // closes the panel, going by whether it is shown at that moment.
  OnClick(filesButton, [canvasRef = eng::Ref<GameObject>(canvas)] {
    if (GameObject* c = canvasRef.Get())
      if (eng::Transform* t = c->transform().Find(editor_ui::kFilesPanel))
        if (auto* d = t->gameObject()->GetComponent<Dialog>()) d->IsShown() ? d->Close() : d->Open();
  });

  // The highest unlocked level, typed.
  eng::InputField* field = UIFactory::CreateInputField(b, editor_ui::kUnlockField, "Level");
  field->characterLimit = 4;
  // The field's graphic is held as a general type, so it is restyled just when it really is an
  // image.
  if (auto* img = dynamic_cast<eng::Image*>(field->targetGraphic.Get())) {
    img->SetSprite("ui/button");
    img->border = {30, 30, 30, 30};
    img->color = kCream;
  }
  // The typed text and the placeholder get the same size, alignment and margins, so the wording
  // does not jump when typing starts.
  for (eng::Ref<eng::Text> t : {field->textComponent, field->placeholder})
    if (eng::Text* text = t.Get()) {
      text->SetFontSize(30);
      text->SetAlignment(eng::TextAnchor::MiddleCenter);
      text->rectTransform()->StretchToParent(14, 6, 14, 10);
    }
  x += kButton + kGap * 2;
  Rect(field)->Place({0, 1}, {x, -kTopInset}, {150, kButton});
  x += 150 + kGap;
  eng::Button* unlock = FaceButton(b, editor_ui::kUnlock, "Unlock", "ui/icon_lock", {220, kButton});
  Rect(unlock)->Place({0, 1}, {x, -kTopInset}, {220, kButton});
  eng::Ref<eng::InputField> fieldRef(field);
  // The field is passed on, not its text at build time, so the editor works with what has been
  // typed by the time of the press.
  OnClick(unlock, WithEditor(editor, [fieldRef](LevelEditor& e) { e.UnlockLevel(fieldRef.Get()); }));

  eng::Button* test = FaceButton(b, editor_ui::kTest, "Test", "ui/icon_play", {190, kButton}, kGo);
  // Placed from the right edge, hence the negative x. At the row's full width of 1392 it starts at
  // 1392 - 44 - 190 = 1158, which leaves 198 free after Unlock for the Check button and its gaps.
  Rect(test)->Place({1, 1}, {-kSideInset, -kTopInset}, {190, kButton});
  OnClick(test, WithEditor(editor, [](LevelEditor& e) { e.Play(); }));
}

// Builds the floating panel of a selected object as a grid of four columns and two rows, and
// returns it hidden. The buttons hold no state of their own: each calls an operation of
// ObjectControlPanel, which is given the label and the icon it has to keep up to date.
ObjectControlPanel* BuildObjectPanel(GameObject* canvas) {
  eng::Image* bg = UIFactory::CreateImage(canvas, editor_ui::kPanel, "ui/panel");
  bg->border = {40, 40, 40, 40};
  bg->borderScale = 0.6f;
  const float pad = 18;
  // Four buttons, three gaps and the padding on both sides make 336 + 42 + 36 = 414 wide; two rows
  // make 168 + 14 + 36 = 218 high.
  const Vector2 size{4 * kButton + 3 * kGap + 2 * pad, 2 * kButton + kGap + 2 * pad};
  bg->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, size);
  GameObject* p = bg->gameObject();
  auto* panel = p->AddComponent<ObjectControlPanel>();
  panel->panel = bg->rectTransform();
  panel->circle = "editor/mode_circle";
  panel->straight = "editor/mode_straight";
  eng::Ref<ObjectControlPanel> ref(panel);
  // Places a widget by column and row, counted from the top left; y is negative because it runs
  // upwards. Column 3, row 1 lands at (18 + 3 * 98, -18 - 98) = (312, -116), and its right edge at
  // 396 keeps the padding of 18.
  auto at = [&](eng::Component* c, int col, int row) {
    Rect(c)->Place({0, 1}, {pad + static_cast<float>(col) * (kButton + kGap), -pad - static_cast<float>(row) * (kButton + kGap)},
                   {kButton, kButton});
  };
  eng::Button* down = RoundButton(p, editor_ui::kScaleDown, "editor/icon_scale");
  // Both scale buttons use the same picture; the smaller icon marks the one that shrinks.
  if (eng::Transform* icon = down->transform()->Find("Icon")) icon->SetLocalScale({0.7f, 0.7f, 1});
  at(down, 0, 0);
  OnClick(down, WithPanel(ref, [](ObjectControlPanel& o) { o.IncreaseScale(-editor_ui::kScaleStep); }));
  eng::Image* plate = UIFactory::CreateImage(p, editor_ui::kScaleLabel, "ui/toast");
  plate->raycastTarget = false;
  at(plate, 1, 0);
  eng::Text* label = Label(plate->gameObject(), "Text", "1.0x", 30, kWhite);
  label->rectTransform()->StretchToParent(4, 4, 4, 4);
  panel->scale = label;
  eng::Button* up = RoundButton(p, editor_ui::kScaleUp, "editor/icon_scale");
  at(up, 2, 0);
  OnClick(up, WithPanel(ref, [](ObjectControlPanel& o) { o.IncreaseScale(editor_ui::kScaleStep); }));
  // Filled in by RoundButton through its last argument, so the panel can be given the icon only
  // after the button exists.
  eng::Image* modeIcon = nullptr;
  eng::Button* mode = RoundButton(p, editor_ui::kMovingMode, "editor/mode_straight", &modeIcon);
  at(mode, 3, 0);
  panel->movingMode = mode;
  panel->movingButtonState = modeIcon;
  OnClick(mode, WithPanel(ref, [](ObjectControlPanel& o) { o.SwitchMovingMode(); }));

  eng::Button* left = RoundButton(p, editor_ui::kRotateLeft, "editor/icon_rotate_left");
  at(left, 0, 1);
  // Left is the positive turn and right the negative one, both by the same step of 90 degrees.
  OnClick(left, WithPanel(ref, [](ObjectControlPanel& o) { o.Rotate(editor_ui::kRotateStep); }));
  eng::Button* right = RoundButton(p, editor_ui::kRotateRight, "editor/icon_rotate");
  at(right, 1, 1);
  OnClick(right, WithPanel(ref, [](ObjectControlPanel& o) { o.Rotate(-editor_ui::kRotateStep); }));
  eng::Button* flip = RoundButton(p, editor_ui::kFlip, "editor/icon_flip");
  at(flip, 2, 1);
  OnClick(flip, WithPanel(ref, [](ObjectControlPanel& o) { o.Flip(); }));
  eng::Button* remove = RoundButton(p, editor_ui::kRemove, "editor/icon_delete");
  at(remove, 3, 1);
  OnClick(remove, WithPanel(ref, [](ObjectControlPanel& o) { o.Remove(); }));
  p->SetActive(false);
  return panel;
}

// Builds a dimmed full-screen backdrop with the question on top and returns it hidden. The Alert
// sits on the root, so backdrop and panel appear and vanish together. The backdrop is created
// first so that it lies beneath the panel.
Alert* BuildQuitAlert(GameObject* canvas) {
  eng::RectTransform* rootRect = UIFactory::CreateRect(canvas, editor_ui::kQuitAlert);
  rootRect->StretchToParent();
  GameObject* root = rootRect->gameObject();
  eng::Image* backdrop = UIFactory::CreateImage(root, "Backdrop", "", kDim);
  backdrop->rectTransform()->StretchToParent();
  const Vector2 size{560, 320};
  eng::Image* panel = UIFactory::CreateImage(root, "Panel", "ui/panel");
  panel->border = {48, 48, 48, 48};
  panel->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, size);
  eng::Text* content = Label(panel->gameObject(), "Content", "Quit ?", 44, kInk);
  content->rectTransform()->Place({0.5f, 1}, {0, -60}, {size.x - 80, 90});
  auto* alert = root->AddComponent<Alert>();
  alert->content = content;
  eng::Button* no = FaceButton(panel->gameObject(), editor_ui::kNo, "No", "ui/icon_editor", {220, 92}, kGo);
  eng::Button* yes = FaceButton(panel->gameObject(), editor_ui::kYes, "Yes", "ui/icon_close", {220, 92});
  // Centres 125 to either side of the middle with a width of 220 leave 30 between the two buttons.
  Rect(no)->Place({0.5f, 0}, {-125, 40}, {220, 92});
  Rect(yes)->Place({0.5f, 0}, {125, 40}, {220, 92});
  eng::Ref<Alert> ref(alert);
  OnClick(no, [ref] {
    if (Alert* a = ref.Get()) a->Close();
  });
  // Yes goes through Confirm, which stands for the action handed to Alert::Open; No merely closes.
  // The alert can therefore serve other questions, and it is also passed to the editor's panels.
  OnClick(yes, [ref] {
    if (Alert* a = ref.Get()) a->Confirm();
  });
  root->SetActive(false);
  return alert;
}

// The order matters: the object panel, the alert, the trash and the background must exist before
// the editor's fields are set, and the catalogues are filled before the tool bar and the panels
// are built around the editor.
void BuildLevelEditScene(eng::Scene& scene) {
  eng::Runtime& rt = eng::Runtime::Current();

  // The play scene's framing, so a level looks here as it will when played.
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = eng::Camera::MainCameraTag;
  // The view is taller than the level by kHudBand. Raising the camera by half of that puts the
  // whole extra band above the level, so the level area itself stays centred on the origin, where
  // Cell expects it.
  cam->transform().SetPosition({0, kHudBand / 2, -10});
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->FitArea(kLevelWidth, kLevelHeight + kHudBand);
  camera->SetBackgroundColor({0.55f, 0.78f, 0.93f, 1});

  GameObject* bg = scene.CreateObject("Background");
  // Raised with the camera so that it fills the view. Depth runs from the background at 10 over
  // the grid at 5 to the level at 0.
  bg->transform().SetPosition({0, kHudBand / 2, 10});
  eng::SpriteRenderer* bgRenderer = kit::Sprite(*bg, "backgrounds/level1/lv1", kit::kBackground, {16.0f, 9.0f});

  GameObject* gridObj = scene.CreateObject("GridSystem");
  gridObj->AddComponent<GridSystem>();
  // The cells, faintly, between the background and the level.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 14; ++c) {
      GameObject* cell = kit::Child(*gridObj, "Cell", {Cell(c, r).x, Cell(c, r).y, 5});
      kit::Sprite(*cell, "editor/grid_cell", kit::kBackground + 1, {kit::kCell, kit::kCell})
          ->SetColor({1, 1, 1, 0.35f});
    }

  PlaceStarterLevel(rt);

  GameObject* canvas = UIFactory::CreateCanvas(scene, editor_ui::kCanvas, {1280, 720}, 1.0f);
  AdvertsForScene(scene, false);
  ObjectControlPanel* panel = BuildObjectPanel(canvas);
  Alert* alert = BuildQuitAlert(canvas);

  eng::Image* trash = UIFactory::CreateImage(canvas, editor_ui::kTrash, "editor/icon_delete");
  trash->preserveAspect = true;
  trash->rectTransform()->Place({1, 0}, {-kSideInset, 24}, {kButton, kButton});
  trash->gameObject()->AddComponent<TrashBin>();
  // Hidden at first; the editor gets the object itself below, so it can be shown when needed.
  trash->gameObject()->SetActive(false);

  // The pointer marker.
  GameObject* marker = scene.CreateObject("TouchPoint");
  kit::Sprite(*marker, "editor/marker", kit::kBullet + 20, {0.4f, 0.4f});
  kit::Body(*marker, eng::Rigidbody2D::BodyType::Kinematic, 1, 0);
  kit::Circle(*marker, 0.1f, {}, true);
  auto* point = marker->AddComponent<TouchPoint>();
  marker->SetActive(false);
  // The selector has an object of its own, which stays active while the marker it points to is
  // hidden.
  GameObject* selector = scene.CreateObject("TouchSelector");
  selector->AddComponent<TouchSelector>()->touchPoint = point;

  GameObject* editorObj = scene.CreateObject("LevelEditor");
  // The fields below are set once AddComponent has returned, so nothing LevelEditor does while it
  // is being added can rely on them.
  auto* editor = editorObj->AddComponent<LevelEditor>();
  editor->objectControl = panel;
  editor->targetPrefab = {"Editor/Target"};
  editor->trash = trash->gameObject();
  editor->alert = alert;
  editor->background = bgRenderer;
  editor->submissionAddress = SubmissionAddressSetting();
  FillCatalogues(*editor);

  // Lower-cases the whole path and makes the leading "background/" plural; 11 is that prefix's
  // length. Other paths are just lower-cased, with no underscores added, unlike the brick names in
  // FillCatalogues.
  editor->pictureOf = [](const std::string& path) {
    // "Background/Level2/lv3" is drawn from "backgrounds/level2/lv3".
    std::string out = path;
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (out.rfind("background/", 0) == 0) out = "backgrounds/" + out.substr(11);
    return out;
  };

  BuildTopBar(canvas, editor);
  BuildEditorPanels(canvas, *editor, alert);
  BuildCheckControls(scene, canvas);
  // Dialogs above the tool bar and the panels.
  Rect(alert)->SetAsLastSibling();
}

// ---------------------------------------------------------------------------
// Screenshot scenes.

class EditorShotDirector : public eng::Component {
 public:
  // Which state to show. RegisterEditorShotScenes sets it right after adding the component, before
  // Start and Update need it.
  std::string shot;

  // The stored level and the history are static and outlive a scene, so both are emptied before
  // the load; otherwise an earlier editing session in the same run could show up in the picture.
  void Start() override {
    LevelEditor::tempData.clear();
    LevelEditor::History().Clear();
    Scenes::Load(Scenes::LEVEL_EDITOR);
  }

  // Waits until the editor scene is current and its editor exists, then counts frames. The state
  // is applied once, in the third counted frame, which gives the new objects time to start.
  void Update() override {
    if (!Scenes::IsScene(Scenes::LEVEL_EDITOR)) return;
    LevelEditor* editor = LevelEditor::instance.Get();
    if (!editor) return;
    ++frame_;
    // Has to stay above the return below, which ends all frames but the third; the second step of
    // some shots runs in frame 6.
    LateUpdate();
    if (frame_ != 3) return;
    if (shot == "selected") {
      for (LevelObjectController* c : editor->Objects())
        if (c->path == "Traps/Spike")
          if (ObjectControlPanel* p = ObjectControlPanel::instance.Get()) p->Select(c);
    } else if (shot == "target") {
      // A flying hazard made through the editor's own call, then selected. EditorShotDrag repeats
      // the position Cell(4, 2), so change both together.
      LevelObjectData d;
      d.path = "Traps/SpikeBall";
      d.pos = Cell(4, 2);
      d.scale = {1, 1, 1};
      d.target = {2.16f, 0, 0};
      if (LevelObjectController* c = editor->CreateLevelObject(d)) {
        if (ObjectControlPanel* p = ObjectControlPanel::instance.Get()) p->Select(c);
        target_ = c;
      }
    } else if (shot == "quit") {
      // The empty action lets the alert open without anything to confirm.
      if (Alert* a = editor->alert.Get()) a->Open("Quit ?", [] {});
    } else if (shot == "files") {
      // These are real files, written where the editor keeps its levels. They come before the
      // panel is opened so that it has them to list: a plain name, a name with a dot, and a file
      // that is not a level.
      editor->Save("castle");
      editor->Save("a.b");
      eng::Files::WriteAllText(editor->GetPath("notes.txt"), "not a level\n");
      Open(editor_ui::kFilesPanel);
    } else if (shot == "importbad") {
      Open(editor_ui::kImportDialog);
    } else if (!shot.empty()) {
      Open(shot == "bricks"   ? editor_ui::kBricksPalette
           : shot == "traps"  ? editor_ui::kTrapsPalette
           : shot == "items"  ? editor_ui::kItemsPalette
                              : editor_ui::kBackgroundPalette);
    }
  }

  // A few frames later, once the panel has listed its rows.
  void LateUpdate() {
    if (shot == "files" && frame_ == 6)
      if (eng::GameObject* panel = eng::Runtime::Current().Find(editor_ui::kFilesPanel))
        for (FileEntry* row : panel->GetComponentsInChildren<FileEntry>())
          if (row->levelName == "castle") row->Select();
    if (shot == "importbad" && frame_ == 6)
      if (eng::GameObject* d = eng::Runtime::Current().Find(editor_ui::kImportDialog))
        if (auto* dialog = d->GetComponent<ImportDialog>()) {
          // The text goes in before Import is called, and only now, three frames after the dialog
          // was opened.
          if (eng::InputField* f = dialog->input.Get())
            f->SetText("{\"backgroundId\":0,\"background\":\"\",\"objects\":[{\"path\":\"Traps/Saw\"},"
                       "{\"path\":\"Traps/Laser\"},{\"path\":\"Bricks/Ground\"},{\"path\":\"Traps/Lava\"}]}");
          dialog->Import();
        }
  }

 private:
  // Does nothing when no object has that name or when it carries no Dialog.
  static void Open(const std::string& name) {
    if (eng::GameObject* d = eng::Runtime::Current().Find(name))
      if (auto* dialog = d->GetComponent<Dialog>()) dialog->Open();
  }

 private:
  // Counts frames spent in the editor scene with a live editor, not frames since this object was
  // made; the first one counted is 1.
  int frame_ = 0;
  eng::Ref<LevelObjectController> target_;
};

// Moves the handle of the shot's flying hazard part way through a drag, a
// few frames in (after the handle's own start step has placed it).
class EditorShotDrag : public eng::Component {
 public:
  // Keeps its own count, apart from the director's, and starts at 6, after the director has made
  // the hazard in its frame 3. The drag is repeated in every later frame; as it names a fixed
  // point, 0.3 right of and 1.3 above the hazard's cell, the handle simply stays there.
  void Update() override {
    if (!Scenes::IsScene(Scenes::LEVEL_EDITOR)) return;
    ++frame_;
    if (frame_ < 6) return;
    for (TargetController* t : eng::Runtime::Current().FindObjectsOfType<TargetController>())
      t->DragTo({Cell(4, 2).x + 0.3f, Cell(4, 2).y + 1.3f});
  }

 private:
  int frame_ = 0;
};

}  // namespace

std::string SubmissionAddressSetting() {
  const char* env = std::getenv("QF_SUBMISSION_ADDRESS");
  // A variable that is set but empty counts as unset. The value is read anew each time the editor
  // scene is built.
  return env && *env ? std::string(env) : LevelEditor::kDefaultSubmissionAddress;
}

// Registers the panels' templates before the scene that uses them. The scene itself is not built
// here; the runtime keeps the builder for when it is loaded.
void RegisterLevelEditScene(eng::Runtime& runtime) {
  RegisterEditorPanelTemplates();
  runtime.RegisterScene(Scenes::LEVEL_EDITOR, BuildLevelEditScene);
}

void RegisterEditorShotScenes() {
  // With no current runtime there is nothing to register with, so the call is quietly dropped.
  if (!eng::Runtime::HasCurrent()) return;
  for (const char* shot :
       {"start", "selected", "target", "quit", "bricks", "traps", "items", "backgrounds", "files", "importbad"}) {
    std::string name = shot;
    // The name is captured by value because the builder runs long after this loop has ended.
    eng::Runtime::Current().RegisterScene("EditorShot/" + name, [name](eng::Scene& scene) {
      GameObject* obj = scene.CreateObject("EditorShotDirector");
      obj->AddComponent<EditorShotDirector>()->shot = name;
      if (name == "target") obj->AddComponent<EditorShotDrag>();
      // The director's Start loads the editor scene, which would otherwise take this object away
      // with the shot scene. The drag component sits on the same object and so survives as well.
      eng::Runtime::Current().DontDestroyOnLoad(obj);
    });
  }
}
