/*
 * Runs the optional callback at the start of each file and again after every kDescriptionsPerCheck
 * descriptions.
 */
#include "engine/scenes/loading/loading_check.hpp"

namespace Movra::Scenes {

void LoadingCheck::BeforeFile() {
    descriptions_ = 0;
    Run();
}

void LoadingCheck::BeforeDescription() {
    if (++descriptions_ < kDescriptionsPerCheck) {
        return;
    }
    descriptions_ = 0;
    Run();
}

void LoadingCheck::Run() const {
    if (function) {
        function();
    }
}

}  // namespace Movra::Scenes
