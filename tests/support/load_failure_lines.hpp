#pragma once

namespace TestSupport {

/// The line with which the catalogue's LoadAssets passes a failure on.
inline constexpr const char* kLoadAssetsFailed =
    "void Movra::Resources::ResourceManagerCore::LoadAssets(const SDL2::RendererScope&, const "
    "Movra::Resources::AssetPaths&, const std::set<std::__cxx11::basic_string<char> >&, "
    "std::function<void(unsigned int, unsigned int)>, bool) failed!\n";

/// The line with which the animator store's LoadAssets passes a failure on.
inline constexpr const char* kAnimatorsLoadFailed =
    "void Movra::Animators::AnimatorManagerCore::LoadAssets(const "
    "std::initializer_list<std::__cxx11::basic_string<char> >&) failed!\n";

}  // namespace TestSupport
