/*
 * Tests the audio manager singleton together with Sound and Music, checking results through
 * SDL_mixer's own queries. A sound plays on a mixer channel whose volume is the master effects
 * volume times the sound's volume, scaled to 0–128 and reset to 128 when the channel ends. The
 * manager keeps an entry per playing channel, so restarts, copies and stops affect only their own
 * channel. Music follows a master music volume and the volume of the last track started. The
 * release order halts everything, and calls made after the mixer closes do nothing.
 */
#include "engine/resources/audio/audio_manager.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/sdl2_app.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/audio/music_scope.hpp"
#include "engine/resources/audio/music.hpp"
#include "engine/resources/audio/sound.hpp"
#include "tests/support/audio_fixture.hpp"

namespace {

using Movra::Audio::AudioManager;
using Movra::Audio::AudioManagerCore;
using Movra::Resources::Music;
using Movra::Resources::Sound;

// The signature text that prefixes the error messages printed by the manager's Play.
const std::string kPlay =
    "void Movra::Audio::AudioManagerCore::Play(const Movra::Resources::Sound&, int)";

/// A sound that repeats until it is stopped.
Sound Endless(const SDL2::SampleScope& sample, int volume, int id = 1) {
    // Loop −1 repeats until stopped. Both fades are 0, so Stop halts the sound at once.
    return Sound(id, sample, -1, volume, 0, 0);
}

// Mix_Playing(-1) counts the channels that are playing right now.
int PlayingChannels() {
    return Mix_Playing(-1);
}

class AudioManagerTest : public AudioTests::AudioFixture {
  protected:
    // fast goes to the fixture; FastAudioTest sets it to get the shortest tones.
    explicit AudioManagerTest(bool fast = false) : AudioFixture(fast) {}

    AudioManagerCore& manager = AudioManager::Instance();
};

// The result is master × volume × 128 / 10000, truncated, after both inputs are clamped to 0–100.
// For example, 33 × 100 gives 42.24 → 42 and 50 × 60 gives 38.4 → 38. 250 × 60 is taken as 100 ×
// 60, giving 76, and clamping first keeps 2000000 at 128.
TEST(MixerVolumeTest, ScalesPercentagesToTheMixerAndClampsThem) {
    struct Case {
        int master;
        int volume;
        int mixer;
    };
    const Case cases[] = {
        {100, 100, 128}, {100, 50, 64}, {33, 100, 42}, {1, 1, 0},           {50, 60, 38},
        {-20, 100, 0},   {250, 60, 76}, {100, -3, 0},  {2000000, 100, 128},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.master) + " x " + std::to_string(test.volume));
        EXPECT_EQ(Movra::Audio::MixerVolume(test.master, test.volume), test.mixer);
    }
}

// Each case plays on channel 0. Stop returns the channel to the full 128 before the next case.
TEST_F(AudioManagerTest, PlaySetsTheChannelVolumeFromTheMasterVolume) {
    const SDL2::SampleScope& sample = Tone(200);
    const Sound full = Endless(sample, 100);
    struct Case {
        int master;
        int channelVolume;
    };
    for (const Case test :
         {Case{100, 128}, Case{50, 64}, Case{0, 0}, Case{-40, 0}, Case{900, 128}}) {
        SCOPED_TRACE(test.master);
        manager.SetSfxVolume(test.master);
        full.Play();
        ASSERT_TRUE(full.IsPlaying());
        EXPECT_EQ(Mix_Volume(0, -1), test.channelVolume);
        full.Stop();
        EXPECT_FALSE(full.IsPlaying());
        EXPECT_EQ(Mix_Volume(0, -1), 128);
    }
}

// Both playing channels are rescaled at once: master 50 gives 64 for volume 100 and 38 for volume
// 60. −7 is stored as given but applied as 0, and 300 is applied as 100, giving 128 and 76.
TEST_F(AudioManagerTest, SetSfxVolumeRevoicesEveryPlayingSound) {
    const SDL2::SampleScope& sample = Tone(200);
    const Sound loud = Endless(sample, 100, 1);
    Sound quieter = Endless(sample, 60, 2);
    loud.Play();
    quieter.Play();
    ASSERT_EQ(PlayingChannels(), 2);
    manager.SetSfxVolume(50);
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(Mix_Volume(1, -1), 38);
    // Values from a bad settings file are clamped where they are applied.
    manager.SetSfxVolume(-7);
    EXPECT_EQ(manager.GetSfxVolume(), -7);
    EXPECT_EQ((std::vector{Mix_Volume(0, -1), Mix_Volume(1, -1)}), (std::vector{0, 0}));
    manager.SetSfxVolume(300);
    EXPECT_EQ((std::vector{Mix_Volume(0, -1), Mix_Volume(1, -1)}), (std::vector{128, 76}));

    // A holder of its own copy changes the copy's volume and re-applies it.
    manager.SetSfxVolume(100);
    // Volume 30 under master 100 gives 100 × 30 × 128 / 10000 = 38.4 → 38 on channel 1, while
    // channel 0 stays at 128.
    quieter.validateVolume(30);
    quieter.volume = 30;
    quieter.SetVolume();
    EXPECT_EQ(Mix_Volume(1, -1), 38);
    EXPECT_EQ(Mix_Volume(0, -1), 128);
}

// Playing the first sound again reuses a channel instead of taking a third one. Stopping it leaves
// the second sound playing.
TEST_F(AudioManagerTest, RestartingASoundLeavesItOnOneChannel) {
    const SDL2::SampleScope& sample = Tone(200);
    const Sound first = Endless(sample, 100, 1);
    const Sound second = Endless(sample, 100, 2);
    first.Play();
    second.Play();
    first.Play();
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_EQ(PlayingChannels(), 2);
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(PlayingChannels(), 1);
}

// A copy of a playing sound starts out not playing, then is played, stopped and destroyed on a
// channel of its own.
TEST_F(AudioManagerTest, CopiesOfASoundPlayAndStopOnTheirOwn) {
    const Sound original = Endless(Tone(200), 100);
    original.Play();
    {
        const Sound copy = original;
        EXPECT_FALSE(copy.IsPlaying());
        copy.Play();
        EXPECT_EQ(PlayingChannels(), 2);
        copy.Stop();
        EXPECT_FALSE(copy.IsPlaying());
        EXPECT_TRUE(original.IsPlaying());
        copy.Play();
    }
    // The copy's end stopped the copy only.
    EXPECT_EQ(PlayingChannels(), 1);
    EXPECT_TRUE(original.IsPlaying());
}

// A mixer with a single channel, which forces the no-free-channel case.
class OneChannelTest : public AudioTests::AudioFixture {
  protected:
    OneChannelTest() : AudioFixture(false, 1) {}
};

// With the only channel taken by first, second prints the error and does not play, and first keeps
// its channel.
TEST_F(OneChannelTest, WithEveryChannelBusyPlayReportsAndChangesNothing) {
    const SDL2::SampleScope& sample = Tone(200);
    const Sound first = Endless(sample, 100, 1);
    const Sound second = Endless(sample, 100, 2);
    first.Play();
    testing::internal::CaptureStderr();
    second.Play();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              kPlay + ": no free channel to play sample!\n");
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    // A restart frees its own channel first, so it still finds one.
    testing::internal::CaptureStderr();
    first.Play();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(first.IsPlaying());
}

// With a 200 ms fade-out the sound still plays right after Stop, ends later, and then has its
// channel volume restored. With no fade-out, Stop ends the sound at once.
TEST_F(AudioManagerTest, StopFadesOutOrHaltsAtOnce) {
    const SDL2::SampleScope& sample = Tone(200);
    const Sound fading(1, sample, -1, 100, 0, 200);
    const Sound halting(2, sample, -1, 100, 0, 0);
    fading.Play();
    halting.Play();
    halting.Stop();
    EXPECT_FALSE(halting.IsPlaying());
    fading.Stop();
    EXPECT_TRUE(fading.IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return !fading.IsPlaying(); }));
    EXPECT_EQ(Mix_Volume(0, -1), 128);
    EXPECT_EQ(PlayingChannels(), 0);
}

// PauseAll pauses the one effect channel but not the music, and a paused effect still counts as
// playing. Pausing one sound pauses only its channel. HaltAll stops the effects while the music
// goes on.
TEST_F(AudioManagerTest, PauseAllStopsTheEffectsWhileTheMusicGoesOn) {
    const Sound effect = Endless(Tone(200), 100);
    const SDL2::MusicScope stream(ToneFile(300));
    const Music music(5, stream, -1, 100, 0);
    effect.Play();
    music.Play(false);
    AudioManager::PauseAll();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(manager.IsMusicPlaying());
    AudioManager::ResumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(effect.IsPlaying());

    effect.Pause();
    EXPECT_EQ(Mix_Paused(0), 1);
    effect.Resume();
    EXPECT_EQ(Mix_Paused(0), 0);

    AudioManager::HaltAll();
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(manager.IsMusicPlaying());
}

// Master 50 with the track at 80 gives 50 × 80 × 128 / 10000 = 51.2 → 51. Play(false) of sixty
// while music plays records 60 as the current volume but keeps the mixer at 51 until the master is
// set again, which gives 38. SetVolume of either track applies that track's own volume without
// changing the current one. Later masters use 60: −10 gives 0, and 1000 is taken as 100, giving
// 76.
TEST_F(AudioManagerTest, MusicVolumeFollowsTheMasterAndTheLastStartedTrack) {
    const SDL2::MusicScope stream(ToneFile(300));
    const Music eighty(1, stream, -1, 80, 0);
    const Music sixty(2, stream, -1, 60, 0);
    eighty.Play(true);
    EXPECT_EQ(manager.GetCurrentMusicVolume(), 80);
    manager.SetMusicVolume(50);
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);
    sixty.Play(false);
    EXPECT_EQ(manager.GetCurrentMusicVolume(), 60);
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);
    manager.SetMusicVolume(50);
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    sixty.SetVolume();
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    eighty.SetVolume();
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);
    EXPECT_EQ(manager.GetCurrentMusicVolume(), 60);
    manager.SetMusicVolume(-10);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    manager.SetMusicVolume(1000);
    EXPECT_EQ(Mix_VolumeMusic(-1), 76);
}

// Play(true) restarts even while music plays, as the fade-in state shows. After Stop, Play(false)
// starts the track again.
TEST_F(AudioManagerTest, PlayMusicResumesWhatPlaysUnlessAskedToRestart) {
    const SDL2::MusicScope stream(ToneFile(2000));
    const Music calm(1, stream, -1, 100, 0);
    const Music rising(2, stream, -1, 100, 400);
    calm.Play(false);
    EXPECT_TRUE(manager.IsMusicPlaying());
    calm.Pause();
    EXPECT_FALSE(manager.IsMusicPlaying());
    // Paused music counts as playing: it is resumed, not started with the new track's fade.
    rising.Play(false);
    EXPECT_TRUE(manager.IsMusicPlaying());
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
    rising.Play(true);
    EXPECT_TRUE(manager.IsMusicPlaying());
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    calm.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    calm.Play(false);
    EXPECT_TRUE(manager.IsMusicPlaying());
    calm.Resume();
    {
        // Destroying any music halts the track that plays, whichever it is.
        const Music other(3, stream, 0, 100, 0);
    }
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioManagerTest, AHaltWhoseEndIsNeverReportedDoesNotHangPlay) {
    const Sound sound = Endless(Tone(200), 100);
    sound.Play();
    // Without the callback the halt of the restart is never reported.
    Mix_ChannelFinished(nullptr);
    // Play waits a bounded time for that report. It then prints the message, drops the stale entry
    // and plays the sound anyway, still on a single channel.
    testing::internal::CaptureStderr();
    sound.Play();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              kPlay + ": no end reported for halted channel 0, entry removed!\n");
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(PlayingChannels(), 1);
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
}

// RunAll halts both sounds and resets all 32 channel volumes to 128, even though the master was
// 50.
TEST_F(AudioManagerTest, TheReleaseStepHaltsAndLaterCallsAreHarmless) {
    const SDL2::SampleScope& sample = Tone(200);
    auto early = std::make_unique<Sound>(Endless(sample, 100, 1));
    const Sound late = Endless(sample, 100, 2);
    early->Play();
    late.Play();
    manager.SetSfxVolume(50);
    Movra::Platform::ReleaseOrder::RunAll();
    EXPECT_EQ(PlayingChannels(), 0);
    EXPECT_FALSE(late.IsPlaying());
    EXPECT_EQ(ChannelVolumes(), std::vector<int>(32, 128));
    // Running the sequence again changes nothing.
    Movra::Platform::ReleaseOrder::RunAll();

    // The mixer ends after the release order; whatever comes later does nothing.
    CloseMixer();
    late.Play();
    late.Stop();
    late.SetVolume();
    EXPECT_FALSE(late.IsPlaying());
    manager.SetSfxVolume(80);
    manager.SetMusicVolume(80);
    AudioManager::HaltAll();
    AudioManager::PauseAll();
    AudioManager::ResumeAll();
    EXPECT_FALSE(manager.IsMusicPlaying());
    early.reset();
}

// After the release step, with the mixer still open, the manager accepts sounds again and still
// resets the channel on Stop.
TEST_F(AudioManagerTest, AManagerReleasedWithAnOpenMixerServesItAgain) {
    const Sound sound = Endless(Tone(200), 100);
    sound.Play();
    Movra::Platform::ReleaseOrder::RunAll();
    EXPECT_FALSE(sound.IsPlaying());
    sound.Play();
    EXPECT_TRUE(sound.IsPlaying());
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(Mix_Volume(0, -1), 128);
}

// Runs a real SDL2App with a registration in the Resources stage. Tearing down the app destroys
// owned, which stops that sound's channel and leaves only outliving's channel playing, hence the
// count of 1. The manager then halts what remains.
TEST(AudioShutdownTest, TheApplicationsEndStopsEverythingInOrder) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    settings.logicalWidth = 320;
    settings.logicalHeight = 200;
    settings.pixelScale = 1;
    settings.lastNonZeroPixelScale = 1;
    TestSupport::TempDir dir;
    TestSupport::WriteToneWav(dir.Path() / "tone.wav", 200);
    std::unique_ptr<Sound> outliving;
    {
        std::optional<SDL2App> app(std::in_place, true);
        AppContext::Instance().mixer.AllocateChannels(32);
        // Stands in for the catalogue, which frees its sounds and samples while the mixer lives.
        auto sample = std::make_unique<SDL2::SampleScope>((dir.Path() / "tone.wav").string());
        auto owned = std::make_unique<Sound>(Endless(*sample, 100, 1));
        int playingAtCatalogueRelease = -1;
        Movra::Platform::ReleaseRegistration catalogue(
            Movra::Platform::ReleaseStage::Resources, [&] {
                owned.reset();
                playingAtCatalogueRelease = Mix_Playing(-1);
                sample.reset();
            });
        // outliving copies owned before either sound plays, so it plays on a channel of its own.
        outliving = std::make_unique<Sound>(*owned);
        owned->Play();
        outliving->Play();
        ASSERT_EQ(Mix_Playing(-1), 2);
        app.reset();
        // The catalogue's sound stopped with it, the manager halted the rest.
        EXPECT_EQ(playingAtCatalogueRelease, 1);
        EXPECT_EQ(owned, nullptr);
    }
    // A sound that outlives the application (a copy some object kept) ends harmlessly.
    EXPECT_FALSE(outliving->IsPlaying());
    outliving->Play();
    outliving->Stop();
    EXPECT_FALSE(outliving->IsPlaying());
    outliving.reset();
    AudioManager::HaltAll();
}

/// Sounds that end within a fraction of a millisecond.
class FastAudioTest : public AudioManagerTest {
  protected:
    FastAudioTest() : AudioManagerTest(true) {}
};

// A sound with loop 0 ends by itself, and its channel returns to 128 even though the master was
// 50.
TEST_F(FastAudioTest, ASoundThatEndsByItselfLeavesAndItsChannelIsReset) {
    const Sound once(1, Tone(30), 0, 100, 0, 0);
    manager.SetSfxVolume(50);
    once.Play();
    ASSERT_TRUE(WaitFor([&] { return !once.IsPlaying(); }));
    EXPECT_EQ(ChannelVolumes(), std::vector<int>(32, 128));
}

TEST_F(FastAudioTest, ARepeatedSampleShorterThanAMixingBufferStillLeaves) {
    // SDL_mixer does not report the end of such a sample; the manager notices the free channel.
    const Sound repeated(1, Tone(1), 2, 100, 0, 0);
    // Loop 2 plays the shortest tone three times in all. After it leaves, a new Play finds no
    // stale entry and prints nothing.
    manager.SetSfxVolume(30);
    repeated.Play();
    ASSERT_TRUE(WaitFor([&] { return !repeated.IsPlaying(); }));
    EXPECT_EQ(ChannelVolumes(), std::vector<int>(32, 128));
    testing::internal::CaptureStderr();
    repeated.Play();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Four sounds with mixed loops and fades on short tones play in turn for 20000 rounds. Every 7th
// round adds a restart, every 11th stops the next sound and every 13th changes the master, so
// channel ends keep meeting restarts.
TEST_F(FastAudioTest, ManyRestartsWhileTheMixerFinishesChannelsLeaveNothingBehind) {
    const SDL2::SampleScope& blip = Tone(1);
    const SDL2::SampleScope& chirp = Tone(30);
    const std::vector<const Sound*> sounds = {
        new Sound(1, blip, 0, 100, 0, 0), new Sound(2, blip, 0, 70, 2, 0),
        new Sound(3, chirp, 1, 40, 0, 1), new Sound(4, chirp, 2, 90, 5, 3)};
    testing::internal::CaptureStderr();
    for (int round = 0; round < 20000; ++round) {
        const Sound& sound = *sounds[round % sounds.size()];
        sound.Play();
        if (round % 7 == 0) {
            sound.Play();
        }
        if (round % 11 == 0) {
            sounds[(round + 1) % sounds.size()]->Stop();
        }
        if (round % 13 == 0) {
            manager.SetSfxVolume(round % 100);
        }
    }
    // Every restart found its channel's end reported: no bounded wait ran out.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Every sound must end by itself in the end, leaving no channel playing.
    for (const Sound* sound : sounds) {
        EXPECT_TRUE(WaitFor([&] { return !sound->IsPlaying(); }));
    }
    EXPECT_EQ(PlayingChannels(), 0);
    for (const Sound* sound : sounds) {
        delete sound;
    }
}

}  // namespace
