#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/ManualClock.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RunState.h"

// A fresh in-memory profile per test, and the run-wide state reset, so no
// test sees another's progress.
class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = eng::PreferenceStore::OpenInMemory();
    eng::Prefs::Install(store_.get());
    RunState::Reset();
  }
  void TearDown() override {
    RunState::Reset();
    eng::Prefs::Install(nullptr);
  }

 private:
  std::unique_ptr<eng::PreferenceStore> store_;
};
