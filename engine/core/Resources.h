#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// Other resources by path: texts, catalogue records, pictures. A resource is
// registered as a value or a loader run on first Load; Load of a missing
// path, or as another type, returns null.
class Resources {
 public:
  template <class T>
  static void Register(const std::string& path, std::shared_ptr<T> value) {
    Put(path, std::any(std::move(value)), {});
  }
  template <class T>
  static void RegisterLoader(const std::string& path, std::function<std::shared_ptr<T>()> loader) {
    Put(path, {}, [loader]() { return std::any(loader()); });
  }
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    const std::any* a = Get(path);
    if (!a) return nullptr;
    if (auto p = std::any_cast<std::shared_ptr<T>>(a)) return *p;
    return nullptr;
  }
  static bool Exists(const std::string& path);
  static void Remove(const std::string& path);
  static void Clear();  // tests only

 private:
  static void Put(const std::string& path, std::any value, std::function<std::any()> loader);
  static const std::any* Get(const std::string& path);
};

}  // namespace eng
