/*
 * Looks up a resource's catalogue entry by first turning its name into an id with CheckNameId,
 * then indexing the resources with at.
 */
#include "engine/resources/catalogue/catalogue_entry.hpp"

#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Resources {

const Entry& CatalogueEntry(const std::string& nameId) {
    const ResourceManagerCore& catalogue = ResourceManager::Instance();
    return catalogue.resources.at(catalogue.CheckNameId(nameId));
}

}  // namespace Movra::Resources
