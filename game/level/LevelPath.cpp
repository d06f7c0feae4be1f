/*
 * Reads and writes paths as text and measures how far a position has come along one.
 * LevelPathList::Parse keeps the whole text and notes where each level's points lie; Of parses a
 * line on demand and caches the outcome under a mutex. PathFollower sums the arc lengths once when
 * built, and its Follow searches forward from the last matched segment. Positions have to arrive
 * in the order they are passed, since a match reaches only a short way ahead.
 */
#include "game/level/LevelPath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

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

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// "x,y x,y ..." in [s, end) into `path`; false on anything else. The paths
// file holds some 6,000 points, read as a level first starts: no streams,
// and numbers read by from_chars (rounded as strtof rounds, correctly).
bool ParsePoints(const char* s, const char* end, LevelPath& path) {
  while (true) {
    while (s < end && IsSpace(*s)) ++s;
    // Text with nothing but spaces succeeds with no points, so LevelPath::Parse gives an empty
    // path for it, not null.
    if (s == end) return true;
    const char* wordEnd = s;
    while (wordEnd < end && !IsSpace(*wordEnd)) ++wordEnd;
    float x = 0, y = 0;
    auto [xEnd, xErr] = std::from_chars(s, wordEnd, x);
    if (xErr != std::errc() || xEnd == wordEnd || *xEnd != ',') return false;
    auto [yEnd, yErr] = std::from_chars(xEnd + 1, wordEnd, y);
    // from_chars also accepts "inf" and "nan", which the isfinite tests turn away. The y must end
    // exactly at the word's end, so "1,2,3" fails.
    if (yErr != std::errc() || yEnd != wordEnd || !std::isfinite(x) || !std::isfinite(y)) return false;
    path.points.push_back({x, y});
    s = wordEnd;
  }
}

}  // namespace

std::shared_ptr<LevelPath> LevelPath::Parse(const std::string& text) {
  auto path = std::make_shared<LevelPath>();
  if (!ParsePoints(text.data(), text.data() + text.size(), *path)) return nullptr;
  return path;
}

std::shared_ptr<LevelPathList> LevelPathList::Parse(std::string text) {
  auto list = std::make_shared<LevelPathList>();
  list->text_ = std::move(text);
  const char* const start = list->text_.data();
  const char* s = start;
  const char* const end = s + list->text_.size();
  while (s < end) {
    const char* lineEnd = static_cast<const char*>(std::memchr(s, '\n', static_cast<size_t>(end - s)));
    if (!lineEnd) lineEnd = end;
    const char* colon = static_cast<const char*>(std::memchr(s, ':', static_cast<size_t>(lineEnd - s)));
    // The colon is searched for within this line only; without that limit a line lacking one would
    // borrow the next line's.
    if (lineEnd > s && *s != '#' && colon) {
      // atoi gives 0 for text that is not a number, and the test below drops such a line. Leading
      // zeros are harmless: "007" is level 7.
      const int level = std::atoi(std::string(s, colon).c_str());
      if (level > 0)
        list->lines_[level].push_back({static_cast<size_t>(colon + 1 - start), static_cast<size_t>(lineEnd - start)});
    }
    s = lineEnd + (lineEnd < end ? 1 : 0);
  }
  return list;
}

std::shared_ptr<const LevelPath> LevelPathList::Of(int level) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (auto it = read_.find(level); it != read_.end()) return it->second;
  std::shared_ptr<const LevelPath> found;
  if (auto it = lines_.find(level); it != lines_.end()) {
    // Read from the back so that the last line wins; an earlier one is tried only when a later one
    // fails or has fewer than two points.
    for (auto line = it->second.rbegin(); line != it->second.rend() && !found; ++line) {
      auto path = std::make_shared<LevelPath>();
      if (ParsePoints(text_.data() + line->begin, text_.data() + line->end, *path) && path->points.size() >= 2)
        found = std::move(path);
    }
  }
  // A failed search is stored as null as well, so the lines are not parsed again on the next call.
  read_[level] = found;
  return found;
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
  // The size is tested before arc_.back(), which must not be called on an empty vector. A path of
  // zero length is turned away too, as its total is a divisor below.
  if (!path_ || path_->points.size() < 2 || arc_.back() <= 0) {
    float whole = eng::Vector2::Distance(door_, treasure_);
    if (whole <= 0) return;
    // With the door at (0,0) and the treasure at (10,0), a position at (4,0) is 6 away from the
    // treasure and gives 1 - 6/10 = 0.4.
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
  // Only a segment's start has to lie within reach: after a match at 5 the limit is 8, and a
  // segment starting at 7.9 is tested over its full length.
  for (size_t i = segment_; i + 1 < pts.size() && arc_[i] <= reach; ++i) {
    eng::Vector2 a = pts[i], b = pts[i + 1];
    eng::Vector2 ab = b - a;
    float len2 = eng::Vector2::Dot(ab, ab);
    // t is the foot of the perpendicular from p, held to the segment. A repeated point makes a
    // segment of zero length, where dividing would fail, so t is 0.
    float t = len2 > 0 ? std::clamp(eng::Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    float d = eng::Vector2::Distance(p, a + ab * t);
    if (d > kNear) {
      if (inRun) break;
      continue;
    }
    // On equal distances the later segment wins, which moves the match on at a shared corner.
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
  // With arc lengths 4 and 6 at the ends and t = 0.5 this gives 5. It may be less than the
  // previous match when the character walks back; only fraction_ is kept from falling.
  float arc = arc_[match] + (arc_[match + 1] - arc_[match]) * matchT;
  lastArc_ = arc;
  fraction_ = std::max(fraction_, arc / arc_.back());
}

// Rounded down, so 0.999 reads as 99 and 100 needs the full way.
int PathFollower::Percent() const { return std::clamp(static_cast<int>(std::floor(fraction_ * 100.0f)), 0, 100); }
