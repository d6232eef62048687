#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: one looping music stream and overlapping one-shot effects, each clip loaded
// from its file once. When no audio output can be opened it stays silent (and says so once in the log).
class MixerAudioDevice : public AudioDevice {
public:
    MixerAudioDevice();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    bool IsOpen() const { return m_Open; }

    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(const AudioClip& clip, float volume) override;
    void SetEffectVolume(float volume) override;

private:
    _Mix_Music* Music(const AudioClip& clip);
    Mix_Chunk* Effect(const AudioClip& clip);

    bool m_Open = false;
    std::map<std::string, _Mix_Music*> m_Music;
    std::map<std::string, Mix_Chunk*> m_Effects;
};

} // namespace engine
