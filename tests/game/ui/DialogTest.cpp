/*
 * Checks how dialogs open, close and flip, alone and in a group, and how an Alert runs its action.
 * The group's activeDialog is the shared record: opening a dialog hides the other one and is
 * recorded there, while closing leaves the record as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/ui/Alert.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogGroup.h"

namespace {

struct DialogRig {
  eng::Runtime rt;
  DialogGroup* group = nullptr;
  Dialog* a = nullptr;
  Dialog* b = nullptr;
  DialogRig() {
    rt.RegisterScene("S", nullptr);
    rt.LoadScene("S");
    rt.ApplyPendingLoad();
    group = rt.CreateObject("group")->AddComponent<DialogGroup>();
    a = Make("A");
    b = Make("B");
  }
  Dialog* Make(const char* name) {
    eng::GameObject* o = rt.CreateObject(name);
    Dialog* d = o->AddComponent<Dialog>();
    d->group = group;
    // Hidden only once it is set up, so every test starts with both dialogs closed.
    o->SetActive(false);
    return d;
  }
};

}  // namespace

TEST(Dialog, GroupKeepsOneOpen) {
  DialogRig r;
  r.a->Open();
  r.b->Open();
  EXPECT_FALSE(r.a->IsShown());
  EXPECT_TRUE(r.b->IsShown());
  EXPECT_EQ(r.group->activeDialog.Get(), r.b);
  r.a->Open();
  EXPECT_TRUE(r.a->IsShown());
  EXPECT_FALSE(r.b->IsShown());
}

TEST(Dialog, ReopenAfterCloseShowsAgain) {
  DialogRig r;
  r.a->Open();
  r.a->Close();
  EXPECT_EQ(r.group->activeDialog.Get(), r.a) << "closing keeps the record";
  // The group already records this dialog as active, so Open must not take the record as proof
  // that it is shown.
  r.a->Open();
  EXPECT_TRUE(r.a->IsShown());
}

TEST(Dialog, ToogleFlipsAndSwitchesWithinGroup) {
  DialogRig r;
  r.a->Toogle();
  EXPECT_TRUE(r.a->IsShown());
  r.a->Toogle();
  EXPECT_FALSE(r.a->IsShown());
  r.a->Toogle();
  r.b->Toogle();
  EXPECT_FALSE(r.a->IsShown());
  EXPECT_TRUE(r.b->IsShown());
  EXPECT_EQ(r.group->activeDialog.Get(), r.b);

  // Only the first dialog leaves the group; the second is open and must stay open, as nothing
  // links them now.
  r.a->group = nullptr;  // without a group it only flips
  r.a->Toogle();
  EXPECT_TRUE(r.a->IsShown());
  EXPECT_TRUE(r.b->IsShown());
}

TEST(Alert, ConfirmRunsActionThenCloses) {
  DialogRig r;
  eng::GameObject* o = r.rt.CreateObject("alert");
  Alert* alert = o->AddComponent<Alert>();
  int runs = 0;
  alert->Open("Delete?", [&] { ++runs; });
  EXPECT_TRUE(alert->IsShown());
  alert->Confirm();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(alert->IsShown());
  // The count staying at 1 also shows that the action from the first Open is not kept.
  alert->Open("Again", nullptr);
  alert->Confirm();  // no action: only closes
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(alert->IsShown());
}
