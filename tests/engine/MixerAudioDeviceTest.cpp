#include "engine/audio/MixerAudioDevice.h"

#include "engine/core/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A second of silence as a 16-bit mono WAV file.
void WriteSilence(const fs::path& path) {
    constexpr std::uint32_t Rate = 22050;
    constexpr std::uint32_t DataBytes = Rate * 2;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    WriteLittleEndian(out, 36 + DataBytes, 4);
    out << "WAVEfmt ";
    WriteLittleEndian(out, 16, 4);
    WriteLittleEndian(out, 1, 2); // PCM
    WriteLittleEndian(out, 1, 2); // mono
    WriteLittleEndian(out, Rate, 4);
    WriteLittleEndian(out, Rate * 2, 4);
    WriteLittleEndian(out, 2, 2);
    WriteLittleEndian(out, 16, 2);
    out << "data";
    WriteLittleEndian(out, DataBytes, 4);
    out << std::string(DataBytes, '\0');
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_PreviousRoot = Resources::Root();
        m_Root = fs::temp_directory_path() / ("flockstead-mixer-" + std::to_string(::getpid()));
        fs::create_directories(m_Root);
        WriteSilence(m_Root / "tune.wav");
        Resources::SetRoot(m_Root.string());
        // An output that opens on any machine, sound card or not.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        Resources::SetRoot(m_PreviousRoot);
        fs::remove_all(m_Root);
    }

    const AudioClip m_Tune{"tune", "tune"};
    std::string m_PreviousRoot;
    fs::path m_Root;
};

TEST_F(MixerAudioDeviceTest, MusicAskedForBeforeTheOutputOpensStartsWhenItOpens) {
    MixerAudioDevice device(MixerAudioDevice::Opening::Later);
    EXPECT_FALSE(device.IsOpen());
    device.PlayMusic(m_Tune, true, 1.0f);
    device.SetMusicVolume(0.5f);
    device.PlayEffect(m_Tune, 1.0f);
    EXPECT_EQ(device.Played(), (std::vector<std::string>{"music tune", "effect tune 1"}))
        << "what was asked for is recorded at once";

    device.Open();
    ASSERT_TRUE(device.IsOpen()) << "the dummy audio driver opens";
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "at the volume set meanwhile";
    EXPECT_EQ(Mix_Playing(-1), 0) << "an effect from before is not heard late";
    device.Open();
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "opening again changes nothing";
}

TEST_F(MixerAudioDeviceTest, MusicStoppedBeforeTheOutputOpensStaysSilent) {
    MixerAudioDevice device(MixerAudioDevice::Opening::Later);
    device.PlayMusic(m_Tune, true, 1.0f);
    device.StopMusic();
    device.Open();
    ASSERT_TRUE(device.IsOpen());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

} // namespace
} // namespace engine
