#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// The debug log. Lines go to stderr unless a capture is installed; tests
// capture to assert the game's fixed texts ("Level data not found!!!").
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static void Info(const std::string& text);
  static void Warning(const std::string& text);
  static void Error(const std::string& text);
  static void Write(Level level, const std::string& text);

  // Silences stderr output (headless tools keep stdout clean for their JSON).
  static void SetEcho(bool echo);
  static bool Echo();
};

// While alive, every log line is recorded here (and not echoed).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Log::Line>& Lines() const { return lines_; }
  bool Contains(const std::string& fragment) const;
  bool Contains(Log::Level level, const std::string& fragment) const;
  int Count(Log::Level level) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<Log::Line> lines_;
  LogCapture* previous_;
};

}  // namespace eng
