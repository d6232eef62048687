#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioPlayer::SetVolume(float volume) {
    m_Volume = ClampVolume(volume);
    if (m_MusicChannel)
        AudioDevice::Get().SetMusicVolume(m_Volume);
    else
        AudioDevice::Get().SetEffectVolume(m_Volume);
}

void AudioPlayer::Play() {
    if (!m_Clip)
        return;
    if (!m_MusicChannel) {
        AudioDevice::Get().PlayEffect(*m_Clip, m_Volume);
        return;
    }
    AudioDevice::Get().PlayMusic(*m_Clip, m_Loop, m_Volume);
    m_Playing = true;
}

void AudioPlayer::Stop() {
    if (!m_Playing)
        return;
    AudioDevice::Get().StopMusic();
    m_Playing = false;
}

void AudioPlayer::PlayOneShot(const AudioClip& clip) {
    AudioDevice::Get().PlayEffect(clip, m_Volume);
}

void AudioPlayer::Awake() {
    if (m_PlayOnAwake)
        Play();
}

void AudioPlayer::OnDisable() {
    Stop();
}

} // namespace engine
