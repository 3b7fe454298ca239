/*
 * Tests SoundObject and MusicObject. Two pure functions are checked by tables. PositionalVolume
 * lowers a volume as the sound moves away from the middle of the view. NextStep picks the next
 * play state and mixer action from the current play state, the object state, audibility, endless
 * looping and whether the channel still plays. The fixture then opens a real mixer, loads sounds
 * and musics into the catalogue and drives objects through Start, Draw and Stop, reading
 * SDL_mixer's channel counts and volumes to see each decision take effect.
 */
#include "engine/scenes/objects/sound_object.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scenes/objects/music_object.hpp"
#include "support/audio_fixture.hpp"
#include "support/shapes.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

using Movra::Position;
using Movra::Scenes::MusicObject;
using Movra::Scenes::ObjectState;
using Movra::Scenes::SoundObject;
using Action = SoundObject::Action;
using PlayState = SoundObject::PlayState;
using TestSupport::Rect;

/// The middle of kView is (159, 99).
const Movra::Rectangle kView = Rect(0, 0, 320, 200);
// The middle is the first and last pixel halved in each axis: (0 + 319) / 2 = 159 and (0 + 199) /
// 2 = 99.
constexpr Position kMiddle{159, 99};

TEST(SoundObjectVolumeTest, FallsWithTheSquareOfTheDistanceFromTheMiddleOfTheView) {
    struct Case {
        Position offset;
        int volume;
    };
    // Every case fits volume × 10000 / (10000 + d²), truncated, with d the distance in whole
    // pixels. For example, 100 px gives 1000000 / 20000 = 50, 701 px gives 1.99 and so 1, and
    // (495, 495), about 700.04 px, counts as 700 and still gives 2.
    const Case cases[] = {
        {{0, 0}, 100},   {{100, 0}, 50},  {{0, 200}, 20},        {{30, 40}, 80},
        {{-700, 0}, 2},  {{0, 701}, 1},   {{994, 0}, 1},         {{0, -995}, 0},
        {{495, 495}, 2}, {{496, 496}, 1}, {{-2000000000, 0}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.offset.ToString());
        // The -2000000000 case lands near the int minimum, where the squared distance is far
        // beyond 32 bits, and it must still give 0.
        const Position world(kMiddle.x + test.offset.x, kMiddle.y + test.offset.y);
        EXPECT_EQ(SoundObject::PositionalVolume(100, world, kView), test.volume);
    }
    // The base volume scales the same way: 40 at 100 px gives half of it, 20.
    EXPECT_EQ(SoundObject::PositionalVolume(40, {259, 99}, kView), 20);
    // The middle of a view from x -400 is at -240: the halving truncates toward zero.
    const Movra::Rectangle left = Rect(-400, 0, 320, 200);
    EXPECT_EQ(SoundObject::PositionalVolume(100, {-240, 99}, left), 100);
    // One pixel left of that middle drops 100 to 99 by truncation.
    EXPECT_EQ(SoundObject::PositionalVolume(100, {-241, 99}, left), 99);
}

TEST(SoundObjectStepTest, EachFrameDecidesFromTheStatesAlone) {
    struct Case {
        PlayState state;
        int objectState;
        bool audible;
        bool loopsForever;
        bool playing;
        SoundObject::Step expected;
    };
    using enum SoundObject::PlayState;
    // Each row gives the play state, the object state as an integer, audible, loops forever and
    // playing, then the expected step. When audible in state 2 or 3, Ready plays, Playing becomes
    // Done once the channel is silent, and Done and Stopping stay. Out of hearing, an endless
    // sound is stopped, a one-shot is let finish, and whatever has fallen silent returns to Ready.
    const Case cases[] = {
        // Visible and audible: the play step.
        {Ready, 3, true, false, false, {Playing, Action::Play}},
        {Ready, 2, true, false, false, {Playing, Action::Play}},
        {Playing, 3, true, false, true, {Playing, Action::None}},
        {Playing, 3, true, false, false, {Done, Action::None}},
        {Done, 3, true, false, false, {Done, Action::None}},
        {Stopping, 3, true, true, false, {Stopping, Action::None}},
        // Out of hearing: the silence step.
        {Playing, 3, false, true, true, {Stopping, Action::Stop}},
        {Playing, 3, false, false, true, {Playing, Action::None}},
        {Playing, 3, false, false, false, {Ready, Action::None}},
        {Stopping, 3, false, true, true, {Stopping, Action::None}},
        {Stopping, 3, false, true, false, {Ready, Action::None}},
        {Done, 3, false, false, false, {Ready, Action::None}},
        {Ready, 3, false, false, false, {Ready, Action::None}},
        // Hidden freezes; disabled silences whatever is heard.
        {Ready, 1, true, false, false, {Ready, Action::None}},
        {Playing, 1, false, true, true, {Playing, Action::None}},
        {Done, 1, false, false, false, {Done, Action::None}},
        {Done, 0, true, false, false, {Ready, Action::None}},
        {Playing, 0, true, true, true, {Stopping, Action::Stop}},
        {Ready, 0, true, false, false, {Ready, Action::None}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(test.state)) + " in object state " +
                     std::to_string(test.objectState) + (test.audible ? ", audible" : "") +
                     (test.loopsForever ? ", endless" : "") + (test.playing ? ", playing" : ""));
        // NextStep is static and takes every input as an argument, so this table needs no mixer.
        const SoundObject::Step step =
            SoundObject::NextStep(test.state, static_cast<ObjectState>(test.objectState),
                                  test.audible, test.loopsForever, test.playing);
        EXPECT_EQ(static_cast<int>(step.state), static_cast<int>(test.expected.state));
        EXPECT_EQ(static_cast<int>(step.action), static_cast<int>(test.expected.action));
    }
}

/// The catalogue on an open mixer with the sounds "hum" (endless), "fading" (endless, fading
/// out over a second), "click" (30 ms, once) and the musics "menu" and "level" (fading in).
class SoundObjectTest : public TestSupport::WithMixer<TestSupport::CatalogueTest> {
  protected:
    void SetUp() override {
        // The variables must be set before WithMixer::SetUp opens the mixer, because the driver is
        // chosen then. The disk driver writes to /dev/null with no delay.
        if (fast) {
            env_.Set("SDL_AUDIODRIVER", "disk");
            env_.Set("SDL_DISKAUDIOFILE", "/dev/null");
            env_.Set("SDL_DISKAUDIODELAY", "0");
        }
        WithMixer::SetUp();
        // If the mixer did not open, SetUp ends here, before any loading.
        if (HasFatalFailure()) {
            return;
        }
        // The 2000 ms tone backs the endless sounds and both musics; the 30 ms tone backs the
        // click.
        TestSupport::WriteToneWav(dir.Path() / "long.wav", 2000);
        TestSupport::WriteToneWav(dir.Path() / "short.wav", 30);
        Load("long", R"({"sfx": {"sounds": [{"name.id": "hum", "loop": -1},
            {"name.id": "fading", "loop": -1, "fade.out": 1000}]}})");
        Load("short", R"({"sfx": {"sounds": [{"name.id": "click", "loop": 0}]}})");
        const auto music = dir.Write("music.json", R"({"msx": {"musics": [
            {"name.id": "menu", "loop": -1}, {"name.id": "level", "loop": -1, "fade.in": 500}]}})");
        catalogue.parseMusicJson((dir.Path() / "long.wav").string(), music.string(), {});
    }

    void Load(const std::string& wav, const std::string& description) {
        const auto path = dir.Write(wav + ".json", description);
        catalogue.parseSampleJson((dir.Path() / (wav + ".wav")).string(), path.string(), {});
    }

    // Resolves names through CheckNameId on this fixture's catalogue.
    Movra::Resources::Id IdOf(const std::string& name) const { return catalogue.CheckNameId(name); }

    // By default the sound sits in the middle of the view with radius 0.
    SoundObject Sound(const std::string& name, Position at = kMiddle, int radius = 0) const {
        return SoundObject(IdOf(name), at, radius, {});
    }

    void Draw(Movra::Scenes::Object& object) const { object.Draw(*renderer, kView, std::nullopt); }

    /// Runs the mixer as fast as it can, for sounds that must end within the test.
    bool fast = false;

  private:
    AudioTests::EnvOverride env_;
};

class FastSoundObjectTest : public SoundObjectTest {
  protected:
    // Setting fast in the constructor makes it true before SetUp runs.
    FastSoundObjectTest() { fast = true; }
};

TEST_F(SoundObjectTest, ObjectsOfOneSoundPlayOnChannelsOfTheirOwnAtTheirOwnVolumes) {
    // Only the sign of the radius matters.
    SoundObject middle = Sound("hum", kMiddle, 1);
    SoundObject right = Sound("hum", {kMiddle.x + 100, kMiddle.y}, 500);
    SoundObject left = Sound("hum", {kMiddle.x - 100, kMiddle.y}, 1);
    for (SoundObject* object : {&middle, &right, &left}) {
        object->Start();
        Draw(*object);
        EXPECT_TRUE(object->GetSound().IsPlaying());
    }
    EXPECT_EQ(Mix_Playing(-1), 3);
    // Mix_Volume with -1 only reads a channel's volume. Because 128 is the mixer's full volume,
    // 100 maps to 128 and 50 to 64.
    EXPECT_EQ(Mix_Volume(0, -1), 128);
    // Channels 1 and 2 are the objects 100 px right and left, both at half volume despite radii of
    // 500 and 1.
    EXPECT_EQ(Mix_Volume(1, -1), 64);
    EXPECT_EQ(Mix_Volume(2, -1), 64);
    EXPECT_EQ(right.GetSound().volume, 50);
    // The catalogue's own sound is not the objects' copies.
    EXPECT_FALSE(Named("hum").sound().IsPlaying());
    EXPECT_EQ(Named("hum").sound().volume, 100);
}

TEST_F(SoundObjectTest, AnEndlessSoundOutOfHearingStopsAndStartsAgainWhenHeard) {
    // The sound is audible at 700 px but not at 701, so one pixel of movement is enough to stop
    // and restart the endless sound.
    SoundObject hum = Sound("hum", {kMiddle.x + 700, kMiddle.y}, 1);
    hum.Start();
    Draw(hum);
    EXPECT_EQ(hum.GetPlayState(), PlayState::Playing);
    EXPECT_EQ(Mix_Volume(0, -1), 2 * 128 / 100);
    hum.position.x += 1;
    Draw(hum);
    // Halted at once, so it is ready in the same frame.
    EXPECT_EQ(hum.GetPlayState(), PlayState::Ready);
    EXPECT_EQ(Mix_Playing(-1), 0);
    hum.position.x -= 1;
    Draw(hum);
    // Back within hearing, the next Draw plays it again from Ready.
    EXPECT_TRUE(hum.GetSound().IsPlaying());
}

TEST_F(SoundObjectTest, HiddenFreezesTheSoundAndDisabledSilencesIt) {
    SoundObject hum = Sound("hum");
    hum.Start();
    Draw(hum);
    hum.state = ObjectState::Hidden;
    // A hidden object keeps its sound playing.
    Draw(hum);
    EXPECT_TRUE(hum.GetSound().IsPlaying());
    hum.state = ObjectState::Disabled;
    Draw(hum);
    EXPECT_FALSE(hum.GetSound().IsPlaying());
    // Disabled halts the sound and returns the play state to Ready, from which it plays again once
    // the object is audible and shown.
    EXPECT_EQ(hum.GetPlayState(), PlayState::Ready);
}

TEST_F(SoundObjectTest, StopHaltsTheChannelAndKeepsThePlayStateUntilTheNextStart) {
    SoundObject hum = Sound("hum");
    hum.Start();
    Draw(hum);
    hum.Stop();
    EXPECT_FALSE(hum.GetSound().IsPlaying());
    // Stop halts the channel but leaves the play state as it was. The next Draw finds the channel
    // silent and moves Playing to Done, so the sound does not play again.
    EXPECT_EQ(hum.GetPlayState(), PlayState::Playing);
    Draw(hum);
    EXPECT_EQ(hum.GetPlayState(), PlayState::Done);
    EXPECT_EQ(Mix_Playing(-1), 0);
    // A new Start lets it play on the next Draw.
    hum.Start();
    Draw(hum);
    EXPECT_TRUE(hum.GetSound().IsPlaying());
}

TEST_F(SoundObjectTest, DestroyingAPlayingObjectHaltsItsChannelAndIsForgotten) {
    // The sound would fade out over a second if only the sound's own end stopped it.
    std::optional<SoundObject> slot;
    slot.emplace(Sound("fading"));
    slot->Start();
    Draw(*slot);
    ASSERT_EQ(Mix_Playing(0), 1);
    // Channel 0 is silent right after reset, so destruction halts the channel rather than letting
    // the second-long fade run.
    slot.reset();
    EXPECT_EQ(Mix_Playing(0), 0);

    // A new sound at the same address is not taken for the old one.
    slot.emplace(Sound("fading"));
    EXPECT_FALSE(slot->GetSound().IsPlaying());
    slot->Start();
    Draw(*slot);
    // Playing again reuses channel 0 and leaves it as the only busy channel.
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(slot->GetSound().IsPlaying());
}

TEST_F(FastSoundObjectTest, AOneShotPlaysOnceOverAMinuteOfFrames) {
    SoundObject click = Sound("click");
    click.Start();
    Draw(click);
    // The disk driver mixes as fast as it can: the 30 ms click ends within a few real ones.
    for (int wait = 0; wait < 5000 && click.GetSound().IsPlaying(); ++wait) {
        SDL_Delay(1);
    }
    // If the click still plays after about five thousand waits of a millisecond, the frame checks
    // below would prove nothing, so the test stops here.
    ASSERT_FALSE(click.GetSound().IsPlaying());
    // A minute of frames at 60 per second: the finished one-shot must stay Done and never start a
    // channel again.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Draw(click);
        ASSERT_EQ(click.GetPlayState(), PlayState::Done) << "frame " << frame;
        ASSERT_EQ(Mix_Playing(-1), 0) << "frame " << frame;
    }
}

TEST_F(SoundObjectTest, AMusicObjectPlaysInEveryStateOncePerStart) {
    MusicObject level(IdOf("menu"), {0, 0}, {});
    // Being disabled does not stop a music object from playing.
    level.state = ObjectState::Disabled;
    level.Start();
    Draw(level);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Stop halts the music, and drawing after it does not restart it; a new Start does.
    level.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    Draw(level);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    level.Start();
    Draw(level);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SoundObjectTest, AMusicObjectLeavesMusicThatPlaysAlone) {
    // The menu music is already playing, started straight from the catalogue.
    Named("menu").music().Play(true);
    MusicObject level(IdOf("level"), {0, 0}, {});
    level.Start();
    for (int frame = 0; frame < 3; ++frame) {
        Draw(level);
        // Starting "level" would fade it in.
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        // Had the object started level, its fade-in would show as fading, so no fade means the
        // menu music was left alone.
        EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
    }
    // The object still reports that it was played.
    EXPECT_TRUE(level.WasPlayed());
}

}  // namespace
