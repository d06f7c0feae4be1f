#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  AppOptions options;
  std::string error;
  switch (ParseCommandLine(argc, argv, options, error)) {
    case ParseResult::Help:
      std::fputs(UsageText(), stdout);
      return 0;
    case ParseResult::Error:
      std::fprintf(stderr, "quillfen: %s\n%s", error.c_str(), UsageText());
      return 2;
    case ParseResult::Run:
      break;
  }
  App app;
  return app.Run(options);
}
