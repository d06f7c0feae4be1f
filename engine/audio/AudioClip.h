#pragma once

#include <memory>
#include <string>

namespace eng {

// A sound: a WAV or OGG file in the sound folder. Loading reads only the
// file's headers (for the length); the mixer decodes it beside the frame.
class AudioClip {
 public:
  // "<soundDir>/<name>.wav", else "<soundDir>/<name>.ogg" (a name that
  // already ends in .wav or .ogg is used as it is). The same file gives the
  // same clip while someone holds it. Null, with a warning, when the file is
  // missing or is not a readable WAV or OGG. A clip newly read is announced
  // to the current runtime's audio backend (AudioBackend::ClipLoaded).
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // A clip with no file (tests and tools; the mixer plays nothing for it).
  static std::shared_ptr<AudioClip> Create(const std::string& name, float lengthSeconds);

  // The folder Load looks in (process-wide; set by AudioSystem::SetSoundDirectory).
  static void SetDirectory(const std::string& dir);
  static const std::string& Directory();

  const std::string& Name() const { return name_; }
  // Full path of the file, empty for a clip made by Create.
  const std::string& Path() const { return path_; }
  float Length() const { return length_; }

  AudioClip(std::string name, std::string path, float length)
      : name_(std::move(name)), path_(std::move(path)), length_(length) {}

  // Length in seconds read from a file's headers, or a negative number when
  // it is neither a WAV nor an OGG (Vorbis or Opus) file.
  static float ReadLength(const std::string& path);

 private:
  std::string name_;
  std::string path_;
  float length_;
};

}  // namespace eng
