#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <optional>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: one looping music stream and overlapping one-shot effects, each clip loaded
// from its file once. When no audio output can be opened it stays silent (and says so once in the log).
// The output can be opened after the device is made (Opening::Later, then Open()): until then the
// music asked for is remembered and starts when it opens, and effects are not heard.
class MixerAudioDevice : public AudioDevice {
public:
    enum class Opening { Now, Later };

    explicit MixerAudioDevice(Opening opening = Opening::Now);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    bool IsOpen() const { return m_Open; }
    // Opens the output left for later, and starts the music asked for meanwhile; once.
    void Open();

    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(const AudioClip& clip, float volume) override;
    void SetEffectVolume(float volume) override;

private:
    _Mix_Music* Music(const AudioClip& clip);
    Mix_Chunk* Effect(const AudioClip& clip);

    struct AskedMusic {
        AudioClip m_Clip;
        bool m_Loop = false;
        float m_Volume = 1.0f;
    };

    bool m_Open = false;
    bool m_OpenTried = false;
    std::optional<AskedMusic> m_AskedMusic;
    std::optional<float> m_AskedEffectVolume;
    std::map<std::string, _Mix_Music*> m_Music;
    std::map<std::string, Mix_Chunk*> m_Effects;
};

} // namespace engine
