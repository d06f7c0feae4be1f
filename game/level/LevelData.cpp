#include "game/level/LevelData.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/level/LevelLimits.h"

namespace {

using Json = nlohmann::json;

// A level record nests four deep (record, list, entry, vector); the margin is
// for unknown keys. Deeper text is rejected before it can cost stack or memory.
constexpr int kMaxDepth = 64;

// ---------------------------------------------------------------- writing

void AppendFloat(std::string& out, float v) {
  if (!std::isfinite(v)) {
    out += '0';
    return;
  }
  if (v == 0.0f && std::signbit(v)) {
    // "-0" would read back as the integer 0 and lose the sign.
    out += "-0.0";
    return;
  }
  char buf[32];
  // Shortest digits that read back to this very float (not to a widened double).
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void AppendInt(std::string& out, int v) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void AppendString(std::string& out, const std::string& s) {
  bool plain = true;
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out += '"';
    out += s;
    out += '"';
    return;
  }
  // Invalid UTF-8 cannot be JSON; U+FFFD keeps the file readable instead of
  // failing the save.
  out += Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendVector(std::string& out, const char* key, const eng::Vector3& v) {
  out += '"';
  out += key;
  out += "\":{\"x\":";
  AppendFloat(out, v.x);
  out += ",\"y\":";
  AppendFloat(out, v.y);
  out += ",\"z\":";
  AppendFloat(out, v.z);
  out += '}';
}

// ---------------------------------------------------------------- reading

// Builds the record straight from parser events, so that floats are read from
// their own digits (a double in between could round twice) and nesting is
// bounded without recursion.
class LevelReader {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit LevelReader(LevelData& data) : data_(data) {}

  bool Complete() const { return rootClosed_; }

  bool null() { return Scalar(); }
  bool boolean(bool) { return Scalar(); }
  bool binary(binary_t&) { return false; }

  bool number_integer(number_integer_t v) { return Number(static_cast<float>(v), static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) { return Number(static_cast<float>(v), static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t& raw) {
    float f = 0.0f;
    const auto res = std::from_chars(raw.data(), raw.data() + raw.size(), f);
    if (res.ec != std::errc{}) {
      // Beyond float range is not a level value; a value too small for a float
      // is just zero or a subnormal.
      if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
      f = static_cast<float>(v);
    }
    return Number(f, v);
  }

  bool string(string_t& s) {
    const Slot slot = CurrentSlot();
    if (slot == Slot::Ignored) return true;
    if (slot == Slot::Background) {
      data_.background = std::move(s);
      return true;
    }
    if (slot == Slot::Path) {
      data_.objects.back().path = std::move(s);
      return true;
    }
    return false;
  }

  bool start_object(std::size_t) {
    if (++depth_ > kMaxDepth) return false;
    if (stack_.empty()) {
      if (rootClosed_) return false;
      stack_.push_back({Frame::Root, Slot::Ignored});
      return true;
    }
    const Slot slot = CurrentSlot();
    switch (slot) {
      case Slot::Ignored:
        stack_.push_back({Frame::Skip, Slot::Ignored});
        return true;
      case Slot::Entry:
        data_.objects.emplace_back();
        stack_.push_back({Frame::Entry, Slot::Ignored});
        return true;
      case Slot::Pos:
      case Slot::Rot:
      case Slot::Scale:
      case Slot::Target:
        vector_ = &VectorOf(slot);
        *vector_ = {};  // a repeated key replaces the earlier value whole
        stack_.push_back({Frame::Vector, Slot::Ignored});
        return true;
      default:
        return false;
    }
  }

  bool end_object() { return Close(); }

  bool start_array(std::size_t) {
    if (++depth_ > kMaxDepth) return false;
    if (stack_.empty()) return false;  // the record is an object
    const Slot slot = CurrentSlot();
    if (slot == Slot::Ignored) {
      stack_.push_back({Frame::Skip, Slot::Ignored});
      return true;
    }
    if (slot == Slot::Objects) {
      data_.objects.clear();
      stack_.push_back({Frame::ObjectList, Slot::Entry});
      return true;
    }
    return false;
  }

  bool end_array() { return Close(); }

  bool key(string_t& k) {
    Level& top = stack_.back();
    top.slot = Slot::Ignored;
    switch (top.frame) {
      case Frame::Root:
        if (k == "backgroundId") top.slot = Slot::BackgroundId;
        else if (k == "background") top.slot = Slot::Background;
        else if (k == "objects") top.slot = Slot::Objects;
        break;
      case Frame::Entry:
        if (k == "path") top.slot = Slot::Path;
        else if (k == "pos") top.slot = Slot::Pos;
        else if (k == "rot") top.slot = Slot::Rot;
        else if (k == "scale") top.slot = Slot::Scale;
        else if (k == "target") top.slot = Slot::Target;
        else if (k == "movingMode") top.slot = Slot::MovingMode;
        break;
      case Frame::Vector:
        if (k == "x") top.slot = Slot::X;
        else if (k == "y") top.slot = Slot::Y;
        else if (k == "z") top.slot = Slot::Z;
        break;
      default:
        break;
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  enum class Frame { Root, ObjectList, Entry, Vector, Skip };
  // What the next value fills; Ignored for unknown keys and their contents.
  enum class Slot {
    Outside, Ignored, BackgroundId, Background, Objects, Entry,
    Path, Pos, Rot, Scale, Target, MovingMode, X, Y, Z,
  };
  struct Level {
    Frame frame;
    Slot slot;
  };

  // Outside the record (before it opens) no value fits anything.
  Slot CurrentSlot() const { return stack_.empty() ? Slot::Outside : stack_.back().slot; }

  eng::Vector3& VectorOf(Slot slot) {
    LevelObjectData& entry = data_.objects.back();
    switch (slot) {
      case Slot::Pos: return entry.pos;
      case Slot::Rot: return entry.rot;
      case Slot::Scale: return entry.scale;
      default: return entry.target;
    }
  }

  bool Close() {
    --depth_;
    stack_.pop_back();
    if (stack_.empty()) rootClosed_ = true;
    return true;
  }

  // null and booleans fit no field of a record.
  bool Scalar() { return CurrentSlot() == Slot::Ignored; }

  // `f` is the value for float fields, read from the number's own digits; `d`
  // serves the integer fields, which take whole numbers in either notation.
  bool Number(float f, double d) {
    switch (CurrentSlot()) {
      case Slot::Ignored: return true;
      case Slot::X: vector_->x = f; return true;
      case Slot::Y: vector_->y = f; return true;
      case Slot::Z: vector_->z = f; return true;
      case Slot::BackgroundId:
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
          return false;
        }
        data_.backgroundId = static_cast<int>(d);
        return true;
      case Slot::MovingMode:
        if (std::trunc(d) != d) return false;
        // A mode this build does not know moves the hazard the plain way.
        data_.objects.back().movingMode = d == 1.0 ? MovingMode::CIRCULAR : MovingMode::STRAIGHT;
        return true;
      default:
        return false;
    }
  }

  LevelData& data_;
  std::vector<Level> stack_;
  eng::Vector3* vector_ = nullptr;
  int depth_ = 0;
  bool rootClosed_ = false;
};

}  // namespace

std::shared_ptr<LevelData> LevelData::Create(const std::string& source) {
  try {
    // Refused unread: no level comes near this size (see LevelLimits.h).
    if (source.size() > level_limits::kMaxTextBytes) return nullptr;
    std::string_view text(source);
    // Files edited elsewhere may start with a byte-order mark.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The parser would take a NUL byte for the end of the text and ignore what
    // follows; no JSON text holds one.
    if (text.find('\0') != std::string_view::npos) return nullptr;
    auto data = std::make_shared<LevelData>();
    LevelReader reader(*data);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
    if (!ok || !reader.Complete()) return nullptr;
    return data;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string LevelData::ToJsonString() const {
  std::string out;
  out.reserve(64 + background.size() + objects.size() * 200);
  out += "{\"backgroundId\":";
  AppendInt(out, backgroundId);
  out += ",\"background\":";
  AppendString(out, background);
  out += ",\"objects\":[";
  bool first = true;
  for (const LevelObjectData& o : objects) {
    if (!first) out += ',';
    first = false;
    out += "{\"path\":";
    AppendString(out, o.path);
    out += ',';
    AppendVector(out, "pos", o.pos);
    out += ',';
    AppendVector(out, "rot", o.rot);
    out += ',';
    AppendVector(out, "scale", o.scale);
    out += ',';
    AppendVector(out, "target", o.target);
    out += ",\"movingMode\":";
    AppendInt(out, static_cast<int>(o.movingMode));
    out += '}';
  }
  out += "]}";
  return out;
}
