#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

#include <cmath>
#include <gtest/gtest.h>

using engine::AudioClip;
using engine::AudioPlayer;
using engine::SilentAudioDevice;

namespace {

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        auto device = std::make_unique<SilentAudioDevice>();
        m_Device = device.get();
        engine::AudioDevice::Set(std::move(device));
        m_Object = &engine::World::Get().CreateRoot("Sound");
    }
    void TearDown() override {
        engine::World::Reset();
        engine::AudioDevice::Set(nullptr);
    }

    AudioPlayer& Music() {
        auto& player = m_Object->AddComponent<AudioPlayer>();
        player.SetPlayOnAwake(false);
        player.SetLoop(true);
        player.SetMusicChannel(true);
        return player;
    }

    SilentAudioDevice* m_Device = nullptr;
    engine::GameObject* m_Object = nullptr;
};

TEST_F(AudioPlayerTest, MusicPlaysItsClipLoopingAndStops) {
    AudioPlayer& music = Music();
    music.SetClip(AudioClip{"Audio/bg", "bg"});
    music.Play();
    EXPECT_EQ(m_Device->MusicName(), "bg");
    EXPECT_TRUE(m_Device->MusicLoops());
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_EQ(m_Device->MusicName(), "");
    EXPECT_EQ(m_Device->Played(), std::vector<std::string>{"music bg"});
}

TEST_F(AudioPlayerTest, DisablingTheObjectStopsItsMusic) {
    AudioPlayer& music = Music();
    music.SetClip(AudioClip{"Audio/bg", "bg"});
    music.Play();
    m_Object->SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(m_Device->MusicName(), "");
}

TEST_F(AudioPlayerTest, OneShotsOverlapAtThePlayersClampedVolume) {
    auto& effects = m_Object->AddComponent<AudioPlayer>();
    const std::pair<float, float> volumes[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& [asked, kept] : volumes) {
        effects.SetVolume(asked);
        EXPECT_EQ(effects.Volume(), kept) << asked;
        EXPECT_EQ(m_Device->EffectVolume(), kept) << asked;
    }
    effects.SetVolume(0.5f);
    effects.PlayOneShot({"Audio/sheep1", "sheep1"});
    effects.PlayOneShot({"Audio/button", "button"});
    EXPECT_EQ(m_Device->Played(), (std::vector<std::string>{"effect sheep1 0.5", "effect button 0.5"}));
    EXPECT_FALSE(effects.IsPlaying());
}

TEST_F(AudioPlayerTest, TheRecordOfALongSessionKeepsTheNewestEffectsOnly) {
    auto& effects = m_Object->AddComponent<AudioPlayer>();
    const std::size_t plays = 5 * engine::AudioDevice::PlayedCapacity + 3;
    for (std::size_t play = 0; play < plays; ++play)
        effects.PlayOneShot({"Audio/sheep1", "sheep" + std::to_string(play)});
    const auto& played = m_Device->Played();
    EXPECT_LE(played.size(), engine::AudioDevice::PlayedCapacity);
    EXPECT_GE(played.size(), engine::AudioDevice::PlayedCapacity / 2);
    EXPECT_EQ(played.back(), "effect sheep" + std::to_string(plays - 1) + " 1");
    EXPECT_EQ(played.front(), "effect sheep" + std::to_string(plays - played.size()) + " 1");
}

TEST_F(AudioPlayerTest, PlayWithoutAClipIsSilentAndPlayOnAwakeStartsAClip) {
    AudioPlayer& music = Music();
    music.Play();
    EXPECT_TRUE(m_Device->Played().empty());

    auto detached = std::make_unique<engine::GameObject>("Jingle");
    detached->AddComponent<AudioPlayer>().SetClip(AudioClip{"Audio/upgrade", "upgrade"});
    engine::World::Get().AddRoot(std::move(detached));
    EXPECT_EQ(m_Device->Played(), std::vector<std::string>{"effect upgrade 1"});
}

} // namespace
