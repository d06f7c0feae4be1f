#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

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

// Runs Update every 2 ms until `done` or 1 s passes.
template <class Done>
bool UpdateUntil(MixerBackend& mixer, Done done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    mixer.Update(0);
    SDL_Delay(2);
  }
  return done();
}

// Music does not hold up the frame that starts it: the voice counts as
// playing at once and sounds once its file is open. It is streamed from the
// file, never decoded whole, and the file is let go when its voice stops.
TEST_F(MixerBackendTest, LongClipsStreamFromTheirFileAndGoWhenStopped) {
  auto music = AudioClip::Load("music");
  ASSERT_NE(music, nullptr);
  ASSERT_GE(music->Length(), MixerBackend::kLongClipSeconds);
  mixer->SetPaused(true);  // started while held, it must be held too
  AudioBackend::VoiceId v = mixer->Start({music, 1.0f, false, true}, 0);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(mixer->IsPlaying(v, 0));
  EXPECT_EQ(mixer->StreamingVoiceCount(), 1);
  AudioBackend::VoiceId effect = mixer->Start({clip, 1.0f, false, false}, 0);
  ASSERT_NE(effect, 0u);
  ASSERT_TRUE(UpdateUntil(*mixer, [&] { return mixer->WaitingVoiceCount() == 0; })) << "the file never opened";
  EXPECT_TRUE(mixer->IsPlaying(v, 0));
  EXPECT_EQ(mixer->OpenStreamCount(), 1);
  EXPECT_EQ(mixer->PausedChannelCount(), 2) << "the effect's channel and the music";
  EXPECT_EQ(mixer->CachedChunkCount(), 1u) << "only the effect is decoded";
  mixer->SetPaused(false);
  EXPECT_EQ(mixer->PausedChannelCount(), 0);
  mixer->Update(0);
  EXPECT_TRUE(mixer->IsPlaying(v, 0)) << "a playing track stays";
  EXPECT_EQ(mixer->OpenStreamCount(), 1);
  mixer->Stop(v);
  EXPECT_FALSE(mixer->IsPlaying(v, 0));
  mixer->Stop(v);  // twice is harmless
  mixer->Update(0);
  EXPECT_EQ(mixer->OpenStreamCount(), 0) << "the track nothing plays is let go";
  EXPECT_EQ(mixer->StreamingVoiceCount(), 0);
  EXPECT_EQ(mixer->CachedChunkCount(), 1u) << "the effect kept";
  EXPECT_TRUE(mixer->IsPlaying(effect, 0));

  // Stopped before its file is open: nothing sounds, nothing stays.
  AudioBackend::VoiceId w = mixer->Start({music, 1.0f, false, true}, 0);
  ASSERT_NE(w, 0u);
  mixer->Stop(w);
  EXPECT_FALSE(mixer->IsPlaying(w, 0));
  EXPECT_TRUE(UpdateUntil(*mixer, [&] { return mixer->DecodingCount() == 0; }))
      << "a finished open nobody waits for is let go";
  EXPECT_EQ(mixer->OpenStreamCount(), 0);
  EXPECT_EQ(mixer->WaitingVoiceCount(), 0);
  // And one still opening when the backend closes is waited for.
  mixer->Start({music, 1.0f, false, true}, 0);
  mixer.reset();
}

// A Play that restarts the track (a stop and a start in one frame) takes the
// file still open, at once; another track in its place is opened anew.
TEST_F(MixerBackendTest, ARestartedTrackKeepsItsFileAndAnotherReplacesIt) {
  Write(dir.File("other.wav"), Wav(22050, 1, 22050 * 4));
  auto music = AudioClip::Load("music");
  auto other = AudioClip::Load("other");
  ASSERT_NE(other, nullptr);
  AudioBackend::VoiceId v = mixer->Start({music, 1.0f, false, true}, 0);
  ASSERT_TRUE(UpdateUntil(*mixer, [&] { return mixer->WaitingVoiceCount() == 0; }));
  mixer->Stop(v);
  AudioBackend::VoiceId again = mixer->Start({music, 1.0f, false, true}, 0);
  ASSERT_NE(again, 0u);
  EXPECT_NE(again, v);
  EXPECT_EQ(mixer->WaitingVoiceCount(), 0) << "nothing to open";
  EXPECT_EQ(mixer->DecodingCount(), 0u);
  EXPECT_TRUE(mixer->IsPlaying(again, 0));
  EXPECT_FALSE(mixer->IsPlaying(v, 0));
  mixer->Stop(v);  // the old id must not stop the new voice
  EXPECT_TRUE(mixer->IsPlaying(again, 0));

  mixer->Stop(again);
  AudioBackend::VoiceId next = mixer->Start({other, 1.0f, false, true}, 0);
  EXPECT_EQ(mixer->WaitingVoiceCount(), 1) << "another file is opened";
  ASSERT_TRUE(UpdateUntil(*mixer, [&] { return mixer->WaitingVoiceCount() == 0; }));
  EXPECT_TRUE(mixer->IsPlaying(next, 0));
  EXPECT_EQ(mixer->OpenStreamCount(), 1);
  EXPECT_EQ(mixer->CachedChunkCount(), 0u);
}

// There is one stream: a long voice that starts while another sounds is
// decoded whole on a channel, and both play on their own.
TEST_F(MixerBackendTest, ASecondLongVoiceAtOnceIsDecodedWhole) {
  auto music = AudioClip::Load("music");
  AudioBackend::VoiceId first = mixer->Start({music, 1.0f, false, true}, 0);
  AudioBackend::VoiceId second = mixer->Start({music, 1.0f, false, true}, 0);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(mixer->StreamingVoiceCount(), 1);
  EXPECT_EQ(mixer->WaitingVoiceCount(), 2);
  ASSERT_TRUE(UpdateUntil(*mixer, [&] { return mixer->WaitingVoiceCount() == 0; }));
  EXPECT_TRUE(mixer->IsPlaying(first, 0));
  EXPECT_TRUE(mixer->IsPlaying(second, 0));
  EXPECT_EQ(mixer->CachedChunkCount(), 1u) << "the second voice's track";
  mixer->Stop(first);
  mixer->Update(0);
  EXPECT_FALSE(mixer->IsPlaying(first, 0));
  EXPECT_TRUE(mixer->IsPlaying(second, 0));
  mixer->Stop(second);
  mixer->Update(0);
  EXPECT_EQ(mixer->CachedChunkCount(), 0u) << "the decoded track nothing plays is let go";
  EXPECT_EQ(mixer->OpenStreamCount(), 0);
}

// The stream's volume follows the voice's volume, its mute and the master,
// as a channel's does; a long file that will not open warns once.
TEST_F(MixerBackendTest, TheStreamTakesTheVoicesVolumeAndBrokenTracksWarnOnce) {
  auto music = AudioClip::Load("music");
  AudioBackend::VoiceId v = mixer->Start({music, 0.6f, false, true}, 0);
  ASSERT_TRUE(UpdateUntil(*mixer, [&] { return mixer->WaitingVoiceCount() == 0; }));
  struct Case {
    float volume;
    bool muted;
    float master;
    bool masterMuted;
    int expected;  // of MIX_MAX_VOLUME (128)
  };
  const Case cases[] = {{0.6f, false, 1, false, 77}, {0.5f, false, 1, false, 64}, {0.5f, true, 1, false, 0},
                        {0.5f, false, 0.5f, false, 32}, {1, false, 1, true, 0}, {1, false, 1, false, 128}};
  for (const Case& c : cases) {
    mixer->SetMaster(c.master, c.masterMuted);
    mixer->SetVolume(v, c.volume, c.muted);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.expected) << c.volume << (c.muted ? " muted" : "") << " master " << c.master;
  }
  EXPECT_EQ(Mix_VolumeMusic(-1), 128);
  mixer->Stop(v);
  mixer->Update(0);

  Write(dir.File("broken.ogg"), OggVorbis(22050, 22050 * 5));  // a long container with no real audio
  auto broken = AudioClip::Load("broken");
  ASSERT_NE(broken, nullptr);
  ASSERT_GE(broken->Length(), MixerBackend::kLongClipSeconds);
  LogCapture log;
  AudioBackend::VoiceId b = mixer->Start({broken, 1.0f, false, true}, 0);
  EXPECT_TRUE(UpdateUntil(*mixer, [&] { return !mixer->IsPlaying(b, 0); }));
  EXPECT_EQ(mixer->Start({broken, 1.0f, false, true}, 0), 0u);
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);
  EXPECT_TRUE(log.Contains("cannot be decoded"));
}

// What is heard: a track streamed from its file mixes to the very samples it
// did decoded whole on a channel, through its loop back to the start. The
// mixer's output is taken after mixing (Mix_SetPostMix) from the first sound.
TEST_F(MixerBackendTest, AStreamedTrackSoundsAsTheDecodedOneDid) {
  // A 3 s track of noise, so that any slip of a sample shows.
  constexpr int kFrames = 22050 * 3;
  std::vector<int16_t> noise(kFrames);
  uint32_t seed = 12345;
  for (int16_t& v : noise) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<int16_t>(static_cast<int>(seed >> 16) % 16000 - 8000);
  }
  noise[0] = 5000;  // loud enough to be found at any volume
  Write(dir.File("noise.wav"), PcmWav(22050, 1, noise));
  auto track = AudioClip::Load("noise");
  ASSERT_NE(track, nullptr);
  ASSERT_GE(track->Length(), MixerBackend::kLongClipSeconds);

  struct Capture {
    std::mutex mutex;
    std::vector<int16_t> samples;  // from the first that is not silent
    size_t wanted = 0;
  };
  auto listen = [](void* data, Uint8* stream, int len) {
    auto* c = static_cast<Capture*>(data);
    std::lock_guard<std::mutex> lock(c->mutex);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    for (size_t i = 0; i < static_cast<size_t>(len) / 2 && c->samples.size() < c->wanted; ++i)
      if (!c->samples.empty() || s[i] != 0) c->samples.push_back(s[i]);
  };
  int rate = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
  ASSERT_EQ(format, AUDIO_S16SYS);
  // Through the end of the track and 0.3 s into its second time.
  const size_t wanted = static_cast<size_t>(kFrames + 22050 * 3 / 10) * static_cast<size_t>(channels);
  auto record = [&](bool streamed) {
    Capture capture;
    capture.wanted = wanted;
    AudioBackend::VoiceId holder = 0;
    if (!streamed) {
      // The stream taken by a silent voice: the track goes on a channel.
      holder = mixer->Start({track, 0.0f, true, true}, 0);
      EXPECT_TRUE(UpdateUntil(*mixer, [&] { return mixer->WaitingVoiceCount() == 0; }));
    }
    Mix_SetPostMix(listen, &capture);
    AudioBackend::VoiceId v = mixer->Start({track, 0.6f, false, true}, 0);
    EXPECT_EQ(mixer->StreamingVoiceCount(), 1);
    for (int i = 0; i < 3000; ++i) {
      mixer->Update(0);
      {
        std::lock_guard<std::mutex> lock(capture.mutex);
        if (capture.samples.size() >= wanted) break;
      }
      SDL_Delay(2);
    }
    Mix_SetPostMix(nullptr, nullptr);
    EXPECT_EQ(mixer->CachedChunkCount(), streamed ? 0u : 1u);
    mixer->Stop(v);
    mixer->Stop(holder);
    mixer->Update(0);
    return capture.samples;
  };
  const std::vector<int16_t> streamed = record(true);
  const std::vector<int16_t> decoded = record(false);
  ASSERT_EQ(streamed.size(), wanted) << "the track did not play to its loop";
  ASSERT_EQ(decoded.size(), wanted);
  size_t differ = 0;
  for (size_t i = 0; i < wanted; ++i) differ += streamed[i] != decoded[i] ? 1 : 0;
  EXPECT_EQ(differ, 0u) << "of " << wanted << " samples";
  // Both are the file's samples, at the voice's volume, on both sides, again from the start.
  const size_t second = static_cast<size_t>(kFrames) * static_cast<size_t>(channels);
  EXPECT_NE(streamed[0], 0);
  EXPECT_EQ(streamed[0], streamed[1]);
  EXPECT_EQ(streamed[second], streamed[0]) << "the loop starts the track again";
  EXPECT_EQ(streamed[second + 7], streamed[7]);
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
