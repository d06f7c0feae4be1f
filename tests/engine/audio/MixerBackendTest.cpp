#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SoundFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {
namespace {

using namespace soundfiles;

// These run on SDL's dummy audio driver (set by the test main), which
// consumes sound in real time like a device: a 2 s clip is still playing
// when the checks run. Clips that short are effects, decoded on first play;
// long ones (music) have a test of their own below.
class MixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write(dir.File("effect.wav"), Wav(22050, 1, 22050 * 2));
    Write(dir.File("music.wav"), Wav(22050, 1, 22050 * 10));
    Write(dir.File("bad.ogg"), OggVorbis(22050, 22050));  // a container with no real audio
    previous_ = AudioClip::Directory();
    AudioClip::SetDirectory(dir.Path());
    std::string error;
    mixer = MixerBackend::Open(&error);
    ASSERT_NE(mixer, nullptr) << "the dummy audio driver should open: " << error;
    // SDL_mixer marks a paused channel with the tick count, which still reads
    // 0 in the first millisecond after SDL starts: such a pause would not count.
    SDL_Delay(2);
    clip = AudioClip::Load("effect");
    ASSERT_NE(clip, nullptr);
  }
  void TearDown() override {
    mixer.reset();
    AudioClip::SetDirectory(previous_);
  }
  TempDir dir;
  std::unique_ptr<MixerBackend> mixer;
  std::shared_ptr<AudioClip> clip;

 private:
  std::string previous_;
};

TEST_F(MixerBackendTest, PlayStopAndMute) {
  AudioBackend::VoiceId v = mixer->Start({clip, 1.0f, false, false}, 0);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(mixer->IsPlaying(v, 0));
  mixer->SetVolume(v, 0.5f, true);  // muted keeps playing
  EXPECT_TRUE(mixer->IsPlaying(v, 0));
  mixer->Stop(v);
  EXPECT_FALSE(mixer->IsPlaying(v, 0));
  mixer->Stop(v);  // twice is harmless
  EXPECT_EQ(mixer->CachedChunkCount(), 1u);
}

TEST_F(MixerBackendTest, PauseHoldsSoundsInPlace) {
  AudioBackend::VoiceId v = mixer->Start({clip, 1.0f, false, false}, 0);
  ASSERT_NE(v, 0u);
  mixer->SetPaused(true);
  EXPECT_GE(mixer->PausedChannelCount(), 1);
  EXPECT_TRUE(mixer->IsPlaying(v, 0)) << "paused, not stopped";
  mixer->SetPaused(false);
  EXPECT_EQ(mixer->PausedChannelCount(), 0);
  EXPECT_TRUE(mixer->IsPlaying(v, 0));
}

TEST_F(MixerBackendTest, OldIdsStayFinishedWhenTheirChannelIsReused) {
  AudioBackend::VoiceId a = mixer->Start({clip, 1.0f, false, false}, 0);
  mixer->Stop(a);
  AudioBackend::VoiceId b = mixer->Start({clip, 1.0f, false, false}, 0);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_FALSE(mixer->IsPlaying(a, 0));
  EXPECT_TRUE(mixer->IsPlaying(b, 0));
  mixer->Stop(a);  // must not stop b
  EXPECT_TRUE(mixer->IsPlaying(b, 0));
}

TEST_F(MixerBackendTest, ChannelsGrowWhenAllAreBusy) {
  std::vector<AudioBackend::VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(mixer->Start({clip, 0.1f, false, false}, 0));
  EXPECT_GE(mixer->ChannelCount(), 40);
  for (auto v : voices) EXPECT_TRUE(mixer->IsPlaying(v, 0));
  EXPECT_EQ(mixer->CachedChunkCount(), 1u);  // decoded once
}

TEST_F(MixerBackendTest, ClipsWithoutSoundPlayNothing) {
  LogCapture log;
  EXPECT_EQ(mixer->Start({AudioClip::Create("nofile", 1), 1.0f, false, false}, 0), 0u);
  auto bad = AudioClip::Load("bad");
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(mixer->Start({bad, 1.0f, false, false}, 0), 0u);
  EXPECT_EQ(mixer->Start({bad, 1.0f, false, false}, 0), 0u);
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);  // one warning per file
  EXPECT_TRUE(log.Contains("cannot be decoded"));
}

// Files decoded ahead on threads of their own play as if decoded when first
// played, broken ones warn the same, and the backend may close while a
// decode is still running.
TEST_F(MixerBackendTest, PreloadedFilesPlayAndBrokenOnesWarnOnce) {
  auto bad = AudioClip::Load("bad");
  ASSERT_NE(bad, nullptr);
  LogCapture log;
  mixer->Preload({clip->Path(), bad->Path(), clip->Path()});
  EXPECT_EQ(mixer->CachedChunkCount(), 0u) << "nothing is taken before it is played";
  AudioBackend::VoiceId v = mixer->Start({clip, 1.0f, false, false}, 0);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(mixer->IsPlaying(v, 0));
  EXPECT_EQ(mixer->CachedChunkCount(), 1u);
  EXPECT_EQ(mixer->Start({bad, 1.0f, false, false}, 0), 0u);
  EXPECT_EQ(mixer->Start({bad, 1.0f, false, false}, 0), 0u);
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);
  EXPECT_TRUE(log.Contains("cannot be decoded"));
  // Preloading what is already decoded does nothing; closing with a decode
  // out waits for it.
  mixer->Preload({clip->Path()});
  Write(dir.File("other.wav"), Wav(22050, 1, 22050));
  mixer->Preload({dir.File("other.wav")});
  mixer.reset();
}

// Music does not hold up the frame that starts it: the voice counts as
// playing at once, sounds once its decode is done, and its chunk goes when
// nothing plays it, so memory holds only the track that sounds.
TEST_F(MixerBackendTest, LongClipsDecodeBesideTheFrameAndGoWhenUnused) {
  auto music = AudioClip::Load("music");
  ASSERT_NE(music, nullptr);
  ASSERT_GE(music->Length(), MixerBackend::kLongClipSeconds);
  mixer->SetPaused(true);  // started while held, it must be held too
  AudioBackend::VoiceId v = mixer->Start({music, 1.0f, false, true}, 0);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(mixer->IsPlaying(v, 0));
  AudioBackend::VoiceId effect = mixer->Start({clip, 1.0f, false, false}, 0);
  EXPECT_NE(effect & 0xFFFF, v & 0xFFFF) << "a waiting voice keeps its channel";
  for (int i = 0; i < 500 && mixer->WaitingVoiceCount() > 0; ++i) {
    mixer->Update(0);
    SDL_Delay(2);
  }
  ASSERT_EQ(mixer->WaitingVoiceCount(), 0) << "the decode never finished";
  EXPECT_TRUE(mixer->IsPlaying(v, 0));
  EXPECT_EQ(mixer->PausedChannelCount(), 2);
  mixer->SetPaused(false);
  EXPECT_EQ(mixer->CachedChunkCount(), 2u);
  mixer->Update(0);
  EXPECT_EQ(mixer->CachedChunkCount(), 2u) << "a playing track stays";
  mixer->Stop(v);
  EXPECT_FALSE(mixer->IsPlaying(v, 0));
  mixer->Update(0);
  EXPECT_EQ(mixer->CachedChunkCount(), 1u) << "the track nothing plays is let go, the effect kept";
  // Stopped before its decode is done: nothing sounds, nothing stays.
  AudioBackend::VoiceId w = mixer->Start({music, 1.0f, false, true}, 0);
  mixer->Stop(w);
  EXPECT_FALSE(mixer->IsPlaying(w, 0));
  for (int i = 0; i < 500 && mixer->DecodingCount() > 0; ++i) {
    mixer->Update(0);
    SDL_Delay(2);
  }
  EXPECT_EQ(mixer->DecodingCount(), 0u) << "a finished decode nobody waits for is let go";
  EXPECT_EQ(mixer->CachedChunkCount(), 1u);
  EXPECT_EQ(mixer->WaitingVoiceCount(), 0);
}

TEST_F(MixerBackendTest, SourcesPlayThroughTheMixer) {
  mixer.reset();  // the system opens its own
  Runtime rt;
  AudioSystem* audio = AudioSystem::Install(rt, AudioSystem::Backend::Mixer);
  ASSERT_FALSE(audio->IsHeadless());
  AudioSource* src = nullptr;
  rt.RegisterScene("S", [&](Scene& s) { src = s.CreateObject("Music")->AddComponent<AudioSource>(); });
  rt.LoadScene("S");
  rt.Frame(1 / 60.0f);
  src->SetClip(clip);
  src->Play();
  EXPECT_TRUE(src->IsPlaying());
  src->SetMute(true);
  audio->SetMasterVolume(0.2f);
  EXPECT_TRUE(src->IsPlaying());
  src->gameObject()->SetActive(false);
  EXPECT_FALSE(src->IsPlaying());
}

// A scene's effects are decoded beside the frame from the moment they are
// loaded, so their first play takes the decoded sound instead of reading the
// file on the frame; long clips (music) are not decoded until played.
TEST_F(MixerBackendTest, EffectsLoadedInARuntimeAreDecodedAheadAndKept) {
  mixer.reset();  // the system opens its own
  clip.reset();
  Runtime rt;
  AudioSystem* audio = AudioSystem::Install(rt, AudioSystem::Backend::Mixer);
  ASSERT_FALSE(audio->IsHeadless());
  auto* backend = dynamic_cast<MixerBackend*>(&audio->GetBackend());
  ASSERT_NE(backend, nullptr);
  Write(dir.File("jump.wav"), Wav(22050, 1, 22050 / 4));

  auto effect = AudioClip::Load("jump");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(backend->DecodingCount(), 1u) << "an effect starts decoding when it is loaded";
  auto music = AudioClip::Load("music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(backend->DecodingCount(), 1u) << "a long clip waits for its first play";
  EXPECT_EQ(AudioClip::Load("jump"), effect);
  EXPECT_EQ(backend->DecodingCount(), 1u) << "a clip already held is not decoded again";

  AudioBackend::VoiceId v = backend->Start({effect, 1.0f, false, false}, 0);
  EXPECT_NE(v, 0u);
  EXPECT_TRUE(backend->IsPlaying(v, 0));
  EXPECT_EQ(backend->DecodingCount(), 0u) << "the play took the decode";
  EXPECT_EQ(backend->CachedChunkCount(), 1u);

  // Loaded again after every holder let go (the next scene): the decoded
  // sound is still there, nothing is decoded again.
  effect.reset();
  auto again = AudioClip::Load("jump");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(backend->DecodingCount(), 0u);
  EXPECT_EQ(backend->CachedChunkCount(), 1u);
}

// No sound device: the system records instead, with a warning, and the game
// goes on.
TEST(AudioFallbackTest, NoDeviceFallsBackToRecording) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    Runtime rt;
    LogCapture log;
    AudioSystem* audio = AudioSystem::Install(rt, AudioSystem::Backend::Mixer);
    EXPECT_TRUE(audio->IsHeadless());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "No sound device"));
    AudioSource* src = nullptr;
    rt.RegisterScene("S", [&](Scene& s) { src = s.CreateObject("P")->AddComponent<AudioSource>(); });
    rt.LoadScene("S");
    rt.Frame(1 / 60.0f);
    src->PlayOneShot(AudioClip::Create("jump", 0.3f));
    EXPECT_EQ(audio->Recording()->CountPlays("jump"), 1);
  }
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace eng
