/*
 * Reads layout files into named layers of objects placed on the logical screen. LoadAssets hands
 * each JSON file of the folders to parseJson, which passes the file's "layer" to parseLayer;
 * parseLayer reads the grid and calls parseContainer for each container, which turns one row or
 * column into objects made by the factory and held by entries. layerObjects_ is zeroed by
 * parseLayer and added to by each parseContainer, so the limit counts a whole layer. Release
 * clears the layers before the factory because entries refer to the factory's objects.
 */
#include "engine/ui/manager.hpp"

#include <cstdint>
#include <exception>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/json/json_int.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/resources/catalogue/description_file.hpp"
#include "engine/resources/catalogue/load_failure.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::UI {

namespace {

constexpr const char* kLoadAssets =
    "void Movra::UI::ManagerCore::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParseJson = "void Movra::UI::ManagerCore::parseJson(const string&)";
constexpr const char* kParseContainer =
    "Movra::UI::Container Movra::UI::ManagerCore::parseContainer(const json&, const "
    "Movra::Size&)";

/// The logical screen that layouts are laid out on.
Size ScreenSize() {
    const Settings::SettingsManagerCore& settings = Settings::SettingsManager::Instance();
    return Size(settings.logicalWidth, settings.logicalHeight);
}

/// A resource of the container with the opacity its object asks for.
struct Placement {
    const Resources::Object* resource;
    std::optional<int> alpha;
};

/// How far an anchor point is moved across the container's axis: inward by the anchor on a
/// growing side, not at all where the anchor does not grow.
std::int64_t AcrossShift(std::int32_t growth, std::int32_t anchor) {
    // The anchor is widened before it is negated, so the most negative 32-bit value cannot
    // overflow. Example: anchor 4 gives 4 for growth 1, -4 for growth -1 and 0 for growth 0.
    return growth > 0 ? anchor : (growth < 0 ? -static_cast<std::int64_t>(anchor) : 0);
}

/// How far the start moves back along the axis so that the row or column begins at, is centred
/// on, or ends at the anchor point.
std::int64_t AlongShift(std::int32_t growth, std::int64_t length) {
    // Example: length 101 gives 0 when growing forward, 50 when centred (integer division) and 101
    // when growing backward.
    return growth > 0 ? 0 : (growth == 0 ? length / 2 : length);
}

/// The objects of a container, every name resolved before any object is made.
std::vector<Placement> ReadPlacements(const json& container) {
    std::vector<Placement> placements;
    const auto objects = container.find("objects");
    if (objects == container.end()) {
        return placements;
    }
    const Resources::ResourceManagerCore& catalogue = Resources::ResourceManager::Instance();
    // If "objects" is not an array, get_ref throws; a missing "resource.ref.id" key makes at throw
    // std::out_of_range.
    for (const json& object : objects->get_ref<const json::array_t&>()) {
        const Resources::Id id =
            catalogue.CheckNameId(object.at("resource.ref.id").get<std::string>());
        Placement placement{&catalogue.GetResource(id).object(), std::nullopt};
        if (const auto alpha = object.find("alpha"); alpha != object.end()) {
            placement.alpha = JsonToInt(*alpha);
        }
        placements.push_back(placement);
    }
    return placements;
}

}  // namespace

ManagerCore::ManagerCore()
    : release_(Platform::ReleaseStage::UserInterface, [this] { Release(); }) {}

void ManagerCore::LoadAssets(const std::initializer_list<std::string>& folders) {
    try {
        const std::regex pattern(R"(.+\.json)");
        for (const std::string& folder : folders) {
            for (const std::string& path : ScanFolder(folder, pattern)) {
                try {
                    parseJson(path);
                } catch (const std::exception&) {
                    Resources::ReportFileFailure(std::cerr, path);
                    // The file is reported here and the outer handler adds the signature line, so
                    // one failed file prints both, and any failure ends the whole load.
                    throw;
                }
            }
        }
    } catch (...) {
        std::cerr << kLoadAssets << " failed!" << std::endl;
        throw;
    }
}

void ManagerCore::parseJson(const std::string& path) {
    const json root = Resources::ReadDescriptionFile(kParseJson, path);
    if (!root.is_object() || !root.contains("ui")) {
        return;
    }
    const json& ui = root.at("ui");
    const json& name = ui.at("name.id");
    Layer layer = parseLayer(ui.at("layer"));
    const auto nameId = name.get<std::string>();
    // emplace leaves an existing layer in place; the objects made for the dropped layer stay in
    // the factory until Release.
    if (!layers.emplace(nameId, std::move(layer)).second) {
        // The first layout of a name stays; say so, as the dropped one was meant to be seen.
        std::cerr << "Warning: ui layout '" << nameId << "' of " << path
                  << " dropped, the name is loaded already" << std::endl;
    }
}

Layer ManagerCore::parseLayer(const json& layer) {
    // Layouts must declare their grid: the shared reader would quietly take 1 by 1.
    (void)layer.at("grid.definition");
    const Size grid = ParseGridDefinition(layer);
    layerObjects_ = 0;
    std::vector<Container> containers;
    if (const auto found = layer.find("containers"); found != layer.end()) {
        for (const json& container : found->get_ref<const json::array_t&>()) {
            containers.push_back(parseContainer(container, grid));
        }
    }
    return Layer(ScreenSize(), std::move(containers));
}

Container ManagerCore::parseContainer(const json& container, const Size& grid) {
    const auto [anchor, growth] = ParseAnchorWithDirection(container, ScreenSize());
    const Margins margins = ParseMargins(container.at("margin"), grid);
    const auto direction = container.find("direction");
    if (direction == container.end()) {
        throw std::invalid_argument(std::string(kParseContainer) + " missing direction type");
    }
    const auto directionName = direction->get<std::string>();
    if (directionName != "horizontal" && directionName != "vertical") {
        throw std::invalid_argument(std::string(kParseContainer) + " invalid direction (" +
                                    directionName + ")");
    }
    const bool row = directionName == "horizontal";
    const auto spacingValue = container.find("spacing");
    const std::int64_t spacing = spacingValue == container.end() ? 0 : JsonToInt(*spacingValue);

    const std::vector<Placement> placements = ReadPlacements(container);
    Container result;
    // An empty container adds nothing to the count and makes no objects, although its anchor,
    // margin and direction were still checked.
    if (placements.empty()) {
        return result;
    }
    // The limit is checked before any of this container's objects are made, so an oversized
    // container adds none of them; objects from earlier containers stay in the factory.
    layerObjects_ += placements.size();
    if (layerObjects_ > kMaxObjectsPerLayout) {
        throw std::runtime_error(std::string(kParseContainer) + " too many objects (" +
                                 std::to_string(layerObjects_) +
                                 "), required <= " + std::to_string(kMaxObjectsPerLayout));
    }
    // Sums and positions run in 64 bits, so that a file's extreme values are rejected instead of
    // wrapping around.
    std::int64_t width = 0;
    std::int64_t height = 0;
    for (const Placement& placement : placements) {
        width += placement.resource->GetWidth();
        height += placement.resource->GetHeight();
    }
    // Placements are not empty here, so size - 1 cannot wrap. Example: three objects with spacing
    // 4 add 8; both totals get the gaps, though only the total along the axis is used.
    const auto gaps = static_cast<std::int64_t>(placements.size() - 1) * spacing;
    width += gaps;
    height += gaps;

    // The margin moves the start in the direction of growth: growth.dx -1 with a left margin of 10
    // puts x 10 left of the anchor, and growth 0 ignores the margin.
    std::int64_t x = anchor.x + static_cast<std::int64_t>(growth.dx) * margins.left;
    std::int64_t y = anchor.y + static_cast<std::int64_t>(growth.dy) * margins.top;
    // Example of a centred row (growth.dx 0) at anchor.x 160 with two 16-wide objects and spacing
    // 4: width is 36, so x starts at 142 and the second slot starts at 162.
    if (row) {
        x -= AlongShift(growth.dx, width);
    } else {
        y -= AlongShift(growth.dy, height);
    }
    for (const Placement& placement : placements) {
        const Resources::Object& resource = *placement.resource;
        const Position resourceAnchor = resource.GetAnchor();
        Position position;
        if (row) {
            // The position is where the resource's anchor point is drawn. Along the axis, the slot
            // start gets the resource's anchor added; across the axis, AcrossShift moves the
            // coordinate.
            position = Position(NarrowJsonInt(x + resourceAnchor.x),
                                NarrowJsonInt(y + AcrossShift(growth.dy, resourceAnchor.y)));
            x += resource.GetWidth() + spacing;
        } else {
            position = Position(NarrowJsonInt(x + AcrossShift(growth.dx, resourceAnchor.x)),
                                NarrowJsonInt(y + resourceAnchor.y));
            y += resource.GetHeight() + spacing;
        }
        result.entries.emplace_back(factory.newObject(resource, position, placement.alpha));
    }
    return result;
}

void ManagerCore::Release() {
    layers.clear();
    factory.Release();
}

ManagerCore& Manager::Instance() {
    // A function-local static, so the store is built on the first call and the same store is
    // returned after that.
    static ManagerCore store;
    return store;
}

}  // namespace Movra::UI
