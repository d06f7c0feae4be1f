#pragma once

#include <memory>

#include "content/Content.h"
#include "content/Systems.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"

// The game's content on a headless runtime with an in-memory profile, as
// the play scene benchmarks measure it.
struct BenchScene {
  std::unique_ptr<eng::PreferenceStore> store = eng::PreferenceStore::OpenInMemory();
  std::unique_ptr<eng::Runtime> rt;
  BenchScene() {
    eng::Log::SetEcho(false);
    eng::Prefs::Install(store.get());
    eng::Screen::Set(1280, 720);
    rt = std::make_unique<eng::Runtime>();
    InstallHeadlessSystems(*rt);
    RegisterContent(*rt);
  }
  ~BenchScene() {
    rt.reset();
    eng::Prefs::Install(nullptr);
  }
  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;
};
