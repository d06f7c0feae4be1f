#pragma once

#include <string>

namespace eng {

class PreferenceStore;

// The game's door to the preference store. The application opens the store
// and installs it; the facade does not own it. With no store installed,
// reads answer their default and writes are dropped (one warning).
class Prefs {
 public:
  static void Install(PreferenceStore* store);
  static PreferenceStore* Installed();

  static int GetInt(const std::string& key, int defaultValue);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  // PreferenceStore::Checkpoint of the installed store, if any: queued, the
  // call does not wait.
  static void Checkpoint();
  // PreferenceStore::Flush of the installed store, if any: returns once every
  // write made so far is in the file.
  static void Flush();

  // The per-user writable folder of the application (org and app "quillfen"),
  // without a trailing separator; created by SDL if missing. Empty when the
  // platform has none. Needs no SDL_Init.
  static std::string DefaultFolder();
};

}  // namespace eng
