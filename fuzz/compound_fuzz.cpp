// Feeds arbitrary bytes to the compound description reader after the fixed pictures were read
// into a fresh catalogue, then draws every images matrix it made.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "fuzz/catalogue_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::PrepareProcess();
    SDL2::RendererScope& renderer = FuzzSupport::Renderer();
    const std::string compound = FuzzSupport::InPrivateFolder("compound.json");
    FuzzSupport::WriteInput(compound, data, size);

    Movra::Resources::ResourceManagerCore catalogue;
    CatalogueSupport::ReadGraphics(catalogue, renderer);
    try {
        catalogue.parseCompoundsJson(compound, {});
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    for (const auto& [id, entry] : catalogue.resources) {
        if (entry.object().GetType() == Movra::Resources::Type::ImagesMatrix) {
            entry.imagesMatrix().Draw(renderer, {100, 100}, {true, true});
        }
    }
    catalogue.Release();
    return 0;
}
