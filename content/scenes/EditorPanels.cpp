/*
 * Builds the editor's panels and registers the row templates they are filled from. Small helpers
 * at the top make the shared pieces (labels, buttons, titled dialogs, lists, palette rows), and
 * BuildEditorPanels puts them together and hands each dialog its group, its list container and the
 * path of its row template. Clicks reach their targets through Refs that are tested on each press,
 * so a button that outlives its dialog does nothing. The dialogs and the toast start inactive; the
 * toolbox buttons open and close five of the dialogs.
 */
#include "content/scenes/EditorPanels.h"

#include <functional>
#include <string>
#include <utility>

#include "content/scenes/LevelEditScene.h"
#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/editor/BackgroundDialog.h"
#include "game/editor/BackgroundEntry.h"
#include "game/editor/BricksDialog.h"
#include "game/editor/EntryName.h"
#include "game/editor/FileEntry.h"
#include "game/editor/ImportDialog.h"
#include "game/editor/ItemDialog.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectEntry.h"
#include "game/editor/LevelSelectorDialog.h"
#include "game/editor/SavePanel.h"
#include "game/editor/Toolbox.h"
#include "game/editor/TrapDialog.h"
#include "game/editor/BrickEntry.h"
#include "game/editor/TrapEntry.h"
#include "game/ui/Alert.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogGroup.h"
#include "game/ui/HideAfter.h"
#include "game/ui/Toast.h"

using eng::Color;
using eng::GameObject;
using eng::UIFactory;
using eng::Vector2;

namespace {

constexpr Color kInk{0.169f, 0.133f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGo{0.74f, 1.0f, 0.62f, 1};
constexpr Color kCream{1.0f, 0.96f, 0.86f, 1};
constexpr float kButton = 84;
constexpr float kRow = 96;

eng::RectTransform* Rect(eng::Component* c) { return eng::RectTransform::Of(c->gameObject()); }

// The text takes no taps, so a press on a label reaches the button or strip that lies under it.
eng::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, Color color,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
  eng::Text* t = UIFactory::CreateText(parent, name, text, size, align, color);
  t->SetBold(true);
  t->raycastTarget = false;
  return t;
}

// The image must already exist: it becomes the graphic that the button tints when its state
// changes.
eng::Button* ButtonOn(eng::Image* face) {
  auto* b = face->gameObject()->AddComponent<eng::Button>();
  b->targetGraphic = face;
  b->transition = eng::Selectable::Transition::ColorTint;
  return b;
}

eng::Button* Round(GameObject* parent, const std::string& name, const std::string& icon) {
  // No caller here needs the icon's image, hence the nullptr. The size set next is only a start,
  // as callers place the button again, the close button at 72 instead of 84.
  eng::Button* b = uikit::RoundButton(parent, name, icon, nullptr, 54);
  Rect(b)->sizeDelta = {kButton, kButton};
  return b;
}

// The panels' face buttons, a little smaller than the tool bar's.
eng::Button* Face(GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                  Vector2 size, Color tint = kWhite) {
  uikit::FaceLook look;
  look.iconX = 12;
  look.iconSize = 52;
  look.textGap = 2;
  look.textLeft = 14;
  look.fontSize = 28;
  look.textRight = 12;
  // Without this the label could take the press meant for the face below it.
  look.labelPassesTaps = true;
  return uikit::FaceButton(parent, name, label, icon, size, tint, look);
}

// Adds a listener and replaces none, so calling it twice on one button runs both actions.
void OnClick(eng::Button* b, std::function<void()> f) { b->onClick.AddListener(std::move(f)); }

// A panel dialog with a title and a close button; the dialog is `D`.
template <class D>
D* PanelDialog(GameObject* canvas, const std::string& name, const std::string& title, Vector2 anchor, Vector2 pos,
               Vector2 size, GameObject** panelOut) {
  // The dialog component goes on a root that covers the canvas, and the visible panel is a child
  // of it. Switching the root off therefore hides the panel and everything later put into it, and
  // the search for a Dialog up the parents of a palette row ends at this root.
  eng::RectTransform* rootRect = UIFactory::CreateRect(canvas, name);
  rootRect->StretchToParent();
  GameObject* root = rootRect->gameObject();
  eng::Image* panel = UIFactory::CreateImage(root, "Panel", "ui/panel");
  panel->border = {48, 48, 48, 48};
  panel->borderScale = 0.7f;
  panel->rectTransform()->Place(anchor, pos, size);
  eng::Text* t = Label(panel->gameObject(), "Title", title, 34, kInk);
  // The title is 160 narrower than the panel, 80 on each side, so a palette 520 wide gives it 360.
  t->rectTransform()->Place({0.5f, 1}, {0, -22}, {size.x - 160, 56});
  D* dialog = root->AddComponent<D>();
  eng::Button* close = Round(panel->gameObject(), editor_ui::kClose, "ui/icon_close");
  Rect(close)->Place({1, 1}, {-14, -10}, {72, 72});
  // `D` must derive from Dialog, since the close button knows it only as that.
  eng::Ref<Dialog> ref(dialog);
  OnClick(close, [ref] {
    if (Dialog* d = ref.Get()) d->Close();
  });
  // Hidden from the start; the callers go on filling the inactive panel through `panelOut`, which
  // is the panel and not the root.
  root->SetActive(false);
  *panelOut = panel->gameObject();
  return dialog;
}

// A scrolling list inside a panel; returns the list's content object.
GameObject* ListIn(GameObject* panel, Vector2 pos, Vector2 size) {
  eng::ScrollRect* scroll = UIFactory::CreateScrollView(panel, editor_ui::kList, true);
  // The tint and the row spacing below are applied only if the scroll view came with those
  // components; a list without them still works.
  if (auto* img = scroll->gameObject()->GetComponent<eng::Image>()) img->color = {0.93f, 0.88f, 0.78f, 1};
  Rect(scroll)->Place({0.5f, 1}, pos, size);
  scroll->movementType = eng::ScrollRect::MovementType::Clamped;
  GameObject* content = UIFactory::ContentOf(scroll);
  if (auto* layout = content->GetComponent<eng::LayoutGroup>()) layout->spacing = 8;
  return content;
}

// A palette row's pressable cream face, `height` high, and its picture,
// which takes no taps; the caller places the picture.
eng::Image* RowFace(GameObject& root, float height) {
  auto* rect = eng::RectTransform::Of(&root);
  rect->sizeDelta = {0, height};
  auto* face = root.AddComponent<eng::Image>("ui/button", kCream);
  face->border = {30, 30, 30, 30};
  face->borderScale = 0.7f;
  // The templates fetch this Button from the root without a null check, so RowFace has to run
  // before they attach their click.
  ButtonOn(face);
  eng::Image* pic = UIFactory::CreateImage(&root, "Picture", "");
  pic->preserveAspect = true;
  pic->raycastTarget = false;
  return pic;
}

// A palette row: a picture and a name on a pressable face.
template <class E>
E* EntryRow(GameObject& root, eng::Image** imageOut) {
  eng::Image* pic = RowFace(root, kRow);
  // The picture ends at 14 + 76 = 90 from the left, and it fits the row's height of 96 with 10 to
  // spare above and below.
  pic->rectTransform()->Place({0, 0.5f}, {14, 0}, {76, 76});
  E* entry = root.AddComponent<E>();
  entry->image = pic;
  *imageOut = pic;
  return entry;
}

// A palette entry of kind `E` (an object, a brick or a hazard): pressed, it
// makes its object, which saves with its path and plays again.
template <class E>
void ObjectEntryTemplate(const std::string& path) {
  eng::Templates::Register(path, [](GameObject& root) {
    eng::Image* pic = nullptr;
    // `E` must derive from LevelObjectEntry; the row is handled through that base from here on.
    LevelObjectEntry* entry = EntryRow<E>(root, &pic);
    eng::Text* name = Label(&root, "Name", "", 28, kInk, eng::TextAnchor::MiddleLeft);
    // The name starts at 104, which is 14 past the picture's right edge at 90.
    name->rectTransform()->StretchToParent(104, 6, 14, 10);
    root.AddComponent<EntryName>()->label = name;
    // The Ref is made inside the builder, so each row's click acts on the entry of that same row.
    eng::Ref<LevelObjectEntry> ref(entry);
    root.GetComponent<eng::Button>()->onClick.AddListener([ref] {
      LevelObjectEntry* e = ref.Get();
      if (!e) return;
      e->CreateObject();
      // The new object lies at the centre of the level: let it be seen.
      for (eng::Transform* t = e->transform(); t; t = t->Parent())
        if (auto* d = t->gameObject()->GetComponent<Dialog>()) {
          // Only the nearest dialog above the row is closed, and the walk stops there. A row that
          // lies under no dialog creates its object and closes nothing.
          d->Close();
          break;
        }
    });
  });
}

}  // namespace

// These paths are repeated as text in the prefab fields that BuildEditorPanels sets. A path
// changed in one place must be changed in the other, or the dialog names a template that is not
// registered.
void RegisterEditorPanelTemplates() {
  ObjectEntryTemplate<LevelObjectEntry>("Editor/ObjectEntry");
  ObjectEntryTemplate<BrickEntry>("Editor/BrickEntry");
  ObjectEntryTemplate<TrapEntry>("Editor/TrapEntry");
  eng::Templates::Register("Editor/BackgroundEntry", [](GameObject& root) {
    eng::Image* pic = RowFace(root, 150);
    // The picture fills the face except for the insets, which leaves it 130 of the 150 in height;
    // there is no name beside it.
    pic->rectTransform()->StretchToParent(14, 10, 14, 10);
    auto* entry = root.AddComponent<BackgroundEntry>();
    entry->image = pic;
    eng::Ref<BackgroundEntry> ref(entry);
    root.GetComponent<eng::Button>()->onClick.AddListener([ref] {
      if (BackgroundEntry* e = ref.Get()) e->Set();
    });
  });
  eng::Templates::Register("Editor/FileRow", [](GameObject& root) {
    auto* rect = eng::RectTransform::Of(&root);
    rect->sizeDelta = {0, 76};
    auto* face = root.AddComponent<eng::Image>("ui/toast");
    ButtonOn(face);
    eng::Text* name = Label(&root, "Name", "", 28, Color{0, 1, 1, 1}, eng::TextAnchor::MiddleLeft);
    name->rectTransform()->StretchToParent(22, 4, 14, 8);
    auto* entry = root.AddComponent<FileEntry>();
    entry->fileName = name;
    eng::Text* mark = Label(&root, "Verified", "\xE2\x9C\x93 can be won", 24, Color{0.55f, 0.95f, 0.5f, 1},
                            eng::TextAnchor::MiddleRight);
    // The mark and the name both stretch over the whole row and stay apart only by alignment, the
    // name to the left and the mark to the right, so a very long name can reach the mark.
    mark->rectTransform()->StretchToParent(14, 4, 22, 8);
    mark->raycastTarget = false;
    entry->verifiedMark = mark->gameObject();
    // Off by default, so a row shows the mark only once it is switched on through verifiedMark.
    mark->gameObject()->SetActive(false);
    eng::Ref<FileEntry> ref(entry);
    root.GetComponent<eng::Button>()->onClick.AddListener([ref] {
      if (FileEntry* e = ref.Get()) e->Select();
    });
  });
}

// The order matters, since later parts take pointers to earlier ones: the toast before the files
// and import dialogs, both set palettes before the world selector, and the dialogs before the
// toolbox table that lists them.
void BuildEditorPanels(GameObject* canvas, LevelEditor& editorIn, Alert* confirm) {
  eng::Ref<LevelEditor> editor(&editorIn);
  // All six dialogs built below are given this one group.
  auto* group = canvas->AddComponent<DialogGroup>();

  // The toast: a strip near the bottom.
  eng::Image* strip = UIFactory::CreateImage(canvas, editor_ui::kToast, "ui/toast");
  strip->rectTransform()->Place({0.5f, 0}, {0, 40}, {900, 84});
  eng::Text* msg = Label(strip->gameObject(), "Message", "", 26, kWhite);
  msg->rectTransform()->StretchToParent(24, 4, 24, 8);
  auto* toast = strip->gameObject()->AddComponent<Toast>();
  toast->message = msg;
  strip->gameObject()->AddComponent<HideAfter>();
  // The whole strip is a button, so a tap anywhere on it hides the toast early. The transition is
  // off so that the strip does not change colour like a control.
  auto* tapHide = strip->gameObject()->AddComponent<eng::Button>();
  tapHide->transition = eng::Selectable::Transition::None;
  eng::Ref<Toast> toastRef(toast);
  OnClick(tapHide, [toastRef] {
    if (Toast* t = toastRef.Get()) t->Hide();
  });
  strip->gameObject()->SetActive(false);

  const Vector2 paletteSize{520, 600};
  const Vector2 palettePos{100, -106};
  GameObject* panel = nullptr;

  // --- palettes
  auto* bricks = PanelDialog<BricksDialog>(canvas, editor_ui::kBricksPalette, "Bricks", {0, 1}, palettePos,
                                           paletteSize, &panel);
  bricks->group = group;
  bricks->entryPrefab = {"Editor/BrickEntry"};
  // The list starts 170 down to leave a band for the row of worlds, and 600 - 190 = 410 high it
  // ends at 580, 20 above the panel's bottom. Palettes without that row start at 90 and are 490
  // high, which ends at the same 580.
  bricks->container = ListIn(panel, {0, -170}, {paletteSize.x - 40, paletteSize.y - 190});
  // `panel` is overwritten by the next PanelDialog call, so the bricks panel is kept here for the
  // world row added further down.
  GameObject* bricksPanel = panel;
  auto* traps = PanelDialog<TrapDialog>(canvas, editor_ui::kTrapsPalette, "Traps", {0, 1}, palettePos, paletteSize,
                                        &panel);
  traps->group = group;
  traps->prefab = {"Editor/TrapEntry"};
  traps->container = ListIn(panel, {0, -90}, {paletteSize.x - 40, paletteSize.y - 110});
  auto* items = PanelDialog<ItemDialog>(canvas, editor_ui::kItemsPalette, "Items", {0, 1}, palettePos, paletteSize,
                                        &panel);
  items->group = group;
  items->prefab = {"Editor/ObjectEntry"};
  items->container = ListIn(panel, {0, -90}, {paletteSize.x - 40, paletteSize.y - 110});
  auto* backgrounds = PanelDialog<BackgroundDialog>(canvas, editor_ui::kBackgroundPalette, "Backgrounds", {0, 1},
                                                    palettePos, paletteSize, &panel);
  backgrounds->group = group;
  backgrounds->entryPrefab = {"Editor/BackgroundEntry"};
  backgrounds->container = ListIn(panel, {0, -170}, {paletteSize.x - 40, paletteSize.y - 190});
  GameObject* backgroundPanel = panel;

  // The palette-level selector: a row of worlds in both set palettes.
  eng::RectTransform* selRect = UIFactory::CreateRect(bricksPanel, editor_ui::kLevelSelector);
  // The row covers 86 to 162 from the panel's top, 8 clear of the list that starts at 170.
  selRect->Place({0.5f, 1}, {0, -86}, {paletteSize.x - 40, 76});
  // One selector serves both palettes. It lives on the bricks palette's row, and the buttons in
  // the background palette call the same component.
  auto* selector = selRect->gameObject()->AddComponent<LevelSelectorDialog>();
  selector->brickDialog = bricks;
  selector->backgroundDialog = backgrounds;
  eng::Ref<LevelSelectorDialog> selRef(selector);
  for (GameObject* host : {bricksPanel, backgroundPanel}) {
    // The bricks pass reuses the row that carries the selector; only the background pass makes a
    // new one.
    eng::RectTransform* row = host == bricksPanel ? selRect : UIFactory::CreateRect(host, editor_ui::kLevelSelector);
    if (host != bricksPanel) row->Place({0.5f, 1}, {0, -86}, {paletteSize.x - 40, 76});
    // Worlds are numbered from 1, one for each entry of levelObjects at the time of building; an
    // empty list gives rows without buttons.
    for (int w = 1; w <= static_cast<int>(editorIn.levelObjects.size()); ++w) {
      eng::Button* b = Face(row->gameObject(), editor_ui::kWorld + std::to_string(w), "World " + std::to_string(w), "",
                            {150, 70});
      // Buttons are 150 wide in steps of 160, so the third runs from 320 to 470 and just fits the
      // row's 480.
      Rect(b)->Place({0, 0.5f}, {static_cast<float>(w - 1) * 160, 0}, {150, 70});
      OnClick(b, [selRef, w] {
        if (LevelSelectorDialog* s = selRef.Get()) s->SelectLevel(w);
      });
    }
  }

  // --- level files
  auto* files = PanelDialog<SavePanel>(canvas, editor_ui::kFilesPanel, "Level files", {0.5f, 0.5f}, {0, -40},
                                       {1000, 600}, &panel);
  files->group = group;
  files->entryPrefab = {"Editor/FileRow"};
  files->confirm = confirm;
  files->toast = toast;
  eng::ScrollRect* rows = UIFactory::CreateScrollView(panel, editor_ui::kList, true);
  if (auto* img = rows->gameObject()->GetComponent<eng::Image>()) img->color = {0.93f, 0.88f, 0.78f, 1};
  // Placed from the panel's left edge, unlike the centred lists of ListIn. It ends at 30 + 440 =
  // 470, and the name field and the operations begin at 500.
  Rect(rows)->Place({0, 1}, {30, -90}, {440, 420});
  rows->movementType = eng::ScrollRect::MovementType::Clamped;
  files->container = UIFactory::ContentOf(rows);
  eng::InputField* name = UIFactory::CreateInputField(panel, editor_ui::kFileName, "Level name");
  name->characterLimit = 64;
  // The field is restyled only if its target graphic really is an Image; otherwise it keeps the
  // look it was created with.
  if (auto* img = dynamic_cast<eng::Image*>(name->targetGraphic.Get())) {
    img->SetSprite("ui/button");
    img->border = {30, 30, 30, 30};
    img->borderScale = 0.7f;
    img->color = kCream;
  }
  // The typed text and the placeholder get the same size, so the text does not jump when the first
  // letter replaces the prompt.
  for (eng::Ref<eng::Text> t : {name->textComponent, name->placeholder})
    if (eng::Text* text = t.Get()) text->SetFontSize(28);
  Rect(name)->Place({0, 1}, {500, -90}, {470, 80});
  files->fileName = name;
  eng::Ref<SavePanel> filesRef(files);
  // The strings are borrowed pointers into the editor_ui constants, which outlive this table.
  struct Op {
    const char* name;
    const char* label;
    const char* icon;
    void (SavePanel::*op)();
  };
  const Op ops[] = {{editor_ui::kSave.c_str(), "Save", "editor/icon_save", &SavePanel::Save},
                    {editor_ui::kLoad.c_str(), "Load", "editor/icon_load", &SavePanel::Load},
                    {editor_ui::kPlayFile.c_str(), "Play", "ui/icon_play", &SavePanel::Play},
                    {editor_ui::kSend.c_str(), "Send", "editor/icon_mail", &SavePanel::SendMail},
                    {editor_ui::kCopy.c_str(), "Copy", "editor/icon_import", &SavePanel::Copy},
                    {editor_ui::kDelete.c_str(), "Delete", "editor/icon_delete", &SavePanel::Delete}};
  // The count must match the table above; an operation added there gets no button until it is
  // raised.
  for (int i = 0; i < 6; ++i) {
    eng::Button* b = Face(panel, ops[i].name, ops[i].label, ops[i].icon, {230, 84}, i == 0 ? kGo : kWhite);
    // Two columns, filled row by row: Send, i = 3, lands in column 1 and row 1, at x = 500 + 240 =
    // 740 and y = -190 - 96 = -286. The right column ends at 970, level with the name field above.
    Rect(b)->Place({0, 1}, {500 + static_cast<float>(i % 2) * 240, -190 - static_cast<float>(i / 2) * 96}, {230, 84});
    // The member pointer is copied out because the click runs long after `ops` has gone out of
    // scope.
    auto op = ops[i].op;
    OnClick(b, [filesRef, op] {
      if (SavePanel* p = filesRef.Get()) (p->*op)();
    });
  }
  eng::Text* status = Label(panel, editor_ui::kStatus, "", 26, Color{0.7f, 0.1f, 0.1f, 1});
  status->rectTransform()->Place({0.5f, 0}, {0, 30}, {940, 50});
  files->status = status;

  // --- import
  auto* import = PanelDialog<ImportDialog>(canvas, editor_ui::kImportDialog, "Import a level", {0.5f, 0.5f}, {0, -40},
                                           {1000, 600}, &panel);
  import->group = group;
  import->toast = toast;
  eng::InputField* text = UIFactory::CreateInputField(panel, editor_ui::kImportText, "Paste a level's text here",
                                                      eng::InputField::LineType::MultiLine);
  Rect(text)->Place({0.5f, 1}, {0, -90}, {920, 260});
  import->input = text;
  eng::Text* report = Label(panel, editor_ui::kReport, "", 24, Color{0.7f, 0.1f, 0.1f, 1}, eng::TextAnchor::UpperLeft);
  // The report covers 360 to 480 from the top, between the input, which ends at 350, and the
  // buttons, whose top lies at 600 - 30 - 84 = 486.
  report->rectTransform()->Place({0.5f, 1}, {0, -360}, {920, 120});
  report->SetWordWrap(true);
  import->report = report;
  eng::Ref<ImportDialog> importRef(import);
  eng::Button* paste = Face(panel, editor_ui::kPaste, "Paste", "editor/icon_load", {230, 84});
  // Paste and Import are centred 130 to either side of the middle, which with a width of 230
  // leaves a gap of 30.
  Rect(paste)->Place({0.5f, 0}, {-130, 30}, {230, 84});
  OnClick(paste, [importRef] {
    if (ImportDialog* d = importRef.Get()) d->Paste();
  });
  eng::Button* doImport = Face(panel, editor_ui::kImport, "Import", "editor/icon_import", {230, 84}, kGo);
  Rect(doImport)->Place({0.5f, 0}, {130, 30}, {230, 84});
  OnClick(doImport, [importRef] {
    if (ImportDialog* d = importRef.Get()) d->Import();
  });

  // --- the toolbox: a column at the left edge, clear of the level area.
  eng::RectTransform* column = UIFactory::CreateRect(canvas, editor_ui::kToolbox);
  // Room for six buttons in steps of 94, so 564 high: the five tools of the table and Clear. A
  // further tool needs the 6 raised.
  column->Place({0, 1}, {6, -104}, {kButton, 6 * (kButton + 10)});
  // The component sits on the canvas and not on the column, so hiding the column does not switch
  // the component off with it.
  auto* box = canvas->AddComponent<Toolbox>();
  box->toolbox = column->gameObject();
  struct Tool {
    const std::string& name;
    const char* icon;
    eng::Ref<Dialog> dialog;
  };
  const Tool tools[] = {{editor_ui::kBricksButton, "editor/icon_bricks", bricks},
                        {editor_ui::kTrapsButton, "editor/icon_traps", traps},
                        {editor_ui::kItemsButton, "editor/icon_items", items},
                        {editor_ui::kBackgroundButton, "editor/icon_background", backgrounds},
                        {editor_ui::kImportButton, "editor/icon_import", import}};
  float y = 0;
  for (const Tool& t : tools) {
    eng::Button* b = Round(column->gameObject(), t.name, t.icon);
    Rect(b)->Place({0, 1}, {0, y}, {kButton, kButton});
    // Copied out of the table, which is gone by the time the button is pressed.
    eng::Ref<Dialog> d = t.dialog;
    OnClick(b, [d] {
      // The same button opens its dialog and, when that is already shown, closes it.
      if (Dialog* dialog = d.Get()) dialog->IsShown() ? dialog->Close() : dialog->Open();
    });
    y -= kButton + 10;
  }
  // After five tools `y` is -470, so Clear takes the sixth and last place in the column.
  eng::Button* clear = Round(column->gameObject(), editor_ui::kClear, "editor/icon_delete");
  Rect(clear)->Place({0, 1}, {0, y}, {kButton, kButton});
  OnClick(clear, [editor] {
    if (LevelEditor* e = editor.Get()) e->Clear();
  });
  // Toast above the panels.
  Rect(strip)->SetAsLastSibling();
}
