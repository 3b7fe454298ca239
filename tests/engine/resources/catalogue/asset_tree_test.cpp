// A whole asset tree, generated here, goes through the program's path: SDL and the context
// start, the catalogue and the animators load, pictures and texts draw and sounds play by name,
// and the application's end releases everything in order.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/sdl2_app.hpp"
#include "engine/resources/animators/animator_manager.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"
#include "support/pixel_at.hpp"
#include "support/png_file.hpp"
#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"
#include "support/window_settings.hpp"

namespace {

// These values are written into the pictures by WritePng and compared with what PixelAt reads
// back, so a match shows which part of a picture was drawn at a pixel.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

/// Writes the tree below root and returns the folders to load.
Movra::Resources::AssetPaths WriteTree(const TestSupport::TempDir& dir) {
    const std::filesystem::path& root = dir.Path();
    // Red fills the left 16 columns; the two 8-wide strips after it are the two frames of blink,
    // which starts at offset.x 16.
    TestSupport::WritePng(root / "gfx/pictures.png", 32, 16,
                          {{0, 0, 16, 16, kRed}, {16, 0, 8, 16, kGreen}, {24, 0, 8, 16, kBlue}});
    dir.Write("gfx/pictures.json", R"({"gfx": {
        "images": [{"name.id": "red.square", "width": 16, "anchor": "center"}],
        "animations": [{"name.id": "blink", "offset.x": 16, "width": 8, "fps": 10,
                        "playback.mode": "loop", "frames": {"first": {"x": 16, "y": 0}, "count": 2},
                        "collider": {"name": "body", "type": "rectangle"}}]}})");
    // Font cells: blank, then A and B; the rest of the run of capitals is blank too.
    TestSupport::WritePng(root / "gfx/font/font.png", 216, 8,
                          {{8, 0, 8, 8, kWhite}, {16, 2, 8, 6, kWhite}});
    // letters.offset starts the letters one 8-pixel cell in, past the blank cell, so A is read
    // from x 8 and B from x 16.
    dir.Write("gfx/font/font.json", R"({"gfx": {"fonts": [{"name.id": "text.font",
        "char.size": {"width": 8, "height": 8}, "letters.offset": {"x": 8, "y": 0}}]}})");
    std::filesystem::create_directories(root / "sfx");
    TestSupport::WriteToneWav(root / "sfx/beep.wav", 400);
    dir.Write("sfx/beep.json", R"({"sfx": {"sounds": [{"name.id": "beep", "loop": 0},
        {"name.id": "beep.forever", "loop": -1, "fade.out": 0}]}})");
    std::filesystem::create_directories(root / "msx");
    TestSupport::WriteToneWav(root / "msx/theme.wav", 500);
    // The music is encoded by the external oggenc tool. Without it the EXPECT records a failure
    // and the test goes on.
    const std::string encode = "oggenc -Q -o '" + (root / "msx/theme.ogg").string() + "' '" +
                               (root / "msx/theme.wav").string() + "'";
    EXPECT_EQ(std::system(encode.c_str()), 0) << "needs oggenc (vorbis-tools)";
    // The .wav is removed, so theme.ogg is the only audio file beside theme.json.
    std::filesystem::remove(root / "msx/theme.wav");
    dir.Write("msx/theme.json", R"({"msx": {"musics": [{"name.id": "theme", "loop": -1}]}})");
    dir.Write("compounds/pair.json", R"({"gfx": {"images.matrices": [{"name.id": "pair",
        "columns": 2, "resource.ref.ids": ["red.square", "red.square"]}]}})");
    dir.Write("animators/hero.json", R"({"animator": {"name.id": "hero", "controllers": [
        {"name.id": "blink", "resource.ref.id": "blink"}]}})");

    // No cursor folders are given, and the animators folder is loaded separately through
    // AnimatorManager below.
    Movra::Resources::AssetPaths paths;
    paths.sampleFolders = {(root / "sfx").string()};
    paths.musicFolders = {(root / "msx").string()};
    paths.graphicsFolders = {(root / "gfx").string(), (root / "gfx/font").string()};
    paths.compoundFolders = {(root / "compounds").string()};
    return paths;
}

using TestSupport::PixelAt;

TEST(AssetTreeTest, LoadsDrawsPlaysAndReleasesInOrder) {
    TestSupport::UseWindowSettings("Asset Tree Test", 1, false);

    TestSupport::TempDir dir;
    const Movra::Resources::AssetPaths paths = WriteTree(dir);
    // Both managers are single instances that outlive the app's block, so their emptiness can be
    // checked after it closes.
    auto& catalogue = Movra::Resources::ResourceManager::Instance();
    auto& animators = Movra::Animators::AnimatorManager::Instance();
    {
        // Leaving this block ends the app, which runs the release sequence.
        SDL2App app(true);
        const SDL2::RendererScope& renderer = AppContext::Instance().renderer;
        std::vector<std::pair<unsigned int, unsigned int>> progress;
        catalogue.LoadAssets(
            renderer, paths, {"intro"},
            [&](unsigned int done, unsigned int total) { progress.emplace_back(done, total); },
            false);
        // Five files are counted: pictures.json, font.json, beep.json, theme.json and pair.json.
        // The animators are not among them.
        EXPECT_EQ(progress.back(), std::make_pair(5u, 5u));
        // The animators load after the catalogue, since hero's controller looks up the blink
        // animation in it.
        animators.LoadAssets({(dir.Path() / "animators").string()});

        // For an unknown name, CheckNameId throws invalid_argument, so a misspelt name fails the
        // test there.
        const auto byName = [&](const char* name) -> const Movra::Resources::Entry& {
            return catalogue.GetResource(catalogue.CheckNameId(name));
        };
        // A black clear makes every undrawn pixel read as kBlack.
        SDL_SetRenderDrawColor(renderer.renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer.renderer);
        byName("red.square").image().Draw(renderer, {40, 40}, {}, std::nullopt, std::nullopt);
        byName("text.font")
            .font()
            .DrawText(renderer, {100, 100}, {}, "ab", Movra::TextAlign::Default);
        byName("pair").imagesMatrix().Draw(renderer, {200, 150}, {});
        Movra::Animators::Animator hero = animators.GetAnimator("hero");
        hero.Switch("blink", 0, Movra::Resources::AnimationPlaybackMode::Default);
        hero.Draw(renderer, {300, 10}, {}, std::nullopt, std::nullopt);

        // With the center anchor, the 16-pixel square drawn at (40, 40) covers 32 to 47 on both
        // axes: red at 32 and 47, black at 48.
        EXPECT_EQ(PixelAt(renderer, 32, 32), kRed);
        EXPECT_EQ(PixelAt(renderer, 47, 47), kRed);
        EXPECT_EQ(PixelAt(renderer, 48, 48), kBlack);
        // Drawing "ab" at (100, 100) puts A's full white cell at x 100 to 107 and B's cell at 108
        // to 115. B's white starts two rows down, hence black at (108, 101) and white at (108,
        // 102).
        EXPECT_EQ(PixelAt(renderer, 100, 100), kWhite);
        EXPECT_EQ(PixelAt(renderer, 108, 101), kBlack);
        EXPECT_EQ(PixelAt(renderer, 108, 102), kWhite);
        // (200, 150) and (216, 150) each fall within one of the pair's two red squares.
        EXPECT_EQ(PixelAt(renderer, 200, 150), kRed);
        EXPECT_EQ(PixelAt(renderer, 216, 150), kRed);
        // blink's first frame is the green strip, so the hero drawn at (300, 10) shows green
        // there.
        EXPECT_EQ(PixelAt(renderer, 300, 10), kGreen);

        // beep.forever has loop -1, so it is still playing when checked right after Play.
        const auto& beep = byName("beep.forever").sound();
        beep.Play();
        EXPECT_TRUE(beep.IsPlaying());
        byName("beep").sound().Play();
        byName("theme").music().Play(false);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        // Mix_Playing(-1) counts all busy channels; beep.forever and beep make at least two.
        EXPECT_GE(Mix_Playing(-1), 2);
        // The application's end runs the release sequence while sounds and music still play.
    }
    // Once the app is gone, both managers are empty and a name loaded before is unknown again.
    EXPECT_TRUE(animators.animators.empty());
    EXPECT_TRUE(catalogue.resources.empty());
    EXPECT_THROW(catalogue.CheckNameId("beep"), std::invalid_argument);
}

}  // namespace
