/*
 * Turns a winning list of taps into a small text and back, and decides whether that text still
 * belongs to a level. ToText and Parse are the two directions of the format. The file methods go
 * through PathFor, so a proof is found by the level's file name. ReadFor returns whatever proof
 * parses; IsVerified also compares its hash with the level's present content.
 */
#include "game/editor/LevelProof.h"

#include <cstdlib>
#include <sstream>

#include "engine/platform/Files.h"
#include "game/level/LevelData.h"
#include "game/level/LevelHash.h"
#include "game/level/LevelLimits.h"

namespace {
constexpr const char* kHeader = "quillfen-proof 1";

std::string ProofFolder() {
  std::string dir = eng::Files::JoinPath(eng::Files::PersistentDataPath(), "Proofs");
  if (!eng::Files::DirectoryExists(dir)) eng::Files::CreateDirectory(dir);
  return dir;
}
}  // namespace

std::string LevelProof::ToText() const {
  std::string t = std::string(kHeader) + "\nhash " + hash + "\ntaps ";
  for (size_t i = 0; i < taps.size(); ++i) t += (i ? "," : "") + std::to_string(taps[i]);
  return t + "\n";
}

std::optional<LevelProof> LevelProof::Parse(const std::string& text) {
  std::istringstream in(text);
  std::string header, hashLine, tapsLine;
  if (!std::getline(in, header) || header != kHeader) return std::nullopt;
  if (!std::getline(in, hashLine) || hashLine.rfind("hash ", 0) != 0) return std::nullopt;
  if (!std::getline(in, tapsLine) || tapsLine.rfind("taps ", 0) != 0) return std::nullopt;
  LevelProof p;
  p.hash = hashLine.substr(5);
  // The hash is compared as text later, so the form is strict: sixteen digits, with a to f in
  // lower case.
  if (p.hash.size() != 16 || p.hash.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
  std::istringstream taps(tapsLine.substr(5));
  std::string f;
  int last = 0;
  while (std::getline(taps, f, ',')) {
    // Seven digits give at most 9999999, which fits an int, so atoi cannot overflow.
    if (f.empty() || f.size() > 7 || f.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    int frame = std::atoi(f.c_str());
    // Frames start at 1 and must rise: "3,9" passes, while "0", "5,5" and "9,3" are refused.
    if (frame <= last) return std::nullopt;
    p.taps.push_back(last = frame);
  }
  if (p.taps.empty()) return std::nullopt;
  return p;
}

std::optional<LevelProof> LevelProof::SplitFrom(std::string& text) {
  size_t at = text.rfind(kHeader);
  // The header must open a line, so it counts at position 0 or right after a newline.
  if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) return std::nullopt;
  std::optional<LevelProof> proof = Parse(text.substr(at));
  // Anything after the header that does not read as a proof stays with the
  // level text, which then reads as it would have.
  if (!proof) return std::nullopt;
  text.erase(at);
  return proof;
}

std::string LevelProof::PathFor(const std::string& levelPath) {
  // With no slash, npos + 1 wraps to 0 and the whole path is the name.
  std::string name = levelPath.substr(levelPath.find_last_of('/') + 1);
  return eng::Files::JoinPath(ProofFolder(), name + ".proof");
}

std::optional<LevelProof> LevelProof::ReadFor(const std::string& levelPath) {
  std::string text;
  if (eng::Files::ReadText(PathFor(levelPath), text, 64 * 1024) != eng::Files::ReadResult::Ok) return std::nullopt;
  return Parse(text);
}

bool LevelProof::WriteFor(const std::string& levelPath, const LevelProof& proof) {
  return eng::Files::WriteAllText(PathFor(levelPath), proof.ToText());
}

void LevelProof::DropFor(const std::string& levelPath) {
  std::string p = PathFor(levelPath);
  if (eng::Files::FileExists(p)) eng::Files::DeleteFile(p);
}

bool LevelProof::IsVerified(const std::string& levelPath) {
  auto proof = ReadFor(levelPath);
  if (!proof) return false;
  std::string text;
  if (eng::Files::ReadText(levelPath, text, level_limits::kMaxTextBytes) != eng::Files::ReadResult::Ok) return false;
  auto record = LevelData::Create(text);
  return record && LevelContentHash(*record) == proof->hash;
}
