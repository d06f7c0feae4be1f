/*
 * Passes preference calls on to one shared store pointer, set by Install and checked for null on
 * each call. The pointer is not cleared when the store dies, so Install(nullptr) must come before
 * the store is destroyed.
 */
#include "engine/platform/Prefs.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace eng {

namespace {
PreferenceStore* g_store = nullptr;
bool g_warnedNoStore = false;

// Warns once per Install, which resets the flag: later lost writes stay silent until another
// Install.
void WarnNoStore(const std::string& key) {
  if (g_warnedNoStore) return;
  g_warnedNoStore = true;
  Log::Warning("No preference store installed; the write of \"" + key + "\" is lost");
}
}  // namespace

void Prefs::Install(PreferenceStore* store) {
  g_store = store;
  g_warnedNoStore = false;
}

PreferenceStore* Prefs::Installed() { return g_store; }

void Prefs::Checkpoint() {
  if (g_store) g_store->Checkpoint();
}

void Prefs::Flush() {
  if (g_store) g_store->Flush();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
  return g_store ? g_store->GetInt(key, defaultValue) : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  if (g_store)
    g_store->SetInt(key, value);
  else
    WarnNoStore(key);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return g_store ? g_store->GetString(key, defaultValue) : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  if (g_store)
    g_store->SetString(key, value);
  else
    WarnNoStore(key);
}

bool Prefs::HasKey(const std::string& key) { return g_store && g_store->HasKey(key); }

void Prefs::DeleteKey(const std::string& key) {
  if (g_store)
    g_store->DeleteKey(key);
  else
    WarnNoStore(key);
}

std::string Prefs::DefaultFolder() {
  // An empty organisation gives ".../quillfen/" rather than ".../quillfen/quillfen/".
  std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetPrefPath("", "quillfen"), &SDL_free);
  // SDL answers null on failure; the empty string returned then is how the caller learns there is
  // no folder.
  if (!path) {
    Log::Warning(std::string("No per-user data folder: ") + SDL_GetError());
    return {};
  }
  // SDL's path ends with a separator. Trimming stops at one character, so a bare "/" stays "/" and
  // is not mistaken for the empty "no folder" answer.
  std::string folder = path.get();
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

}  // namespace eng
