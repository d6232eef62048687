#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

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

    // What was played, in order: "music NAME" and "effect NAME volume".
    const std::vector<std::string>& Played() const { return m_Played; }
    void ClearPlayed() { m_Played.clear(); }

protected:
    void Record(std::string line) { m_Played.push_back(std::move(line)); }

private:
    std::vector<std::string> m_Played;
};

// Records only.
class SilentAudioDevice : public AudioDevice {
public:
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float) override {}
    void PlayEffect(const AudioClip& clip, float volume) override;
    void SetEffectVolume(float) override {}
};

} // namespace engine
