#pragma once

#include <string>

struct LevelData;

// A level's identity by content: 16 hex digits of a 64-bit FNV-1a hash of
// its text form (LevelData::ToJsonString), so the same level read from a
// file, pasted or handed over by the editor has the same hash, and any
// change to an object or the background gives another.
std::string LevelContentHash(const LevelData& level);
std::string TextHash(const std::string& text);
