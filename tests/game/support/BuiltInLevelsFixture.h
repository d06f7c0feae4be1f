/*
 * Gives a test a runtime to change scenes in and a level list to read, on top of the per-test
 * profile. TearDown undoes SetUp in reverse order, so the runtime is gone before the profile's
 * store is taken away.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/level/Catalogue.h"
#include "tests/game/support/ProfileFixture.h"

// A fresh profile, a runtime whose scenes are empty and twelve built-in
// levels with backgrounds "bg1".."bg12"; the main menu is open.
class BuiltInLevelsFixture : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    rt_ = std::make_unique<eng::Runtime>();
    rt_->RegisterScene("MainMenu", nullptr);
    rt_->RegisterScene("GamePlay", nullptr);
    rt_->RegisterScene("MapSelector", nullptr);
    rt_->LoadScene("MainMenu");
    rt_->ApplyPendingLoad();
    auto list = std::make_shared<LevelList>();
    // Backgrounds count from 1 but the list from 0, so levels[0] has "bg1".
    for (int i = 1; i <= 12; ++i)
      list->levels.push_back(R"({"backgroundId":0,"background":"bg)" + std::to_string(i) + R"(","objects":[]})");
    eng::Resources::Register<LevelList>("LevelList", list);
  }
  void TearDown() override {
    eng::Resources::Remove("LevelList");
    rt_.reset();
    ProfileFixture::TearDown();
  }
  std::string SceneAfterFrame() {
    // A requested scene load waits to be applied, so a frame runs before the name is read.
    rt_->Frame(1.0f / 60);
    return rt_->ActiveSceneName();
  }
  std::unique_ptr<eng::Runtime> rt_;
};
