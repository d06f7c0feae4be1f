#include "game/level/LevelPath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

std::string LevelPath::ToString() const {
  std::string out;
  char buf[48];
  for (size_t i = 0; i < points.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%.2f,%.2f", i ? " " : "", static_cast<double>(points[i].x),
                  static_cast<double>(points[i].y));
    out += buf;
  }
  return out;
}

std::shared_ptr<LevelPath> LevelPath::Parse(const std::string& text) {
  auto path = std::make_shared<LevelPath>();
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    const char* s = word.c_str();
    char* end = nullptr;
    float x = std::strtof(s, &end);
    if (end == s || *end != ',') return nullptr;
    const char* t = end + 1;
    float y = std::strtof(t, &end);
    if (end == t || *end != '\0' || !std::isfinite(x) || !std::isfinite(y)) return nullptr;
    path->points.push_back({x, y});
  }
  return path;
}

std::shared_ptr<LevelPathList> LevelPathList::Parse(const std::string& text) {
  auto list = std::make_shared<LevelPathList>();
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    int level = std::atoi(line.substr(0, colon).c_str());
    auto path = LevelPath::Parse(line.substr(colon + 1));
    if (level > 0 && path && path->points.size() >= 2) list->levels[level] = path;
  }
  return list;
}

PathFollower::PathFollower(std::shared_ptr<const LevelPath> path) : path_(std::move(path)) {
  if (!path_) return;
  float total = 0;
  for (size_t i = 0; i < path_->points.size(); ++i) {
    if (i) total += eng::Vector2::Distance(path_->points[i - 1], path_->points[i]);
    arc_.push_back(total);
  }
}

PathFollower::PathFollower(eng::Vector2 door, eng::Vector2 treasure) : door_(door), treasure_(treasure) {}

void PathFollower::Follow(eng::Vector2 p) {
  if (!path_ || path_->points.size() < 2 || arc_.back() <= 0) {
    float whole = eng::Vector2::Distance(door_, treasure_);
    if (whole <= 0) return;
    float f = 1.0f - eng::Vector2::Distance(p, treasure_) / whole;
    fraction_ = std::max(fraction_, std::clamp(f, 0.0f, 1.0f));
    return;
  }
  const auto& pts = path_->points;
  const float reach = lastArc_ + kLookAhead;
  // The first run of segments within reach, and in it the nearest: the
  // earliest run keeps a way that comes back over itself in order, the
  // nearest in it keeps the measure from lagging behind the character.
  bool inRun = false;
  float nearest = kNear;
  size_t match = 0;
  float matchT = 0;
  for (size_t i = segment_; i + 1 < pts.size() && arc_[i] <= reach; ++i) {
    eng::Vector2 a = pts[i], b = pts[i + 1];
    eng::Vector2 ab = b - a;
    float len2 = eng::Vector2::Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(eng::Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float d = eng::Vector2::Distance(p, a + ab * t);
    if (d > kNear) {
      if (inRun) break;
      continue;
    }
    if (!inRun || d <= nearest) {
      nearest = d;
      match = i;
      matchT = t;
    }
    inRun = true;
  }
  if (!inRun) return;
  // At the end of a segment the way goes on along the next one.
  segment_ = matchT >= 1.0f ? match + 1 : match;
  float arc = arc_[match] + (arc_[match + 1] - arc_[match]) * matchT;
  lastArc_ = arc;
  fraction_ = std::max(fraction_, arc / arc_.back());
}

int PathFollower::Percent() const { return std::clamp(static_cast<int>(std::floor(fraction_ * 100.0f)), 0, 100); }
