/*
 * Tests the include check on a small sample table first and on the real tree last. The sample
 * tests pass text through ReadTable, IncludesOf and Violations, so a parsing mistake shows up
 * apart from a real breach. The tree test reads the table from the documentation, gathers the
 * includes of the .cpp and .h files under the top folders and reports each breach as a separate
 * failure. It needs QF_SOURCE_DIR defined at build time as the tree's root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/architecture/IncludeArrows.h"

namespace {

namespace fs = std::filesystem;

// Must equal the heading in docs/architecture.md exactly, as ReadTable compares the whole trimmed
// text. The sample uses the same heading, so a change here has to be made in both.
const char* kHeading = "What may include what";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that can't be opened gives an empty string; for the documentation, that surfaces as an
  // empty table in the tree test.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds two decoys: a table under another heading before the wanted one, and a row that follows
// plain text after it.
const char* kSample = R"(# Title
## Something else
| folder | may include |
| --- | --- |
| `nope` | `x` |

## What may include what

| folder | may include |
| --- | --- |
| `engine` | nothing |
| `game/level` | `engine` |
| `game/flow` | `game/level`, `engine` |
| `game/objects` | `game/flow`, `game/level`, `engine` |
| `content` | `game`, `engine` |

Text after the table.
| `later` | `engine` |
)";

TEST(IncludeArrows, ReadsOnlyTheTableUnderItsHeading) {
  arrows::Table t = arrows::ReadTable(kSample, kHeading);
  ASSERT_EQ(t.size(), 5u);
  // The word "nothing" has no backquotes, so it gives an empty list and not a folder of that name.
  EXPECT_TRUE(t.at("engine").empty());
  EXPECT_EQ(t.at("game/flow"), (std::vector<std::string>{"game/level", "engine"}));
  EXPECT_EQ(t.at("content"), (std::vector<std::string>{"game", "engine"}));
  EXPECT_EQ(t.count("nope"), 0u);
  EXPECT_EQ(t.count("later"), 0u);
  EXPECT_TRUE(arrows::ReadTable(kSample, "No such heading").empty());
}

TEST(IncludeArrows, FindsEveryArrowThatPointsWhereItsRowDoesNotAllow) {
  const arrows::Table t = arrows::ReadTable(kSample, kHeading);
  struct Case {
    const char* file;
    const char* text;
    bool violates;
  };
  const Case cases[] = {
      {"game/flow/A.cpp", "#include \"game/level/LevelData.h\"", false},
      {"game/flow/A.cpp", "#include \"game/flow/B.h\"", false},  // its own folder
      {"game/flow/A.cpp", "#include \"engine/core/Runtime.h\"", false},
      {"game/flow/A.cpp", "#include \"game/objects/Item.h\"", true},  // upward
      {"game/flow/A.cpp", "  #  include \"game/objects/Item.h\"  // spaced", true},
      {"game/flow/A.cpp", "#include \"../objects/Item.h\"", true},  // relative, still upward
      {"game/level/A.cpp", "#include \"game/flow/GameManager.h\"", true},
      {"engine/core/A.cpp", "#include \"game/flow/GameManager.h\"", true},
      {"engine/core/A.cpp", "#include \"engine/render/Sprite.h\"", false},
      {"content/A.cpp", "#include \"game/objects/Item.h\"", false},  // a parent row allows its children
      {"game/objects/A.cpp", "#include \"content/Content.h\"", true},
      {"game/objects/A.cpp", "#include <vector>", false},
      {"tests/A.cpp", "#include \"game/objects/Item.h\"", false},  // no row: not checked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " | " + c.text);
    auto v = arrows::Violations(t, arrows::IncludesOf(c.file, c.text));
    // On a mismatch the first violation is printed, to show what was wrongly reported.
    EXPECT_EQ(!v.empty(), c.violates) << (v.empty() ? "" : v[0]);
  }
  auto v = arrows::Violations(t, arrows::IncludesOf("game/flow/A.cpp", "\n\n#include \"game/objects/Item.h\"\n"));
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0], "game/flow/A.cpp:3 includes game/objects/Item.h (game/flow may include: game/level, engine)");
}

// The tree itself: every arrow points the way docs/architecture.md allows,
// and every folder of the layers has a row there.
TEST(IncludeArrows, TheTreePointsOnlyDownward) {
  const fs::path root = QF_SOURCE_DIR;
  const arrows::Table table = arrows::ReadTable(ReadFile(root / "docs/architecture.md"), kHeading);
  // Stops the test here, because with an empty table no include could break a rule.
  ASSERT_FALSE(table.empty()) << "no table under \"" << kHeading << "\" in docs/architecture.md";
  std::vector<arrows::Include> includes;
  std::vector<std::string> unlisted;
  int files = 0;
  for (const char* top : {"app", "content", "game", "engine"}) {
    // A missing top folder is passed over; the file count below catches a wrong root.
    if (!fs::is_directory(root / top)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      // Root-relative with forward slashes, the form in which the table names its folders.
      const std::string rel = fs::relative(e.path(), root).generic_string();
      ++files;
      // Each game subsystem has a row of its own; engine, content and app
      // are one row each.
      const std::string row = arrows::RowOf(table, rel);
      // A file held only by a broad "game" row counts as unlisted, so a new folder under game
      // needs a row of its own.
      if (row.empty() || row == "game") unlisted.push_back(rel);
      auto found = arrows::IncludesOf(rel, ReadFile(e.path()));
      includes.insert(includes.end(), found.begin(), found.end());
    }
  }
  EXPECT_GT(files, 100) << "the source tree was not found at " << root;
  for (const std::string& f : unlisted)
    ADD_FAILURE() << f << ": its folder has no row under \"" << kHeading << "\" in docs/architecture.md";
  // ADD_FAILURE lets the test go on, so one run lists all the breaches.
  for (const std::string& v : arrows::Violations(table, includes)) ADD_FAILURE() << v;
}

}  // namespace
