/*
 * Keeps one process-wide map from resource path to builder function, created on first use so that
 * a registration during static initialisation already finds it. Registering a path again replaces
 * its builder, and the ordered map gives Paths its sorted result.
 */
#include "engine/core/Templates.h"

#include <algorithm>
#include <map>

namespace eng {

namespace {
std::map<std::string, Templates::Builder>& Table() {
  static std::map<std::string, Templates::Builder> table;
  return table;
}
}  // namespace

void Templates::Register(const std::string& path, Builder builder) { Table()[path] = std::move(builder); }
bool Templates::Exists(const std::string& path) { return Table().count(path) != 0; }
// The pointer leads into the map itself: other registrations leave it valid, Clear does not.
const Templates::Builder* Templates::Find(const std::string& path) {
  auto it = Table().find(path);
  return it == Table().end() ? nullptr : &it->second;
}
std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (const auto& [k, v] : Table()) out.push_back(k);
  return out;
}
void Templates::Clear() { Table().clear(); }

}  // namespace eng
