/*
 * Turns the result of a run into one line of text and back, so it can cross a pipe. Won and NoWay
 * join their parts with '|'; Read splits at the same bars and picks the kind by letter and part
 * count, so a part added to a builder needs the same change in Read.
 */
#include "content/CheckAnswer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "content/PlayRunner.h"

namespace check_answer {

std::string Join(const std::vector<int>& taps) {
  std::string s;
  for (size_t i = 0; i < taps.size(); ++i) s += (i ? "," : "") + std::to_string(taps[i]);
  return s;
}

// Empty parts are kept: "3,10||" split at '|' gives three, and an empty string gives one, so Read
// can use parts[0] without a check.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::string Won(const std::vector<int>& taps, const LevelPath& path, const std::vector<eng::Vector2>& tapPoints) {
  return "W " + Join(taps) + "|" + path.ToString() + "|" + LevelPath{tapPoints}.ToString();
}

std::string NoWay(const std::vector<int>& taps, eng::Vector2 end, const LevelPath& path,
                  const std::vector<eng::Vector2>& tapPoints) {
  char at[64];
  // Two decimals survive the trip: 1.234 is read back as 1.23.
  std::snprintf(at, sizeof at, "%.2f,%.2f", static_cast<double>(end.x), static_cast<double>(end.y));
  return "N " + Join(taps) + "|" + at + "|" + path.ToString() + "|" + LevelPath{tapPoints}.ToString();
}

bool Read(char kind, const std::string& body, CheckReport& report) {
  auto parts = Split(body, '|');
  report.taps.clear();
  ParseTapList(parts[0], report.taps);
  if (kind == 'W' && parts.size() == 3) {
    report.kind = CheckReport::Kind::Won;
    if (auto p = LevelPath::Parse(parts[1])) report.path = *p;
    if (auto p = LevelPath::Parse(parts[2])) report.tapPoints = p->points;
    return true;
  }
  if (kind == 'N' && parts.size() == 4) {
    report.kind = CheckReport::Kind::NoWay;
    std::sscanf(parts[1].c_str(), "%f,%f", &report.furthest.x, &report.furthest.y);
    if (auto p = LevelPath::Parse(parts[2])) report.path = *p;
    if (auto p = LevelPath::Parse(parts[3])) report.tapPoints = p->points;
    return true;
  }
  return false;
}

void WriteAll(int fd, const std::string& s) {
  const char* p = s.data();
  size_t n = s.size();
  while (n > 0) {
    // One write may take only part of the bytes, so the loop moves on by w; an error other than an
    // interruption gives up silently.
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

}  // namespace check_answer
