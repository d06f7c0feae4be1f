// The script parser of scripted sessions on any text: no crash, no undefined
// behaviour, and a pure function of the text (the same text, the same
// commands or the same first error).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "driver/Script.h"

namespace {

bool SameCommands(const script::Script& a, const script::Script& b) {
  if (a.Ok() != b.Ok() || a.commands.size() != b.commands.size()) return false;
  if (!a.Ok()) return a.error->line == b.error->line && a.error->message == b.error->message;
  for (size_t i = 0; i < a.commands.size(); ++i) {
    const script::Command& x = a.commands[i];
    const script::Command& y = b.commands[i];
    if (x.op != y.op || x.line != y.line || x.source != y.source || x.text != y.text || x.value != y.value ||
        x.count != y.count)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const script::Script first = script::ParseScript(text);
  const script::Script second = script::ParseScript(std::string(text));
  if (!SameCommands(first, second)) {
    std::fprintf(stderr, "script parser: the same text parsed twice gave two results\n");
    std::abort();
  }
  if (!first.Ok() && first.error->line < 1) {
    std::fprintf(stderr, "script parser: an error without a line (%s)\n", first.error->message.c_str());
    std::abort();
  }
  // The helpers it is made of, on the same bytes.
  double seconds = 0;
  script::ParseDuration(text, seconds);
  std::vector<std::string> words;
  std::string message;
  script::SplitWords(text, words, message);
  return 0;
}
