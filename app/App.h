#pragma once

#include "app/CommandLine.h"

// The application: sets up the runtime, its systems and the content, runs the
// frame loop, and shuts down. Returns the process exit code.
class App {
 public:
  int Run(const AppOptions& options);

  // Set from SDL's event watch, whoever drains the queue.
  bool quit = false;
  bool focused = true;
  bool background = false;
};
