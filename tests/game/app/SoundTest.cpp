#include "services/Sound.h"

#include "tests/game/GameFixture.h"

namespace {

using Lines = std::vector<std::string>;

class SoundTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_Sound = Sound::Instance();
        m_Sound->StopBg(); // the menu canvas has started the music
        engine::AudioDevice::Get().ClearPlayed();
    }
    const Lines& Played() const { return engine::AudioDevice::Get().Played(); }
    Sound* m_Sound = nullptr;
};

TEST_F(SoundTest, MusicStartsOnceAndAMissingClipKeepsIt) {
    ASSERT_NE(m_Sound, nullptr);
    m_Sound->PlayBg("no_such_clip");
    EXPECT_TRUE(Played().empty());
    m_Sound->PlayBg("bg");
    m_Sound->PlayBg("bg");
    m_Sound->PlayBg("no_such_clip");
    EXPECT_EQ(Played(), (Lines{"music bg"}));
}

TEST_F(SoundTest, EffectsOverlapAndPlayAtTheChannelVolume) {
    m_Sound->SetEffectVolume(0.0f);
    m_Sound->PlayEffect("button");
    m_Sound->PlayEffect("conis");
    m_Sound->PlayEffect("no_such_clip");
    m_Sound->SetEffectVolume(1.0f);
    m_Sound->PlayEffect("sheep2");
    EXPECT_EQ(Played(), (Lines{"effect button 0", "effect conis 0", "effect sheep2 1"}));
    EXPECT_EQ(m_Sound->EffectVolume(), 1.0f);
}

TEST_F(SoundTest, SwitchedOffMusicKeepsPlayingSilently) {
    m_Sound->PlayBg("bg");
    m_Sound->SetBgVolume(0.0f);
    m_Sound->PlayBg("bg");
    EXPECT_EQ(Played(), (Lines{"music bg"}));
    EXPECT_EQ(m_Sound->BgVolume(), 0.0f);
}

TEST_F(SoundTest, ClipsAreLoadedFromTheResourceDir) {
    m_Sound->ResourceDir = "";
    m_Sound->PlayEffect("button");
    EXPECT_TRUE(Played().empty()) << "the clips live under Audio";
    m_Sound->ResourceDir = "Audio";
    m_Sound->PlayEffect("button");
    EXPECT_EQ(Played(), (Lines{"effect button 1"}));
}

} // namespace
