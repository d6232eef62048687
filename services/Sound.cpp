#include "services/Sound.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

void Sound::Awake() {
    Singleton<Sound>::Awake();
    m_BackgroundSound = &Object().AddComponent<engine::AudioPlayer>();
    m_BackgroundSound->SetMusicChannel(true);
    m_BackgroundSound->SetPlayOnAwake(false);
    m_BackgroundSound->SetLoop(true);
    m_EffectSound = &Object().AddComponent<engine::AudioPlayer>();
}

std::string Sound::ClipPath(const std::string& audioName) const {
    return ResourceDir.empty() ? audioName : ResourceDir + "/" + audioName;
}

void Sound::PlayBg(const std::string& audioName) {
    if (m_BackgroundSound->Clip() && m_BackgroundSound->Clip()->m_Name == audioName)
        return;
    std::optional<engine::AudioClip> clip = engine::Resources::LoadAudio(ClipPath(audioName));
    if (!clip)
        return;
    m_BackgroundSound->Stop();
    m_BackgroundSound->SetClip(std::move(clip));
    m_BackgroundSound->Play();
}

void Sound::StopBg() {
    m_BackgroundSound->Stop();
    m_BackgroundSound->SetClip(std::nullopt);
}

void Sound::PlayEffect(const std::string& audioName) {
    if (std::optional<engine::AudioClip> clip = engine::Resources::LoadAudio(ClipPath(audioName)))
        m_EffectSound->PlayOneShot(*clip);
}

float Sound::BgVolume() const {
    return m_BackgroundSound->Volume();
}

void Sound::SetBgVolume(float volume) {
    m_BackgroundSound->SetVolume(volume);
}

float Sound::EffectVolume() const {
    return m_EffectSound->Volume();
}

void Sound::SetEffectVolume(float volume) {
    m_EffectSound->SetVolume(volume);
}
