/*
 * Drives the catalogue's LoadAssets over folders written into a temporary tree, and checks three
 * things: the progress reports it makes, the text it writes to the error and output streams, and
 * which names end up registered. Each test writes description files, with pictures or tones beside
 * them, through the fixture. It then fills an AssetPaths with those folders and calls Load, which
 * appends every (done, total) report to progress. In every test here the first report is (0,
 * total), made before any file is read. A failing file, or a LoadingStopped thrown from the
 * report, ends the load at that file and keeps what was registered before it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/resources/catalogue/loading_stopped.hpp"
#include "support/load_failure_lines.hpp"
#include "support/stream_capture.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

using Movra::json;
using Movra::Resources::AssetPaths;
using Progress = std::vector<std::pair<unsigned int, unsigned int>>;

using TestSupport::kLoadAssetsFailed;

// Layers WithMixer over CatalogueTest, so the fixture's catalogue, renderer, dir and helpers are
// at hand and sample folders can be opened. progress is a member, so a test can still read the
// reports after Load has thrown.
class AssetLoadingTest : public TestSupport::WithMixer<TestSupport::CatalogueTest> {
  protected:
    /// Loads paths and records every progress report.
    void Load(const AssetPaths& paths, bool verbose = false) {
        // The callback captures this, so each report lands in the member progress in the order
        // LoadAssets makes it, and a test can compare the whole sequence.
        catalogue.LoadAssets(
            *renderer, paths, {},
            [this](unsigned int done, unsigned int total) { progress.emplace_back(done, total); },
            verbose);
    }

    /// The folder below the temporary folder, as LoadAssets is given it.
    std::string Folder(const std::string& name) const { return (dir.Path() / name).string(); }

    /// Writes an 8 by 8 picture with one image named after it.
    void WriteImageFile(const std::string& folder, const std::string& name) const {
        // WriteGraphics is given the path without an extension, and the description ends up at
        // folder/name.json. A test can therefore overwrite that file afterwards, as the failure
        // test does with a2.json.
        WriteGraphics(folder + "/" + name, 8, 8,
                      R"({"gfx": {"images": [{"name.id": ")" + name + R"("}]}})");
    }

    // Every (done, total) pair passed to the callback, oldest first; nothing clears it between
    // loads within one test.
    Progress progress;
};

TEST_F(AssetLoadingTest, EmptyListsReportOnceAndDoNothing) {
    // With nothing to load, the callback still gets exactly one report, (0, 0), so a listener sees
    // a total even when there is no file.
    Load({});
    EXPECT_EQ(progress, (Progress{{0, 0}}));
    EXPECT_TRUE(catalogue.resources.empty());
    // An empty callback is never called.
    catalogue.LoadAssets(*renderer, {}, {}, nullptr, false);
}

TEST_F(AssetLoadingTest, AFailureInTheThirdOfTenFilesStopsLoadingThere) {
    for (int i = 0; i < 10; ++i) {
        WriteImageFile("gfx", "a" + std::to_string(i));
    }
    // Overwrites the description WriteImageFile made for a2, so the third file in name order is
    // the one that fails to parse.
    dir.Write("gfx/a2.json", "{ broken");
    TestSupport::StreamCapture errors(std::cerr);
    AssetPaths paths;
    paths.graphicsFolders = {Folder("gfx")};
    EXPECT_THROW(Load(paths), json::parse_error);
    // A report comes before each file: (0, 10) before a0, (1, 10) before a1 and (2, 10) before a2.
    // a2 throws, so no (3, 10) follows.
    EXPECT_EQ(progress, (Progress{{0, 10}, {1, 10}, {2, 10}}));
    // The error text is the failing file's path, a colon and the exception's own text, then the
    // loader's closing line from kLoadAssetsFailed.
    EXPECT_EQ(errors.Text(), Folder("gfx") +
                                 "/a2.json: [json.exception.parse_error.101] parse error at line "
                                 "1, column 3: syntax error while parsing object key - invalid "
                                 "literal; last read: '{ b'; expected string literal\n" +
                                 kLoadAssetsFailed);
    // What was loaded before the failure stays; nothing after it was read.
    EXPECT_NO_THROW(Named("a1").image());
    // CheckNameId throws invalid_argument for a name that was never registered, which shows a3 was
    // not read.
    EXPECT_THROW(catalogue.CheckNameId("a3"), std::invalid_argument);
}

TEST_F(AssetLoadingTest, AReportThatStopsTheLoadEndsItThereWithoutAFailureLine) {
    for (int i = 0; i < 4; ++i) {
        WriteImageFile("gfx", "a" + std::to_string(i));
    }
    AssetPaths paths;
    paths.graphicsFolders = {Folder("gfx")};
    for (const unsigned int stopAt : {0u, 2u}) {
        SCOPED_TRACE(stopAt);
        // Release empties the catalogue, so the second pass does not meet the names the first pass
        // registered.
        catalogue.Release();
        TestSupport::StreamCapture errors(std::cerr);
        Progress reports;
        EXPECT_THROW(catalogue.LoadAssets(
                         *renderer, paths, {},
                         [&](unsigned int done, unsigned int total) {
                             reports.emplace_back(done, total);
                             // With stopAt 2 the reports are (0, 4), (1, 4) and (2, 4). The third
                             // throws before a2 is read, so only a0 and a1 remain.
                             if (done == stopAt) {
                                 throw Movra::Resources::LoadingStopped();
                             }
                         },
                         false),
                     Movra::Resources::LoadingStopped);
        // One report per file read, plus the report that threw: stopAt + 1.
        EXPECT_EQ(reports.size(), stopAt + 1);
        // A stop asked for by the callback writes nothing to the error stream, unlike a failing
        // file.
        EXPECT_EQ(errors.Text(), "");
        // The files before the stop are loaded, none after it.
        for (unsigned int i = 0; i < 4; ++i) {
            EXPECT_EQ(catalogue.HasNameId("a" + std::to_string(i)), i < stopAt) << i;
        }
    }
}

TEST_F(AssetLoadingTest, FilesAreReadKindByKindAndAMissingFolderOnlyWarns) {
    // The tile set of no columns registers its name but makes nothing.
    WriteGraphics("gfx/picture", 8, 8, R"({"gfx": {"images": [{"name.id": "picture"}],
        "tilesets": [{"name.id": "no.tiles", "offset": {"x": 0, "y": 0},
                      "tile.size": {"width": 4, "height": 4}, "columns": 0, "rows": 1}]}})");
    WriteImageFile("gfx/extra", "more");
    // ignored.txt is not among the five files counted below.
    dir.Write("gfx/ignored.txt", "not a picture");
    dir.Write("compounds/both.json",
              R"({"gfx": {"images.matrices": [{"name.id": "both", "columns": 2,
                  "resource.ref.ids": ["picture", "more"]}]}})");
    // sfx is made before WriteToneWav. dir.Write and WriteGraphics in this test are given paths in
    // folders not made beforehand.
    std::filesystem::create_directories(dir.Path() / "sfx");
    TestSupport::WriteToneWav(dir.Path() / "sfx/beep.wav", 20);
    dir.Write("sfx/beep.json", R"({"group": "ui"})");
    WriteGraphics("cursors/hand", 4, 4, R"({"cursor": {"name.id": "hand"}})");

    AssetPaths paths;
    paths.sampleFolders = {Folder("sfx")};
    // msx is never written, so this folder is missing; the load warns and goes on.
    paths.musicFolders = {Folder("msx")};
    // Compounds are read after every picture, whatever order their folders come in.
    paths.compoundFolders = {Folder("compounds")};
    // gfx/extra is also below gfx, yet more is read only once: a second read would fail as a
    // duplicate name, as in the test that lists a folder twice.
    paths.graphicsFolders = {Folder("gfx"), Folder("gfx/extra")};
    paths.cursorFolders = {Folder("cursors")};

    TestSupport::StreamCapture errors(std::cerr);
    TestSupport::StreamCapture names(std::cout);
    Load(paths, true);
    // Only this part of the warning line is fixed, so it is searched for anywhere in the error
    // text.
    EXPECT_NE(errors.Text().find(" path '" + Folder("msx") + "' does not exist!\n"),
              std::string::npos);
    // Five files are counted: picture, more, both, beep and hand. The missing music folder adds
    // none.
    EXPECT_EQ(progress, (Progress{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    // The sample without a section registers nothing but counts as a file.
    EXPECT_EQ(names.Text(), "picture\nno.tiles\nmore\nboth\nhand\n");
    // The verbose flag passed to Load is kept on the catalogue.
    EXPECT_TRUE(catalogue.verbose);
    // both is a two-column matrix of two 8-pixel-wide pictures: 2 × 8 = 16.
    EXPECT_EQ(Named("both").imagesMatrix().GetWidth(), 16);
    // hand is the fifth name in the printed order above (picture, no.tiles, more, both, hand), and
    // its Id is 4, so ids follow registration from 0.
    EXPECT_EQ(catalogue.CheckNameId("hand"), 4);
    // A name registered without a resource makes GetResource throw out_of_range, while an unknown
    // name makes CheckNameId throw invalid_argument.
    EXPECT_THROW(catalogue.GetResource(catalogue.CheckNameId("no.tiles")), std::out_of_range);
}

// Listing the same folder twice makes the total 2 and reads once.json twice. The second read meets
// a name already defined and throws runtime_error.
TEST_F(AssetLoadingTest, AFolderListedTwiceFailsOnItsFirstName) {
    WriteImageFile("gfx", "once");
    AssetPaths paths;
    paths.graphicsFolders = {Folder("gfx"), Folder("gfx")};
    TestSupport::StreamCapture errors(std::cerr);
    EXPECT_THROW(Load(paths), std::runtime_error);
    // (1, 2) is the report made before the second read, which fails.
    EXPECT_EQ(progress, (Progress{{0, 2}, {1, 2}}));
    // The message carries the throwing function's full signature, so renaming it or changing its
    // parameters changes this expected text.
    EXPECT_EQ(errors.Text(), Folder("gfx") +
                                 "/once.json: Movra::Resources::Id "
                                 "Movra::Resources::ResourceManagerCore::newResourceId(const "
                                 "string&) object with id=once already defined!\n" +
                                 kLoadAssetsFailed);
}

// A .wav with no .json beside it: a warning comes first, then opening the description fails and
// the load stops.
TEST_F(AssetLoadingTest, AMissingDescriptionWarnsThenFails) {
    std::filesystem::create_directories(dir.Path() / "sfx");
    TestSupport::WriteToneWav(dir.Path() / "sfx/orphan.wav", 20);
    AssetPaths paths;
    paths.sampleFolders = {Folder("sfx")};
    TestSupport::StreamCapture errors(std::cerr);
    EXPECT_THROW(Load(paths), std::runtime_error);
    const std::string description = Folder("sfx") + "/orphan.json";
    // Three lines in order: the missing-description warning, the description's path with the
    // system's error text, and the loader's closing line.
    EXPECT_EQ(errors.Text(), "Missing '" + description + "', desciption file for assest: '" +
                                 Folder("sfx") + "/orphan.wav'!\n" + description +
                                 ": No such file or directory\n" + kLoadAssetsFailed);
}

}  // namespace
