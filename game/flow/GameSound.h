#pragma once

#include <memory>

namespace eng {
class AudioSource;
class AudioClip;
}  // namespace eng

// The one place that decides whether a sound of the game is heard: the
// player's sound setting (Attributes::soundOn). Whatever plays or mutes a
// sound by the setting goes through here; only the sound switches read and
// write the setting itself.
namespace GameSound {

bool IsOn();
// Mutes the source while the setting is off and unmutes it while it is on.
void Follow(eng::AudioSource* source);
// Plays the source's clip, or a clip once on the source, if the setting is
// on. A null source or clip plays nothing.
void Play(eng::AudioSource* source);
void PlayOneShot(eng::AudioSource* source, const std::shared_ptr<eng::AudioClip>& clip);

}  // namespace GameSound
