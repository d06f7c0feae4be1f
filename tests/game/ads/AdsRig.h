#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ads/OrvixAdManager.h"
#include "tests/game/support/ProfileFixture.h"

// An advertising service the test drives by hand: it answers readiness as
// told, counts the questions and records every call; the test delivers the
// notifications itself.
struct FakeAds : eng::ads::AdService {
  std::map<std::string, bool> ready;
  std::map<std::string, int> asked;
  std::vector<std::string> calls;
  std::vector<eng::ads::AdsListener*> listeners;

  FakeAds() { Install(this); }
  ~FakeAds() override { Install(nullptr); }
  void Initialize(const std::string& id, bool test) override {
    calls.push_back("init " + id + (test ? " test" : ""));
  }
  bool IsReady(const std::string& p) override {
    ++asked[p];
    return ready[p];
  }
  void Show(const std::string& p) override { calls.push_back("show " + p); }
  void SetBannerPosition(eng::ads::BannerPosition pos) override {
    calls.push_back(pos == eng::ads::BannerPosition::BottomCenter ? "position bottom" : "position other");
  }
  void ShowBanner(const std::string& p) override { calls.push_back("banner " + p); }
  void HideBanner(bool destroy) override { calls.push_back(destroy ? "hide destroy" : "hide"); }
  void AddListener(eng::ads::AdsListener* l) override {
    calls.push_back("listener");
    listeners.push_back(l);
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

// A bare runtime with two scenes, a fresh profile, the fake service and a
// log capture; game time moves in 1/60 s frames.
class AdsTest : public ProfileFixture {
 protected:
  eng::Runtime rt;
  FakeAds ads;
  eng::LogCapture log;

  void SetUp() override {
    ProfileFixture::SetUp();
    rt.RegisterScene("A", nullptr);
    rt.RegisterScene("B", nullptr);
    Load("A");
  }
  void Load(const std::string& scene) {
    rt.LoadScene(scene);
    rt.ApplyPendingLoad();
  }
  OrvixAdManager* MakeManager() {
    auto* m = rt.CreateObject("Ads")->AddComponent<OrvixAdManager>();
    m->googleGameId = "g-id";
    m->appleGameId = "a-id";
    Frames(1);  // its Start
    return m;
  }
  void Frames(int n) { rt.RunFrames(n, 1.0f / 60.0f); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  bool Logged(const std::string& line) const {
    for (const auto& l : log.Lines())
      if (l.text == line) return true;
    return false;
  }
  int LoggedTimes(const std::string& line) const {
    int n = 0;
    for (const auto& l : log.Lines()) n += l.text == line;
    return n;
  }
};
