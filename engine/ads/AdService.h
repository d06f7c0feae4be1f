#pragma once

#include <string>

namespace eng::ads {

// How a full-screen video ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

enum class BannerPosition { BottomCenter = 0, TopCenter = 1 };

// What an advertising service tells the game. Calls arrive on the frame
// thread (between frames' components, never from another thread), so a
// handler may change the profile and scene objects.
class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsDidError(const std::string& message) = 0;
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

// The boundary to an outside advertising service. A phone build implements
// it over the vendor's SDK; the desktop build and tests use DemoAdService.
// Nothing above this interface knows which service is behind it.
class AdService {
 public:
  virtual ~AdService() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placementId) = 0;
  // The outcome arrives later through OnAdsDidFinish.
  virtual void Show(const std::string& placementId) = 0;
  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& placementId) = 0;
  virtual void HideBanner(bool destroy) = 0;
  // A listener that is an eng::Object (a component) is dropped once it is
  // destroyed; any other must outlive the service.
  virtual void AddListener(AdsListener* listener) = 0;

  // The service of this run, or null when none is installed (then the game
  // has no adverts). The installer keeps it alive while installed.
  static AdService* Current();
  static void Install(AdService* service);
};

}  // namespace eng::ads
