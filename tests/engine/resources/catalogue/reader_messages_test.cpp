/*
 * Checks that each catalogue reader reports a failed read as a std::runtime_error whose text is
 * the reading method's full signature, followed by the cause and the offending path. The catalogue
 * fixture, run on an open mixer, supplies a temporary directory and a renderer. The test writes
 * real and fake files there and drives six failure cases through one table, comparing the text
 * ThrownMessage returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/png_file.hpp"
#include "support/thrown.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

/// The catalogue on an open mixer, for the readers of sounds and musics.
using ReaderMessagesTest = TestSupport::WithMixer<TestSupport::CatalogueTest>;

// A reader's messages begin with its signature, written out by hand; a copy that drifts from
// the text the catalogue has always printed must fail here rather than in a player's log.
TEST_F(ReaderMessagesTest, EveryReaderBeginsItsMessagesWithItsSignature) {
    // Joins a bare file name onto the fixture's directory, so cases can also name files that were
    // never written.
    const auto path = [&](const char* name) { return (dir.Path() / name).string(); };
    // A real WAV, so the only file the sample and music cases lack is the missing description.
    TestSupport::WriteToneWav(dir.Path() / "tone.wav", 30);
    // An 8 by 8 PNG gives the cursor case a valid picture, which leaves the missing description as
    // its only fault.
    TestSupport::WritePng(dir.Path() / "pointer.png", 8, 8);
    // Plain text that is no PNG, read by both picture readers; its path ends both of their
    // expected messages.
    const std::string fake = dir.Write("fake.png", "BM not a picture").string();
    // An empty but readable description, so the failure comes from the picture check and not from
    // the description read.
    const std::string fakeDescription = dir.Write("fake.json", "{}").string();
    // Never written, so opening it fails and its path ends the four "ifstream failed" messages.
    const std::string missing = path("missing.json");
    const struct {
        const char* what;
        std::function<void()> read;
        std::string message;
    } cases[] = {
        {"sample without description",
         [&] { catalogue.parseSampleJson(path("tone.wav"), missing, {}); },
         "void Movra::Resources::ResourceManagerCore::parseSampleJson(const string&, const "
         "string&, const std::set<std::__cxx11::basic_string<char> >&) ifstream failed for " +
             missing},
        {"music without description",
         [&] { catalogue.parseMusicJson(path("tone.wav"), missing, {}); },
         "void Movra::Resources::ResourceManagerCore::parseMusicJson(const string&, const "
         "string&, const std::set<std::__cxx11::basic_string<char> >&) ifstream failed for " +
             missing},
        {"compounds without description", [&] { catalogue.parseCompoundsJson(missing, {}); },
         "void Movra::Resources::ResourceManagerCore::parseCompoundsJson(const string&, const "
         "std::set<std::__cxx11::basic_string<char> >&) ifstream failed for " +
             missing},
        {"cursor without description",
         [&] { catalogue.parseMouseCursorJson(path("pointer.png"), missing, {}); },
         "void Movra::Resources::ResourceManagerCore::parseMouseCursorJson(const string&, const "
         "string&, const std::set<std::__cxx11::basic_string<char> >&) ifstream failed for " +
             missing},
        {"cursor that is no PNG",
         [&] { catalogue.parseMouseCursorJson(fake, fakeDescription, {}); },
         "void Movra::Resources::ResourceManagerCore::parseMouseCursorJson(const string&, const "
         "string&, const std::set<std::__cxx11::basic_string<char> >&) not a PNG file: " +
             fake},
        {"graphics that are no PNG",
         [&] { catalogue.parseGraphicsJson(*renderer, fake, fakeDescription, {}); },
         "void Movra::Resources::ResourceManagerCore::parseGraphicsJson(const "
         "SDL2::RendererScope&, const string&, const string&, const "
         "std::set<std::__cxx11::basic_string<char> >&) not a PNG file: " +
             fake},
    };
    // SCOPED_TRACE names the case in any failure, because the expected texts share long prefixes
    // and are hard to tell apart in a report.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>(c.read), c.message);
    }
}

}  // namespace
