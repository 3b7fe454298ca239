#include "engine/resources/catalogue/catalogue_entry.hpp"

#include "engine/resources/catalogue/resource_manager.hpp"

const Movra::Resources::Entry& CatalogueEntry(const std::string& nameId) {
    const Movra::Resources::ResourceManagerCore& catalogue =
        Movra::Resources::ResourceManager::Instance();
    return catalogue.resources.at(catalogue.CheckNameId(nameId));
}
