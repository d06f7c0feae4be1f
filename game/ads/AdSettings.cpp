/*
 * Builds the advertising settings by laying a JSON file over built-in defaults. Load finds the
 * file and falls back to the defaults when it is absent or unreadable; FromText parses it and
 * hands the known keys to typed readers. A reader writes its output only when the value passes, so
 * a bad or missing key leaves the default in place.
 */
#include "game/ads/AdSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

using nlohmann::json;

// FromText matches the file's placements against these ids and adds none, so a placement must be
// listed here before the file can configure it.
eng::ads::DemoAdConfig AdSettings::DefaultDemo() {
  eng::ads::DemoAdConfig c;
  c.placements = {
      {.id = "banner", .readyDelay = 1.0f, .fill = true, .length = 0, .skipAfter = 0},
      // The interstitial may be closed after 3 s, the rewarded video at any time.
      {.id = "video", .readyDelay = 2.0f, .fill = true, .length = 6.0f, .skipAfter = 3.0f},
      {.id = "rewardedVideo", .readyDelay = 3.0f, .fill = true, .length = 10.0f, .skipAfter = 0},
  };
  return c;
}

namespace {

void Warn(const std::string& what) { eng::Log::Warning(std::string(AdSettings::kFileName) + ": " + what); }

// A finite number in [lo, hi] under `key`, or nothing (with a warning when
// the key is there but the value is not such a number).
bool ReadNumber(const json& obj, const std::string& key, double lo, double hi, float& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  // The type test has to come first, because get<double>() throws on a value such as a string.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
    Warn(key + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return false;
  }
  out = static_cast<float>(it->get<double>());
  return true;
}

// Nothing is converted: the number 1 or the string "true" gets a warning and leaves out as it was.
void ReadBool(const json& obj, const std::string& key, bool& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_boolean()) return Warn(key + " must be true or false");
  out = it->get<bool>();
}

void ReadString(const json& obj, const std::string& key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // The limit counts bytes, not characters: 256 pass, 257 are refused.
  if (!it->is_string() || it->get_ref<const std::string&>().size() > 256) return Warn(key + " must be a short text");
  out = it->get<std::string>();
}

}  // namespace

AdSettings AdSettings::FromText(const std::string& text) {
  AdSettings s;
  // The last argument turns exceptions off, so broken text gives a discarded value, caught below,
  // instead of a throw.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Warn("not a JSON object; the defaults stand");
    return s;
  }
  ReadString(doc, "googleGameId", s.googleGameId);
  ReadString(doc, "appleGameId", s.appleGameId);
  ReadBool(doc, "testMode", s.testMode);
  ReadNumber(doc, "failureRate", 0, 1, s.demo.failureRate);
  float seed = 0;
  // The cast drops a fraction, so 7.9 gives seed 7; the lower limit of 0 keeps the conversion to
  // unsigned defined.
  if (ReadNumber(doc, "seed", 0, 1e9, seed)) s.demo.seed = static_cast<std::uint64_t>(seed);
  auto placements = doc.find("placements");
  if (placements != doc.end()) {
    if (!placements->is_object()) {
      Warn("placements must be an object");
    } else {
      for (auto it = placements->begin(); it != placements->end(); ++it) {
        eng::ads::DemoPlacement* p = nullptr;
        // p points into the result's own list, so the reads below change s directly. Nothing adds
        // to the list during the loop, so p stays valid.
        for (auto& candidate : s.demo.placements)
          if (candidate.id == it.key()) p = &candidate;
        if (!p) {
          Warn("no placement named " + it.key());
          continue;
        }
        if (!it->is_object()) {
          Warn("placement " + it.key() + " must be an object");
          continue;
        }
        ReadNumber(*it, "readyDelay", 0, 3600, p->readyDelay);
        ReadBool(*it, "fill", p->fill);
        // Tests the default length, so the file can change a video's length but cannot give the
        // banner one. The 0.5 minimum keeps a video's length above zero.
        if (p->length > 0) {  // the banner has no length
          ReadNumber(*it, "length", 0.5, 600, p->length);
          ReadNumber(*it, "skipAfter", 0, 600, p->skipAfter);
        }
      }
    }
  }
  return s;
}

AdSettings AdSettings::Load(const std::string& dataFolder) {
  const std::string path = eng::Files::JoinPath(dataFolder, kFileName);
  // A missing file is a normal case and gives the defaults silently, unlike the failed read below,
  // which warns.
  if (!eng::Files::FileExists(path)) return AdSettings{};
  std::string text;
  if (eng::Files::ReadText(path, text, kMaxFileBytes) != eng::Files::ReadResult::Ok) {
    Warn("cannot be read or is too large; the defaults stand");
    return AdSettings{};
  }
  return FromText(text);
}
