#pragma once

#include "bus/Singleton.h"

#include <string>

namespace engine {
class AudioPlayer;
}

// Background music on one looping channel and overlapping one-shot effects on another. A switched-off
// channel keeps playing at volume 0.
class Sound : public Singleton<Sound> {
public:
    // Folder of the clips inside the resources; empty puts them at the top.
    std::string ResourceDir;

    void Awake() override;

    // Starts the music unless the clip of that name is already the music; a missing clip keeps the music.
    void PlayBg(const std::string& audioName);
    void StopBg();
    // Plays a clip once on top of any effect still sounding; a missing clip plays nothing.
    void PlayEffect(const std::string& audioName);

    float BgVolume() const;
    void SetBgVolume(float volume);
    float EffectVolume() const;
    void SetEffectVolume(float volume);

private:
    std::string ClipPath(const std::string& audioName) const;

    engine::AudioPlayer* m_BackgroundSound = nullptr;
    engine::AudioPlayer* m_EffectSound = nullptr;
};
