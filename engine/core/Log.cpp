/*
 * Routes each log line to the innermost live capture or, without one, to stderr if echo is on. The
 * capture pointer and echo flag are plain globals shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace eng {

namespace {
LogCapture* g_capture = nullptr;
bool g_echo = true;
}  // namespace

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }

void Log::Write(Level level, const std::string& text) {
  // A capture records even when echo is off, and a captured line is not printed.
  if (g_capture) {
    g_capture->lines_.push_back({level, text});
    return;
  }
  if (!g_echo) return;
  const char* tag = level == Level::Info ? "info" : (level == Level::Warning ? "warning" : "error");
  std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
}

void Log::SetEcho(bool echo) { g_echo = echo; }
bool Log::Echo() { return g_echo; }

// Captures nest as a stack: the inner one takes the lines and its destructor hands back to the
// outer, so they must be destroyed in reverse order of creation.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(const std::string& fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(Log::Level level, const std::string& fragment) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(Log::Level level) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

}  // namespace eng
