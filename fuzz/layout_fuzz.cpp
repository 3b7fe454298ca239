// Feeds arbitrary bytes to the layout reader as one layout file over the fixed catalogue, then
// copies, starts and draws every layer it accepted: a rejected file must end in an exception,
// never a crash, and an accepted one must draw within bounds.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/ui/manager.hpp"
#include "fuzz/catalogue_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SDL2::RendererScope& renderer = CatalogueSupport::Prepare();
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
