#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The sound output. Headless it is silent and records what was played; the window plays through
// SDL2_mixer. Music is one looping channel; effects are overlapping one-shots.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    static AudioDevice& Get();
    static void Set(std::unique_ptr<AudioDevice> device);

    virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlayEffect(const AudioClip& clip, float volume) = 0;
    virtual void SetEffectVolume(float volume) = 0;

    // The record keeps the newest lines only, so that days of play don't grow it without end: when it
    // is full the older half goes.
    static constexpr std::size_t PlayedCapacity = 1000;

    // What was played, in order: "music NAME" and "effect NAME volume".
    const std::vector<std::string>& Played() const { return m_Played; }
    void ClearPlayed() { m_Played.clear(); }

protected:
    void Record(std::string line);

private:
    std::vector<std::string> m_Played;
};

// Records only: what was played, the music clip now on the channel and the volumes, for headless tests.
class SilentAudioDevice : public AudioDevice {
public:
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override { m_MusicVolume = volume; }
    void PlayEffect(const AudioClip& clip, float volume) override;
    void SetEffectVolume(float volume) override { m_EffectVolume = volume; }

    // The name of the music clip playing; empty when none is.
    const std::string& MusicName() const { return m_MusicName; }
    bool MusicLoops() const { return m_MusicLoops; }
    float MusicVolume() const { return m_MusicVolume; }
    float EffectVolume() const { return m_EffectVolume; }

private:
    std::string m_MusicName;
    bool m_MusicLoops = false;
    float m_MusicVolume = 1.0f;
    float m_EffectVolume = 1.0f;
};

// A volume in 0 to 1 (NaN counts as 0).
float ClampVolume(float volume);
// The shortest text that reads back as the same float ("1", "0.5").
std::string VolumeText(float volume);

} // namespace engine
