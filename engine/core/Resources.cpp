/*
 * Keeps one process-wide map from path to a value or a loader, and replaces a loader with its
 * result on the first Get.
 */
#include "engine/core/Resources.h"

#include <map>

namespace eng {

namespace {
struct Entry {
  std::any value;
  std::function<std::any()> loader;
};
std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> table;
  return table;
}
}  // namespace

void Resources::Put(const std::string& path, std::any value, std::function<std::any()> loader) {
  Table()[path] = Entry{std::move(value), std::move(loader)};
}

const std::any* Resources::Get(const std::string& path) {
  auto it = Table().find(path);
  if (it == Table().end()) return nullptr;
  // The loader runs once: even a null shared_ptr fills the any, so later calls return the stored
  // result.
  if (!it->second.value.has_value() && it->second.loader) {
    it->second.value = it->second.loader();
    it->second.loader = nullptr;
  }
  return &it->second.value;
}

bool Resources::Exists(const std::string& path) { return Table().count(path) != 0; }
void Resources::Remove(const std::string& path) { Table().erase(path); }
void Resources::Clear() { Table().clear(); }

}  // namespace eng
