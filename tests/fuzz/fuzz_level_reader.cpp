// The level reader on any bytes: no crash, no undefined behaviour, and every
// record it accepts round-trips exactly (the same bits in every float, the
// same text when written again).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/level/LevelData.h"

namespace {

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// NaN and infinities cannot be in a record that was read: they are no JSON.
bool SameBits(const eng::Vector3& a, const eng::Vector3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

bool Identical(const LevelData& a, const LevelData& b) {
  if (a.backgroundId != b.backgroundId || a.background != b.background || a.objects.size() != b.objects.size())
    return false;
  for (size_t i = 0; i < a.objects.size(); ++i) {
    const LevelObjectData& x = a.objects[i];
    const LevelObjectData& y = b.objects[i];
    if (x.path != y.path || !SameBits(x.pos, y.pos) || !SameBits(x.rot, y.rot) || !SameBits(x.scale, y.scale) ||
        !SameBits(x.target, y.target) || x.movingMode != y.movingMode)
      return false;
  }
  return true;
}

[[noreturn]] void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "level reader: %s\nwritten text: %.2000s\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Log::SetEcho(false);
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto record = LevelData::Create(input);
  if (!record) return 0;
  const std::string text = record->ToJsonString();
  auto again = LevelData::Create(text);
  if (!again) Fail("its own text of an accepted record is refused", text);
  if (!Identical(*record, *again)) Fail("a written record reads back different", text);
  if (again->ToJsonString() != text) Fail("writing the record read back gives another text", text);
  return 0;
}
