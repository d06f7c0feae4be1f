/*
 * Turns a Markdown table and source text into a list of forbidden includes. ReadTable builds the
 * folder map with Cells and Quoted, IncludesOf collects the quoted includes of one file, and
 * Violations finds the row of both ends of an include through RowOf and Holds. The disk is not
 * read here: callers pass in text, and paths must run from the tree's root with forward slashes,
 * or the prefix tests won't match.
 */
#include "tests/architecture/IncludeArrows.h"

#include <filesystem>
#include <sstream>

namespace arrows {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  // Lines of CRLF text keep their \r after getline. For a line of just \r, e is npos and e - b + 1
  // wraps to 0, which gives an empty string.
  size_t e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string t = Trim(row);
  if (t.empty() || t.front() != '|') return cells;
  std::string cell;
  for (size_t i = 1; i < t.size(); ++i) {
    if (t[i] == '|') {
      // A cell is kept only when its closing bar is met, so "| a | b" gives just "a".
      cells.push_back(Trim(cell));
      cell.clear();
    } else {
      cell += t[i];
    }
  }
  return cells;
}

std::vector<std::string> Quoted(const std::string& cell) {
  std::vector<std::string> out;
  size_t i = 0;
  while ((i = cell.find('`', i)) != std::string::npos) {
    size_t j = cell.find('`', i + 1);
    if (j == std::string::npos) break;
    out.push_back(cell.substr(i + 1, j - i - 1));
    i = j + 1;
  }
  return out;
}

bool Holds(const std::string& folder, const std::string& path) {
  // The slash test keeps "game/flow" from holding "game/flower/X.h", which begins with the same
  // nine characters.
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

}  // namespace

Table ReadTable(const std::string& markdown, const std::string& heading) {
  Table table;
  std::istringstream in(markdown);
  std::string line;
  bool under = false;
  bool inTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("#", 0) == 0) {
      // Once rows have been read, a heading of whatever level ends the table.
      if (inTable) break;
      under = Trim(line.substr(line.find_first_not_of('#'))) == heading;
      continue;
    }
    if (!under) continue;
    std::vector<std::string> cells = Cells(line);
    // Ends a table that has begun; before that, it is a blank line or text between the heading and
    // the table.
    if (cells.size() < 2) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    std::vector<std::string> folder = Quoted(cells[0]);
    if (folder.size() != 1) continue;  // the header and the rule below it
    table[folder[0]] = Quoted(cells[1]);
  }
  return table;
}

std::vector<Include> IncludesOf(const std::string& file, const std::string& text) {
  std::vector<Include> out;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  const std::filesystem::path dir = std::filesystem::path(file).parent_path();
  while (std::getline(in, line)) {
    ++n;
    std::string t = Trim(line);
    if (t.rfind("#", 0) != 0) continue;
    t = Trim(t.substr(1));
    if (t.rfind("include", 0) != 0) continue;
    size_t a = t.find('"');
    if (a == std::string::npos) continue;  // <system> headers
    size_t b = t.find('"', a + 1);
    if (b == std::string::npos) continue;
    std::string target = t.substr(a + 1, b - a - 1);
    // A path with a folder of its own is from the tree's root (the one
    // include directory); any other is beside the including file.
    const bool rooted = target.find('/') != std::string::npos && target.rfind("../", 0) != 0 &&
                        target.rfind("./", 0) != 0;
    // In game/flow/A.cpp, "../objects/Item.h" first becomes "game/flow/../objects/Item.h" and then
    // "game/objects/Item.h".
    if (!rooted) target = (dir / target).lexically_normal().generic_string();
    out.push_back({file, n, target});
  }
  return out;
}

std::string RowOf(const Table& table, const std::string& path) {
  std::string best;
  // With rows for both "game" and "game/flow", a file in game/flow gets the longer one, in
  // whatever order the map yields them.
  for (const auto& [folder, allowed] : table)
    if (Holds(folder, path) && folder.size() > best.size()) best = folder;
  return best;
}

std::vector<std::string> Violations(const Table& table, const std::vector<Include>& includes) {
  std::vector<std::string> out;
  for (const Include& inc : includes) {
    const std::string from = RowOf(table, inc.file);
    const std::string to = RowOf(table, inc.target);
    if (from.empty() || to.empty() || from == to) continue;
    const std::vector<std::string>& allowed = table.at(from);
    bool ok = false;
    // Tests the target's row, not its path: allowing "game" covers the row "game/objects", but an
    // allowed folder deeper than the target's row matches nothing.
    for (const std::string& a : allowed) ok = ok || Holds(a, to);
    if (ok) continue;
    std::string list;
    for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
    out.push_back(inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target + " (" + from +
                  " may include: " + (list.empty() ? "nothing" : list) + ")");
  }
  return out;
}

}  // namespace arrows
