/*
 * Checks how audio sources start, overlap, mute and stop sounds, judged by the events and voice
 * counts a recording backend keeps. Most tests build a small world that installs the audio system,
 * loads a scene with one source and runs a frame, then drive the source directly and step the
 * runtime by fixed frames. Voices end by the runtime's clock, so a test moves time forward by
 * running frames and passes the current time to the backend's count. Source, backend and clips are
 * shared through the world, and a fresh one per test keeps recordings apart.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {
namespace {

using Kind = SoundEvent::Kind;
// Turns clip lengths into frame counts: 0.5 s is 30 frames, 2 s is 120.
constexpr float kFrame = 1.0f / 60.0f;

// A scene with one object "Player" holding a source, on the recording backend.
struct World {
  Runtime rt;
  AudioSystem* audio = nullptr;
  // The backend present at construction; installing the audio system again does not update this
  // pointer.
  RecordingBackend* rec = nullptr;
  GameObject* player = nullptr;
  // Set by the scene builder, so a reload that runs it again points this and the player at new
  // objects.
  AudioSource* sfx = nullptr;
  // The name is what the play counts are looked up by, and the length decides when a voice that
  // does not loop ends.
  std::shared_ptr<AudioClip> jump = AudioClip::Create("jump", 0.5f);
  std::shared_ptr<AudioClip> theme = AudioClip::Create("theme", 2.0f);

  // The setup runs inside the scene builder, before the first frame, so settings such as
  // playOnAwake are in place when the source wakes. The builder holds its own copy because it can
  // run again after this constructor has returned.
  explicit World(std::function<void(AudioSource&)> setup = {}) {
    audio = AudioSystem::Install(rt, AudioSystem::Backend::Recording);
    rec = audio->Recording();
    rt.RegisterScene("S", [this, setup](Scene& s) {
      player = s.CreateObject("Player");
      sfx = player->AddComponent<AudioSource>();
      if (setup) setup(*sfx);
    });
    rt.LoadScene("S");
    // Every test body therefore starts one frame in, at time kFrame rather than 0.
    rt.Frame(kFrame);
  }
};

TEST(AudioSourceTest, OneShotIsRecordedOnce) {
  World w;
  w.sfx->PlayOneShot(w.jump);
  w.rt.RunFrames(3);
  EXPECT_EQ(w.rec->CountPlays("jump"), 1);
  EXPECT_EQ(w.rec->CountAudiblePlays("jump"), 1);
  ASSERT_EQ(w.rec->Events().size(), 1u);
  const SoundEvent& e = w.rec->Events()[0];
  EXPECT_EQ(e.objectName, "Player");
  EXPECT_EQ(e.clipName, "jump");
  EXPECT_EQ(e.kind, Kind::PlayOneShot);
  EXPECT_FALSE(e.muted);
  EXPECT_FLOAT_EQ(e.volume, 1.0f);
  EXPECT_FALSE(e.loop);
  // The time of the call is recorded: one frame from the setup, unaffected by the three frames run
  // afterwards.
  EXPECT_DOUBLE_EQ(e.time, static_cast<double>(kFrame));
  w.rec->Clear();
  EXPECT_EQ(w.rec->CountPlays("jump"), 0);
}

TEST(AudioSourceTest, PlayEndsWhenTheClipsTimeHasPassed) {
  World w([&](AudioSource&) {});
  w.sfx->SetClip(w.jump);  // 0.5 s = 30 frames
  w.sfx->Play();
  int frames = 0;
  // The cap of 100 ends the loop if the clip never finishes, so the test fails on the count
  // instead of hanging.
  while (w.sfx->IsPlaying() && frames < 100) {
    w.rt.Frame(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(w.rec->PlayingCount(w.rt.Time()), 0);
}

TEST(AudioSourceTest, LoopingPlaysOn) {
  World w;
  w.sfx->SetClip(w.jump);
  w.sfx->SetLoop(true);
  w.sfx->Play();
  // 300 frames are 5 s, ten times the clip's length, so without looping it would have ended long
  // before.
  w.rt.RunFrames(300);
  EXPECT_TRUE(w.sfx->IsPlaying());
  EXPECT_TRUE(w.rec->Events().back().loop);
  w.sfx->Stop();
  EXPECT_FALSE(w.sfx->IsPlaying());
  EXPECT_EQ(w.rec->Events().back().kind, Kind::Stop);
}

TEST(AudioSourceTest, OneShotsOverlapAndPlayRestarts) {
  World w;
  w.sfx->SetClip(w.theme);
  w.sfx->PlayOneShot(w.jump);
  w.rt.Frame(kFrame);
  w.sfx->PlayOneShot(w.jump);
  w.sfx->PlayOneShot(w.jump, 0.5f);
  // The first one-shot is only one frame into its 30, so it still counts beside the two just
  // started.
  EXPECT_EQ(w.rec->PlayingCount(w.rt.Time()), 3);
  EXPECT_FALSE(w.sfx->IsPlaying());  // one-shots are not the source's clip
  EXPECT_TRUE(w.sfx->IsAnyPlaying());
  EXPECT_FLOAT_EQ(w.rec->Events().back().volume, 0.5f);

  w.sfx->Play();
  w.sfx->Play();  // restarts: still one voice of the clip
  // Three one-shots plus one voice of the clip. The play count below still rises to 2, since it
  // counts starts and not voices.
  EXPECT_EQ(w.rec->PlayingCount(w.rt.Time()), 4);
  EXPECT_EQ(w.rec->CountPlays("theme"), 2);
  EXPECT_EQ(w.rec->CountPlays("jump"), 3);
  w.sfx->Stop();  // stops the clip and the one-shots
  EXPECT_EQ(w.rec->PlayingCount(w.rt.Time()), 0);
  EXPECT_FALSE(w.sfx->IsAnyPlaying());
}

TEST(AudioSourceTest, MutedSourceKeepsPlayingSilently) {
  World w;
  w.sfx->SetClip(w.theme);
  w.sfx->SetLoop(true);
  w.sfx->SetMute(true);
  w.sfx->Play();
  w.sfx->PlayOneShot(w.jump);
  EXPECT_TRUE(w.sfx->IsPlaying());
  // A muted play still counts as a play; the audible count is the one that leaves it out.
  EXPECT_EQ(w.rec->CountPlays("jump"), 1);
  EXPECT_EQ(w.rec->CountAudiblePlays("jump"), 0);
  EXPECT_EQ(w.rec->CountAudiblePlays("theme"), 0);
  EXPECT_TRUE(w.rec->Events()[0].muted);
  w.rt.RunFrames(60);
  w.sfx->SetMute(false);  // the music resumes in time, it never stopped
  EXPECT_TRUE(w.sfx->IsPlaying());
  // Unmuting must not start the clip again, so the count stays at 1 after a second of silence.
  EXPECT_EQ(w.rec->CountPlays("theme"), 1);
  w.sfx->PlayOneShot(w.jump);
  // Two one-shots have been played by now, and only the one after unmuting is audible.
  EXPECT_EQ(w.rec->CountAudiblePlays("jump"), 1);
}

TEST(AudioSourceTest, VolumeIsClampedAndRecorded) {
  World w;
  // Pairs of volume set and volume expected, covering a value in range and one beyond each end of
  // 0 to 1.
  const std::vector<std::pair<float, float>> cases = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-2.0f, 0.0f}};
  for (auto [set, expect] : cases) {
    w.sfx->SetVolume(set);
    EXPECT_FLOAT_EQ(w.sfx->Volume(), expect);
    w.sfx->PlayOneShot(w.jump);
    EXPECT_FLOAT_EQ(w.rec->Events().back().volume, expect);
  }
  // A silent volume is a play nobody hears.
  EXPECT_EQ(w.rec->CountPlays("jump"), 3);
  // The plays at 0.3 and 1.0 count; the one clamped from -2 to 0 does not.
  EXPECT_EQ(w.rec->CountAudiblePlays("jump"), 2);
}

TEST(AudioSourceTest, HidingOrDestroyingStopsTheSounds) {
  World w;
  w.sfx->SetClip(w.theme);
  w.sfx->SetLoop(true);
  w.sfx->Play();
  w.player->SetActive(false);
  EXPECT_FALSE(w.sfx->IsPlaying());
  EXPECT_EQ(w.rec->Events().back().kind, Kind::Stop);
  EXPECT_EQ(w.rec->Events().back().objectName, "Player");
  // A hidden source cannot play.
  LogCapture log;
  w.sfx->Play();
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "disabled audio source"));
  EXPECT_FALSE(w.sfx->IsPlaying());
  w.player->SetActive(true);
  EXPECT_FALSE(w.sfx->IsPlaying());  // showing does not resume without playOnAwake

  w.sfx->Play();
  w.sfx->PlayOneShot(w.jump);
  w.rt.Destroy(w.player);
  w.rt.Frame(kFrame);
  EXPECT_EQ(w.rec->PlayingCount(w.rt.Time()), 0);
  // One stop came from hiding and one from destroying. The second ended both the theme and the
  // one-shot, so a stop is recorded per source, not per voice.
  EXPECT_EQ(w.rec->CountEvents(Kind::Stop, "Player"), 2);
}

TEST(AudioSourceTest, DisablingTheComponentStopsIt) {
  World w;
  w.sfx->SetClip(w.theme);
  w.sfx->Play();
  w.sfx->SetEnabled(false);
  // No frame is run in between: disabling has to stop the voice at once.
  EXPECT_EQ(w.rec->PlayingCount(w.rt.Time()), 0);
}

TEST(AudioSourceTest, SceneUnloadStopsItsSounds) {
  World w;
  w.sfx->SetClip(w.theme);
  w.sfx->SetLoop(true);
  w.sfx->Play();
  w.rt.ReloadScene();
  w.rt.Frame(kFrame);
  // Asks the backend rather than the source, because the source that played went with the old
  // scene. The rebuilt one has no clip and starts nothing.
  EXPECT_EQ(w.rec->PlayingCount(w.rt.Time()), 0);
}

TEST(AudioSourceTest, PlayOnAwake) {
  auto music = AudioClip::Create("music", 10);
  World w([&](AudioSource& s) {
    s.SetClip(music);
    s.SetLoop(true);
    s.playOnAwake = true;
  });
  EXPECT_TRUE(w.sfx->IsPlaying());
  EXPECT_EQ(w.rec->CountPlays("music"), 1);
  // Woken with the scene, the source plays before the first frame has moved the clock, unlike a
  // one-shot from a test body.
  EXPECT_DOUBLE_EQ(w.rec->Events()[0].time, 0.0);
  w.player->SetActive(false);
  w.player->SetActive(true);  // shown again: plays again
  EXPECT_TRUE(w.sfx->IsPlaying());
  EXPECT_EQ(w.rec->CountPlays("music"), 2);
}

TEST(AudioSourceTest, DefaultsAndNoClip) {
  World w;
  EXPECT_FALSE(w.sfx->playOnAwake);
  EXPECT_FALSE(w.sfx->Mute());
  EXPECT_FALSE(w.sfx->Loop());
  EXPECT_FLOAT_EQ(w.sfx->Volume(), 1.0f);
  w.sfx->Play();  // no clip: nothing
  w.sfx->PlayOneShot(nullptr);
  EXPECT_TRUE(w.rec->Events().empty());
  EXPECT_FALSE(w.sfx->IsPlaying());
}

TEST(AudioSourceTest, MasterMuteMarksPlaysMuted) {
  World w;
  w.audio->SetMasterMute(true);
  w.audio->SetMasterVolume(3);
  EXPECT_FLOAT_EQ(w.audio->MasterVolume(), 1.0f);
  EXPECT_TRUE(w.rec->MasterMuted());
  w.sfx->PlayOneShot(w.jump);
  EXPECT_TRUE(w.rec->Events().back().muted);
  EXPECT_EQ(w.rec->CountAudiblePlays("jump"), 0);
}

TEST(AudioSourceTest, WithoutAnAudioSystemSourcesAreSilent) {
  // Built by hand because World would install an audio system.
  Runtime rt;
  AudioSource* src = nullptr;
  rt.RegisterScene("S", [&](Scene& s) { src = s.CreateObject("Quiet")->AddComponent<AudioSource>(); });
  rt.LoadScene("S");
  rt.Frame(kFrame);
  LogCapture log;
  src->SetClip(AudioClip::Create("x", 1));
  src->Play();
  src->PlayOneShot(src->Clip());
  src->SetMute(true);
  src->Stop();
  EXPECT_FALSE(src->IsPlaying());
  // Several calls without a system give a single warning, not one each.
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);
  EXPECT_TRUE(log.Contains("no audio system"));
}

TEST(AudioSourceTest, SameFramesSameRecording) {
  // Builds a new world on each call, so nothing carries over between the two runs compared below.
  auto run = [] {
    World w;
    w.sfx->SetClip(w.jump);
    std::vector<std::string> out;
    for (int f = 0; f < 120; ++f) {
      // One-shots every 17 frames overlap, as each lasts 30, while the clip played every 45 frames
      // ends before its next start. Both happen at frame 0, whose entry is "2p": two voices, clip
      // playing.
      if (f % 17 == 0) w.sfx->PlayOneShot(w.jump);
      if (f % 45 == 0) w.sfx->Play();
      if (f == 90) w.sfx->SetMute(true);
      w.rt.Frame(kFrame);
      out.push_back(std::to_string(w.rec->PlayingCount(w.rt.Time())) + (w.sfx->IsPlaying() ? "p" : "-"));
    }
    // The events follow the per-frame entries, so a difference in start times shows even where the
    // voice counts agree.
    for (const auto& e : w.rec->Events()) out.push_back(std::to_string(e.time) + e.clipName);
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(AudioSystemTest, InstallingAgainReplacesTheBackend) {
  World w;
  w.sfx->SetClip(AudioClip::Create("loop", 1));
  w.sfx->SetLoop(true);
  w.sfx->Play();
  w.audio->SetMasterMute(true);
  AudioSystem* again = AudioSystem::Install(w.rt, AudioSystem::Backend::Recording);
  // The system object stays the same and only its backend changes, so pointers to the system
  // remain usable.
  EXPECT_EQ(again, w.audio);
  RecordingBackend* fresh = again->Recording();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, w.rec);
  EXPECT_TRUE(fresh->MasterMuted());  // master settings carry over
  // The old backend's voice is gone, and a new voice is not mistaken for it.
  EXPECT_FALSE(w.sfx->IsPlaying());
  auto other = w.player->scene()->CreateObject("Other")->AddComponent<AudioSource>();
  other->SetClip(AudioClip::Create("other", 5));
  other->Play();
  // This source's voice belonged to the replaced backend, so its stop must not reach the voice
  // just started on the new one.
  w.sfx->Stop();
  EXPECT_TRUE(other->IsPlaying());
}

}  // namespace
}  // namespace eng
