// Time the main thread spends in the audio manager's Play: a start on a free channel, and the
// restart of a sound that plays, which halts its channel and waits until the mixer has
// reported the end (normally at once, since a halt reports on the calling thread).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/app/release_order.hpp"
#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/platform/audio/sample_scope.hpp"
#include "engine/resources/audio/audio_manager.hpp"
#include "engine/resources/audio/sound.hpp"
#include "tests/support/wav_file.hpp"

namespace {

/// An open mixer of 32 channels and a 200 ms tone; headless runs use the dummy driver unless
/// the environment names another.
class AudioBench {
  public:
    AudioBench() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_AUDIO);
        mixer_ = std::make_unique<SDL2::MixerScope>();
        mixer_->AllocateChannels(32);
        path_ = std::filesystem::temp_directory_path() / "audio_bench_tone.wav";
        TestSupport::WriteToneWav(path_, 200);
        sample_ = std::make_unique<SDL2::SampleScope>(path_.string());
    }
    ~AudioBench() {
        Movra::Platform::ReleaseOrder::RunAll();
        sample_.reset();
        mixer_.reset();
        SDL_Quit();
        std::filesystem::remove(path_);
    }
    const SDL2::SampleScope& Sample() const { return *sample_; }

  private:
    std::filesystem::path path_;
    std::unique_ptr<SDL2::MixerScope> mixer_;
    std::unique_ptr<SDL2::SampleScope> sample_;
};

void PlayOnAFreeChannel(benchmark::State& state) {
    AudioBench audio;
    const Movra::Resources::Sound sound(1, audio.Sample(), -1, 100, 0, 0);
    for (auto _ : state) {
        sound.Play();
        state.PauseTiming();
        sound.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(PlayOnAFreeChannel);

void RestartAPlayingSound(benchmark::State& state) {
    AudioBench audio;
    const Movra::Resources::Sound sound(1, audio.Sample(), -1, 100, 0, 0);
    sound.Play();
    for (auto _ : state) {
        sound.Play();
    }
    sound.Stop();
}
BENCHMARK(RestartAPlayingSound);

}  // namespace
