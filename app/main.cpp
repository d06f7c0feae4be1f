#include <cstdio>

#include "engine/core/Runtime.h"

// Placeholder until the window and the scenes exist: runs the runtime headless.
int main() {
  eng::Runtime runtime;
  runtime.RegisterScene("Empty", nullptr);
  runtime.LoadScene("Empty");
  runtime.RunFrames(60);
  std::printf("quillfen: ran %ld frames headless\n", runtime.FrameCount());
  return 0;
}
