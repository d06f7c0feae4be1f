#pragma once

#include <optional>
#include <string>
#include <vector>

// What proves that a level file can be won: the taps a check found and
// replayed from frame 0, and the content hash (LevelContentHash) of the
// level they won. Kept in the folder "Proofs" of the data folder under the
// level file's name followed by ".proof", so the level text keeps its
// format and the level folder lists only levels. A proof whose hash is not
// that of the file's content proves nothing: any change drops the mark.
struct LevelProof {
  std::string hash;
  std::vector<int> taps;

  // "quillfen-proof 1", "hash H", "taps F1,F2,..." on three lines.
  std::string ToText() const;
  static std::optional<LevelProof> Parse(const std::string& text);

  // A shared level is its text followed by its proof: the proof, taken
  // off the end of `text` (which keeps the level text alone), if any.
  static std::optional<LevelProof> SplitFrom(std::string& text);

  static std::string PathFor(const std::string& levelPath);
  static std::optional<LevelProof> ReadFor(const std::string& levelPath);
  static bool WriteFor(const std::string& levelPath, const LevelProof& proof);
  static void DropFor(const std::string& levelPath);
  // The file's content is the content its proof won.
  static bool IsVerified(const std::string& levelPath);
};
