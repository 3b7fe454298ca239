/*
 * Loads animator descriptions from JSON files into a name-keyed map and hands them out by name,
 * from one store created on first use. LoadAssets hands each file of the folders to parseJson.
 * parseJson resolves each controller's resource name through the resource catalogue and checks
 * that every resolved resource is an animation before it builds and stores anything. The
 * constructor registers Release at the animators stage of the platform's release sequence, and
 * Release empties the map.
 */
#include "engine/resources/animators/animator_manager.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/resources/catalogue/description_file.hpp"
#include "engine/resources/catalogue/load_failure.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Animators {

namespace {

// Method signatures used as the signature argument of the file readers.
constexpr const char* kLoadAssets =
    "void Movra::Animators::AnimatorManagerCore::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParseJson =
    "void Movra::Animators::AnimatorManagerCore::parseJson(const string&)";

}  // namespace

AnimatorManagerCore::AnimatorManagerCore()
    : release_(Platform::ReleaseStage::Animators, [this] { Release(); }) {}

void AnimatorManagerCore::LoadAssets(const std::initializer_list<std::string>& folders) {
    Resources::ReadEachJsonFile(
        *this, folders, [this](const std::string& path) { parseJson(path); }, kLoadAssets);
}

void AnimatorManagerCore::parseJson(const std::string& path) {
    const json root = Resources::ReadDescriptionFile(kParseJson, path);
    // A file that is not an object, or has no "animator" key, is passed over without error, so
    // other JSON in the same folders does no harm.
    if (!root.is_object() || !root.contains("animator")) {
        return;
    }
    const json& animator = root.at("animator");
    // "name.id" is a single literal key, not a path; at throws when it is missing.
    const json& name = animator.at("name.id");
    const json& controllers = animator.at("controllers");

    const Resources::ResourceManagerCore& catalogue = Resources::ResourceManager::Instance();
    std::vector<ControllerDefinition> definitions;
    std::vector<std::string> resourceNames;
    if (controllers.is_array()) {
        for (const json& controller : controllers) {
            auto id = controller.at("name.id").get<std::string>();
            auto resource = controller.at("resource.ref.id").get<std::string>();
            definitions.push_back({std::move(id), catalogue.CheckNameId(resource)});
            // Kept index for index with definitions, so an error can quote the name as the file
            // wrote it.
            resourceNames.push_back(std::move(resource));
        }
    }
    // Building the animator would refuse such a resource too, but only with std::bad_cast.
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        const auto found = catalogue.resources.find(definitions[index].resource);
        if (found == catalogue.resources.end()) {
            // An id with no catalogue resource is not judged here.
            continue;
        }
        const Resources::Type type = found->second.object().GetType();
        if (type != Resources::Type::Animation) {
            // Thrown before anything is stored, so a file with one wrong controller adds no
            // animator at all.
            throw Resources::DetailedError<std::bad_cast>(
                Resources::WrongKindText(resourceNames[index], type, Resources::Type::Animation));
        }
    }
    Animator built(definitions);
    // emplace leaves an animator already stored under this name in place, so the first file read
    // with that name wins.
    animators.emplace(name.get<std::string>(), built);
}

const Animator& AnimatorManagerCore::GetAnimator(const std::string& name) const {
    return animators.at(name);
}

void AnimatorManagerCore::Release() {
    animators.clear();
}

AnimatorManagerCore& AnimatorManager::Instance() {
    // A function-local static, constructed once on the first call.
    static AnimatorManagerCore store;
    return store;
}

}  // namespace Movra::Animators
