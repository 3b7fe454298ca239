#include "engine/resources/animators/animator_manager.hpp"

#include <fstream>
#include <iostream>
#include <regex>
#include <stdexcept>
#include <vector>

#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Animators {

namespace {

constexpr const char* kLoadAssets =
    "void Movra::Animators::AnimatorManagerCore::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&)";
constexpr const char* kParseJson =
    "void Movra::Animators::AnimatorManagerCore::parseJson(const string&)";

}  // namespace

AnimatorManagerCore::AnimatorManagerCore()
    : release_(Platform::ReleaseStage::Animators, [this] { Release(); }) {}

void AnimatorManagerCore::LoadAssets(const std::initializer_list<std::string>& folders) {
    try {
        const std::regex pattern(R"(.+\.json)");
        for (const std::string& folder : folders) {
            for (const std::string& path : ScanFolder(folder, pattern)) {
                parseJson(path);
            }
        }
    } catch (...) {
        std::cerr << kLoadAssets << " failed!" << std::endl;
        throw;
    }
}

void AnimatorManagerCore::parseJson(const std::string& path) {
    std::ifstream stream(path);
    if (!stream) {
        throw std::runtime_error(std::string(kParseJson) + " ifstream failed for " + path);
    }
    const json root = json::parse(stream);
    if (!root.is_object() || !root.contains("animator")) {
        return;
    }
    const json& animator = root.at("animator");
    const json& name = animator.at("name.id");
    const json& controllers = animator.at("controllers");

    const Resources::ResourceManagerCore& catalogue = Resources::ResourceManager::Instance();
    std::vector<ControllerDefinition> definitions;
    if (controllers.is_array()) {
        for (const json& controller : controllers) {
            auto id = controller.at("name.id").get<std::string>();
            const auto resource = controller.at("resource.ref.id").get<std::string>();
            definitions.push_back({std::move(id), catalogue.CheckNameId(resource)});
        }
    }
    Animator built(definitions);
    animators.emplace(name.get<std::string>(), built);
}

const Animator& AnimatorManagerCore::GetAnimator(const std::string& name) const {
    return animators.at(name);
}

void AnimatorManagerCore::Release() {
    animators.clear();
}

AnimatorManagerCore& AnimatorManager::Instance() {
    static AnimatorManagerCore store;
    return store;
}

}  // namespace Movra::Animators
