/*
 * Writes small WAV and OGG files into a temporary directory and checks the length read from their
 * headers, the lookup by name and the handling of files that cannot be used. The fixture points
 * the shared sound directory at that place before a test and puts the old one back afterwards.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFiles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

using namespace soundfiles;

class AudioClipTest : public ::testing::Test {
 protected:
  // The old directory must be read before the new one is set. It is static state, so without the
  // restore in TearDown later tests would look for sounds in this test's directory.
  void SetUp() override {
    previous_ = AudioClip::Directory();
    AudioSystem::SetSoundDirectory(dir.Path());
  }
  void TearDown() override { AudioClip::SetDirectory(previous_); }
  TempDir dir;

 private:
  std::string previous_;
};

TEST_F(AudioClipTest, LengthFromHeaders) {
  struct Case {
    std::string file;
    std::vector<unsigned char> bytes;
    float seconds;
  };
  // The third number given to Wav counts samples per channel, so 88200 at 44100 Hz is 2 s in
  // stereo too. Opus positions run at 48 kHz and include the samples to skip at the start: (48312
  // - 312) / 48000 gives 1 s.
  const std::vector<Case> cases = {
      {"mono.wav", Wav(22050, 1, 11025), 0.5f},
      {"stereo.wav", Wav(44100, 2, 88200), 2.0f},
      {"listchunk.wav", Wav(8000, 1, 2000, true), 0.25f},
      {"empty.wav", Wav(8000, 1, 0), 0.0f},
      {"music.ogg", OggVorbis(44100, 132300), 3.0f},
      {"voice.ogg", OggOpus(312, 48000 + 312), 1.0f},
  };
  for (const Case& c : cases) {
    Write(dir.File(c.file), c.bytes);
    EXPECT_NEAR(AudioClip::ReadLength(dir.File(c.file)), c.seconds, 1e-4) << c.file;
  }
}

TEST_F(AudioClipTest, UnreadableFilesAreRejected) {
  std::vector<unsigned char> wav = Wav(8000, 1, 100);
  std::vector<unsigned char> noData(wav.begin(), wav.begin() + 36);  // header cut before "data"
  std::vector<unsigned char> ogg = OggVorbis(44100, 1000);
  std::vector<unsigned char> notVorbis = ogg;
  notVorbis[29] = 'X';  // "vXrbis"
  const std::vector<std::pair<std::string, std::vector<unsigned char>>> cases = {
      {"text.wav", {'h', 'e', 'l', 'l', 'o'}},
      {"cut.wav", noData},
      {"odd.ogg", notVorbis},
      {"empty.ogg", {}},
  };
  for (const auto& [file, bytes] : cases) {
    Write(dir.File(file), bytes);
    // Failure is a negative length, because 0 is a valid answer for a sound without samples.
    EXPECT_LT(AudioClip::ReadLength(dir.File(file)), 0) << file;
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(file), nullptr) << file;
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "not a readable WAV or OGG")) << file;
  }
  EXPECT_LT(AudioClip::ReadLength(dir.File("missing.wav")), 0);
}

TEST_F(AudioClipTest, LoadByName) {
  Write(dir.File("jump.wav"), Wav(22050, 1, 22050));
  Write(dir.File("theme.ogg"), OggVorbis(22050, 44100));
  // The two files differ in length, 0.1 s against 2 s, so the length shows which one was loaded.
  Write(dir.File("both.wav"), Wav(22050, 1, 2205));
  Write(dir.File("both.ogg"), OggVorbis(22050, 44100));

  auto jump = AudioClip::Load("jump");
  ASSERT_NE(jump, nullptr);
  EXPECT_EQ(jump->Name(), "jump");
  EXPECT_EQ(jump->Path(), dir.File("jump.wav"));
  EXPECT_FLOAT_EQ(jump->Length(), 1.0f);
  // The same file while held: the same clip.
  EXPECT_EQ(AudioClip::Load("jump"), jump);
  EXPECT_EQ(AudioClip::Load("jump.wav"), jump);

  auto theme = AudioClip::Load("theme");
  ASSERT_NE(theme, nullptr);
  EXPECT_FLOAT_EQ(theme->Length(), 2.0f);
  // WAV is looked for first.
  auto both = AudioClip::Load("both");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->Path(), dir.File("both.wav"));
  // The WAV clip named "both" is still held here, yet the OGG comes back as a clip of its own:
  // sharing goes by file, not by the name without its extension.
  auto explicitOgg = AudioClip::Load("both.ogg");
  ASSERT_NE(explicitOgg, nullptr);
  EXPECT_EQ(explicitOgg->Name(), "both");
  EXPECT_FLOAT_EQ(explicitOgg->Length(), 2.0f);
}

TEST_F(AudioClipTest, MissingSoundWarnsAndGivesNull) {
  LogCapture log;
  EXPECT_EQ(AudioClip::Load("nothing"), nullptr);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "Sound \"nothing\" not found"));
}

TEST_F(AudioClipTest, CreatedClipsHaveNoFile) {
  auto c = AudioClip::Create("beep", 0.25f);
  EXPECT_EQ(c->Name(), "beep");
  EXPECT_TRUE(c->Path().empty());
  EXPECT_FLOAT_EQ(c->Length(), 0.25f);
  // A negative length is raised to 0 here, so it cannot be mistaken for the failure value of
  // ReadLength.
  EXPECT_FLOAT_EQ(AudioClip::Create("neg", -1)->Length(), 0.0f);
}

}  // namespace
}  // namespace eng
