#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/level/LevelData.h"
#include "tests/content/EditorRig.h"

namespace {

// A save killed at any moment leaves the old level or the new one in the
// file, whole, never an empty or half-written file. A child process saves
// two different levels under one name in a loop and is killed at a
// different moment each time.
TEST(EditorSave, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  EditorRig rig;
  rig.Open();
  LevelEditor* editor = rig.editor();
  std::string a = editor->BuildRecord()->ToJsonString() + "\n";
  for (int i = 0; i < 280; ++i) {
    LevelObjectData d;
    d.path = "Traps/Saw";
    d.pos = {static_cast<float>(i % 14) * 0.72f - 4.68f, 0.36f * static_cast<float>(i / 14) - 2.0f, 0};
    d.scale = {1, 1, 1};
    editor->CreateLevelObject(d);
  }
  rig.Frame();
  std::string b = editor->BuildRecord()->ToJsonString() + "\n";
  ASSERT_NE(a, b);
  const std::string path = editor->GetPath("kill.json");
  ASSERT_TRUE(eng::Files::WriteAllText(path, a));
  for (int round = 0; round < 100; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Only file writes here: nothing of the runtime runs in the child.
      for (int i = 0;; ++i) eng::Files::WriteAllText(path, i % 2 ? a : b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200 + 97 * round));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::string text;
    ASSERT_TRUE(eng::Files::ReadAllText(path, text)) << "round " << round;
    ASSERT_TRUE(text == a || text == b) << "round " << round << ": " << text.size() << " bytes";
    ASSERT_NE(LevelData::Create(text), nullptr);
  }
  // The rows of the folder show the one level file (temporary files of a
  // killed write are not listed).
  EXPECT_EQ(editor->GetFiles().size(), 1u);
}

}  // namespace
