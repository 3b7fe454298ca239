// Feeds arbitrary bytes to the layout reader as one layout file over a fixed catalogue, then
// copies, starts and draws every layer it accepted: a rejected file must end in an exception,
// never a crash, and an accepted one must draw within bounds.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "engine/ui/manager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

/// An image, an animation and an images matrix that layouts may place, and a sound that they may
/// not.
constexpr const char* kGraphics = R"({"gfx": {"images": [
    {"name.id": "red", "width": 16},
    {"name.id": "green", "offset.x": 16, "width": 16, "height": 8, "anchor": {"x": 4, "y": 4}}],
    "animations": [{"name.id": "moving", "fps": 5, "width": 16, "playback.mode": "loop"}]}})";
constexpr const char* kCompounds = R"({"gfx": {"images.matrices": [
    {"name.id": "pair", "columns": 2, "resource.ref.ids": ["red", "green"]}]}})";
constexpr const char* kSounds = R"({"sfx": {"sounds": [{"name.id": "beep", "loop": 0}]}})";

/// Fills the single catalogue once; layout objects look their resources up there. The renderer
/// and the mixer are made first, so that they outlive it at exit.
void PrepareCatalogue(const SDL2::RendererScope& renderer) {
    static const bool done = [&renderer] {
        FuzzSupport::OpenMixer();
        FuzzSupport::UseLogicalScreen();
        auto& catalogue = Movra::Resources::ResourceManager::Instance();
        catalogue.parseGraphicsJson(renderer, FuzzSupport::FixedPng(),
                                    FuzzSupport::WriteText("graphics.json", kGraphics), {});
        catalogue.parseCompoundsJson(FuzzSupport::WriteText("compounds.json", kCompounds), {});
        catalogue.parseSampleJson(FuzzSupport::FixedWav(),
                                  FuzzSupport::WriteText("sounds.json", kSounds), {});
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::PrepareProcess();
    SDL2::RendererScope& renderer = FuzzSupport::Renderer();
    PrepareCatalogue(renderer);
    const std::string layout = FuzzSupport::InPrivateFolder("layout.json");
    FuzzSupport::WriteInput(layout, data, size);

    Movra::UI::ManagerCore layouts;
    try {
        layouts.parseJson(layout);
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    for (const auto& [name, layer] : layouts.layers) {
        Movra::UI::Layer copy = layer;
        copy.Start();
        copy.Draw(renderer);
        copy.Stop();
    }
    return 0;
}
