#pragma once

#include <map>
#include <string>
#include <vector>

// The include check: which folder of the tree may include which, read from
// the table in docs/architecture.md, held against every quoted include of
// the sources.
namespace arrows {

// Folder -> the folders its files may include besides their own. A folder
// names itself and everything below it ("game" covers "game/flow").
using Table = std::map<std::string, std::vector<std::string>>;

// The rows of the first Markdown table under the heading `heading`: first
// cell the folder, second cell the folders it may include, each in
// backquotes (a cell with none allows nothing). Empty on no such table.
Table ReadTable(const std::string& markdown, const std::string& heading);

struct Include {
  std::string file;    // path of the including file, from the tree's root
  int line = 0;
  std::string target;  // the included file, from the tree's root
};

// The quoted includes of one source text, as paths from the tree's root:
// "game/flow/X.h" as it stands, "../X.h" and "X.h" from the file's folder.
std::vector<Include> IncludesOf(const std::string& file, const std::string& text);

// The row that governs a path: the longest folder of the table that holds it.
// Empty when no row does.
std::string RowOf(const Table& table, const std::string& path);

// Every include that crosses from one row's folder into a folder its row
// does not allow, as "file:line includes target (folder may include: ...)".
// Includes within one row's folder, and of files no row governs (tests,
// tools), pass.
std::vector<std::string> Violations(const Table& table, const std::vector<Include>& includes);

}  // namespace arrows
