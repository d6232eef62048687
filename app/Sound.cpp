/*
 * Plays sound through two players on one object: a looping one for background music, and one that
 * fires effects as one-shots. Awake creates both, so it must run before any other method except
 * ClipPath. A clip that fails to load changes nothing and raises no error.
 */
#include "app/Sound.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

void Sound::Awake() {
    Singleton<Sound>::Awake();
    m_bgSound = &Object().AddComponent<engine::AudioPlayer>();
    m_bgSound->SetMusicChannel(true);
    m_bgSound->SetPlayOnAwake(false);
    m_bgSound->SetLoop(true);
    m_effectSound = &Object().AddComponent<engine::AudioPlayer>();
}

std::string Sound::ClipPath(const std::string& audioName) const {
    return ResourceDir.empty() ? audioName : ResourceDir + "/" + audioName;
}

void Sound::PlayBg(const std::string& audioName) {
    // Asking again for the clip already set returns here, so the music is not restarted.
    if (m_bgSound->Clip() && m_bgSound->Clip()->m_Name == audioName)
        return;
    std::optional<engine::AudioClip> clip = engine::Resources::LoadAudio(ClipPath(audioName));
    if (!clip)
        return;
    // The old music stops only once the new clip has loaded.
    m_bgSound->Stop();
    m_bgSound->SetClip(std::move(clip));
    m_bgSound->Play();
}

void Sound::StopBg() {
    m_bgSound->Stop();
    // If the clip stayed set, a later PlayBg with the same name would return early and play
    // nothing.
    m_bgSound->SetClip(std::nullopt);
}

void Sound::PlayEffect(const std::string& audioName) {
    if (std::optional<engine::AudioClip> clip = engine::Resources::LoadAudio(ClipPath(audioName)))
        m_effectSound->PlayOneShot(*clip);
}

float Sound::BgVolume() const {
    return m_bgSound->Volume();
}

void Sound::SetBgVolume(float volume) {
    m_bgSound->SetVolume(volume);
}

float Sound::EffectVolume() const {
    return m_effectSound->Volume();
}

void Sound::SetEffectVolume(float volume) {
    m_effectSound->SetVolume(volume);
}
