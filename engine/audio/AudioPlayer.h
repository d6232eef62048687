#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <optional>

namespace engine {

// A sound source on an object: its clip (looping music) or one-shots on top of each other (effects).
// Volume 0 to 1 applies to the clip and to every one-shot it plays. Only a music-channel player keeps
// playing (IsPlaying); an effect-channel Play sounds its clip once. Disabling the player stops its music.
class AudioPlayer : public Component {
public:
    const std::optional<AudioClip>& Clip() const { return m_Clip; }
    void SetClip(std::optional<AudioClip> clip) { m_Clip = std::move(clip); }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    // Whether this player drives the device's music channel (else its effect channel).
    void SetMusicChannel(bool music) { m_MusicChannel = music; }

    void Play();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    void PlayOneShot(const AudioClip& clip);

    void Awake() override;
    void OnDisable() override;

private:
    std::optional<AudioClip> m_Clip;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    bool m_MusicChannel = false;
    bool m_Playing = false;
    float m_Volume = 1.0f;
};

} // namespace engine
