#include "engine/audio/MixerAudioDevice.h"

#include "engine/core/Platform.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

namespace engine {

namespace {
constexpr int Frequency = 44100;
constexpr int OutputChannels = 2;
constexpr int ChunkSamples = 1024;
// Effects that may sound at the same time.
constexpr int EffectChannels = 16;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

std::optional<std::string> ClipFile(const AudioClip& clip) {
    return Resources::FindFile(clip.m_Path, {".ogg", ".wav"});
}

void LogUnplayable(const AudioClip& clip, bool found) {
    const std::string reason = found ? Mix_GetError() : "no .ogg or .wav file";
    Platform::Get().Log("sound not played: " + clip.m_Path + " (" + reason + ")");
}
} // namespace

MixerAudioDevice::MixerAudioDevice(Opening opening) {
    if (opening == Opening::Now)
        Open();
}

void MixerAudioDevice::Open() {
    if (m_OpenTried)
        return;
    m_OpenTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Platform::Get().Log(std::string("no sound: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, OutputChannels, ChunkSamples) != 0) {
        Platform::Get().Log(std::string("no sound: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(EffectChannels);
    m_Open = true;
    if (m_AskedEffectVolume)
        Mix_Volume(-1, MixerVolume(*m_AskedEffectVolume));
    if (m_AskedMusic)
        if (Mix_Music* music = Music(m_AskedMusic->m_Clip)) {
            Mix_VolumeMusic(MixerVolume(m_AskedMusic->m_Volume));
            Mix_PlayMusic(music, m_AskedMusic->m_Loop ? -1 : 1);
        }
    m_AskedMusic.reset();
}

MixerAudioDevice::~MixerAudioDevice() {
    if (!m_Open)
        return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : m_Music)
        if (music)
            Mix_FreeMusic(music);
    for (auto& [path, chunk] : m_Effects)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    Record("music " + clip.m_Name);
    if (!m_OpenTried)
        m_AskedMusic = AskedMusic{clip, loop, volume};
    if (!m_Open)
        return;
    Mix_Music* music = Music(clip);
    if (!music)
        return;
    Mix_VolumeMusic(MixerVolume(volume));
    Mix_PlayMusic(music, loop ? -1 : 1);
}

void MixerAudioDevice::StopMusic() {
    m_AskedMusic.reset();
    if (m_Open)
        Mix_HaltMusic();
}

void MixerAudioDevice::SetMusicVolume(float volume) {
    if (m_AskedMusic)
        m_AskedMusic->m_Volume = volume;
    if (m_Open)
        Mix_VolumeMusic(MixerVolume(volume));
}

void MixerAudioDevice::PlayEffect(const AudioClip& clip, float volume) {
    Record("effect " + clip.m_Name + " " + VolumeText(volume));
    if (!m_Open || MixerVolume(volume) == 0)
        return;
    Mix_Chunk* chunk = Effect(clip);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioDevice::SetEffectVolume(float volume) {
    // Effects already sounding follow at once: switching sound off silences them.
    if (!m_OpenTried)
        m_AskedEffectVolume = volume;
    if (m_Open)
        Mix_Volume(-1, MixerVolume(volume));
}

Mix_Music* MixerAudioDevice::Music(const AudioClip& clip) {
    auto found = m_Music.find(clip.m_Path);
    if (found != m_Music.end())
        return found->second;
    auto file = ClipFile(clip);
    Mix_Music* music = file ? Mix_LoadMUS(file->c_str()) : nullptr;
    if (!music)
        LogUnplayable(clip, file.has_value());
    m_Music.emplace(clip.m_Path, music);
    return music;
}

Mix_Chunk* MixerAudioDevice::Effect(const AudioClip& clip) {
    auto found = m_Effects.find(clip.m_Path);
    if (found != m_Effects.end())
        return found->second;
    auto file = ClipFile(clip);
    Mix_Chunk* chunk = file ? Mix_LoadWAV(file->c_str()) : nullptr;
    if (!chunk)
        LogUnplayable(clip, file.has_value());
    m_Effects.emplace(clip.m_Path, chunk);
    return chunk;
}

} // namespace engine
