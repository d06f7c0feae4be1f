/*
 * Checks the process-wide Prefs calls: what they answer with no store, how they pass reads and
 * writes to the installed one, and which folder they name by default. The installed store is
 * shared state, so the tests that set one do it through a scope guard. The folder test changes the
 * environment and puts it back.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

// Leaves no store installed for the next test.
struct InstalledStore {
  explicit InstalledStore(PreferenceStore* store) { Prefs::Install(store); }
  ~InstalledStore() { Prefs::Install(nullptr); }
};

TEST(PrefsTest, WithoutStoreReadsDefaultAndWarnsOnceAboutWrites) {
  Prefs::Install(nullptr);
  LogCapture log;
  EXPECT_EQ(Prefs::GetInt("Diamonds", 10), 10);
  EXPECT_EQ(Prefs::GetString("TargetTime", "now"), "now");
  EXPECT_FALSE(Prefs::HasKey("Diamonds"));
  Prefs::SetInt("Diamonds", 3);
  Prefs::SetString("TargetTime", "x");
  Prefs::DeleteKey("Lives");
  // The three reads and three writes above may leave one warning between them.
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);
  EXPECT_EQ(Prefs::GetInt("Diamonds", 10), 10);
}

TEST(PrefsTest, ForwardsToTheInstalledStore) {
  auto first = PreferenceStore::OpenInMemory();
  auto second = PreferenceStore::OpenInMemory();
  {
    // The guard holds a plain pointer, so the store is declared outside the block and outlives its
    // installation.
    InstalledStore installed(first.get());
    Prefs::SetInt("Diamonds", 4);
    Prefs::SetString("TargetTime", "2024-01-01T00:00:00");
    Prefs::SetInt("Lives", 1);
    Prefs::DeleteKey("Lives");
    EXPECT_EQ(Prefs::GetInt("Diamonds", 10), 4);
    EXPECT_EQ(Prefs::GetString("TargetTime", ""), "2024-01-01T00:00:00");
    EXPECT_FALSE(Prefs::HasKey("Lives"));
    EXPECT_EQ(first->GetInt("Diamonds", 10), 4);
  }
  {
    InstalledStore installed(second.get());
    // The default comes back, not the 4 written earlier: values belong to the store.
    EXPECT_EQ(Prefs::GetInt("Diamonds", 10), 10);
    Prefs::SetInt("Diamonds", 9);
  }
  EXPECT_EQ(first->GetInt("Diamonds", 10), 4);
  EXPECT_EQ(second->GetInt("Diamonds", 10), 9);
}

TEST(PrefsTest, DefaultFolderIsThePerUserDataFolder) {
  test::TempDir home;
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer from getenv; nullopt keeps an unset
  // variable apart from an empty one.
  const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
  const std::string folder = Prefs::DefaultFolder();
  if (previous)
    setenv("XDG_DATA_HOME", previous->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  EXPECT_EQ(folder, home / "quillfen");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace eng
