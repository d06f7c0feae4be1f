/*
 * Steps through UTF-8 strings by byte index. Next, Prev, Length and Truncate look only at
 * continuation bytes and so tolerate malformed input, while Sanitize checks each sequence in full
 * through SequenceLength.
 */
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
// Length of the well-formed sequence at s[i], or 0 if malformed.
size_t SequenceLength(const std::string& s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  unsigned minCode = 0;
  unsigned code = 0;
  if (c < 0x80u) return 1;
  if ((c & 0xE0u) == 0xC0u) {
    n = 2, code = c & 0x1Fu, minCode = 0x80;
  } else if ((c & 0xF0u) == 0xE0u) {
    n = 3, code = c & 0x0Fu, minCode = 0x800;
  } else if ((c & 0xF8u) == 0xF0u) {
    n = 4, code = c & 0x07u, minCode = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the string counts as malformed; this test also keeps the loop
  // below within s.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if (!Utf8::IsContinuation(d)) return 0;
    code = (code << 6) | (d & 0x3Fu);
  }
  // Refuses overlong forms, surrogates and values past U+10FFFF: C0 80 decodes to 0, below minCode
  // 0x80, so the result is 0.
  if (code < minCode || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}
}  // namespace

size_t Utf8::Next(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

size_t Utf8::Prev(const std::string& s, size_t i) {
  if (i == 0) return 0;
  if (i > s.size()) i = s.size();
  --i;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

size_t Utf8::Length(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i = Next(s, i)) ++n;
  return n;
}

std::string Utf8::Truncate(const std::string& s, size_t maxCodePoints) {
  size_t i = 0;
  for (size_t n = 0; n < maxCodePoints && i < s.size(); ++n) i = Next(s, i);
  return s.substr(0, i);
}

std::string Utf8::Sanitize(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t n = SequenceLength(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a valid character after a broken lead byte survives: E2 41
      // becomes U+FFFD followed by "A".
      ++i;
    } else {
      out.append(s, i, n);
      i += n;
    }
  }
  return out;
}

}  // namespace eng
