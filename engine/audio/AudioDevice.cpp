#include "engine/audio/AudioDevice.h"

#include "engine/core/NumberChars.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {

namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
} // namespace

AudioDevice& AudioDevice::Get() {
    auto& device = Slot();
    if (!device)
        device = std::make_unique<SilentAudioDevice>();
    return *device;
}

void AudioDevice::Set(std::unique_ptr<AudioDevice> device) {
    Slot() = std::move(device);
}

void AudioDevice::Record(std::string line) {
    if (m_Played.size() == PlayedCapacity)
        m_Played.erase(m_Played.begin(), m_Played.begin() + PlayedCapacity / 2);
    m_Played.push_back(std::move(line));
}

float ClampVolume(float volume) {
    return volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

std::string VolumeText(float volume) {
    std::array<char, 32> buffer{};
    auto result = engine::ToChars(buffer.data(), buffer.data() + buffer.size(), volume);
    return std::string(buffer.data(), result.ptr);
}

void SilentAudioDevice::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    m_MusicName = clip.m_Name;
    m_MusicLoops = loop;
    m_MusicVolume = volume;
    Record("music " + clip.m_Name);
}

void SilentAudioDevice::StopMusic() {
    m_MusicName.clear();
}

void SilentAudioDevice::PlayEffect(const AudioClip& clip, float volume) {
    Record("effect " + clip.m_Name + " " + VolumeText(volume));
}

} // namespace engine
