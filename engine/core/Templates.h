#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// Object templates by resource path ("Traps/Saw"). A template is builder code
// that fills a fresh root object (named after the last part of the path) with
// components and children, and sets the object's own placement.
class Templates {
 public:
  using Builder = std::function<void(GameObject& root)>;
  static void Register(const std::string& path, Builder builder);
  static bool Exists(const std::string& path);
  static const Builder* Find(const std::string& path);
  static std::vector<std::string> Paths();  // sorted
  static void Clear();                     // tests only
};

// A reference to a template, as held in fields ("bulletPrefab").
struct Prefab {
  std::string path;
  bool IsSet() const { return !path.empty(); }
  bool operator==(const Prefab&) const = default;
};

}  // namespace eng
