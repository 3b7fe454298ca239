#include "engine/platform/app/release_order.hpp"

#include <algorithm>
#include <exception>
#include <iostream>
#include <utility>
#include <vector>

namespace Movra::Platform {

namespace {

struct Step {
    ReleaseOrder::Id id;
    ReleaseStage stage;
    std::function<void()> release;
};

/// Created by the first registration, so it outlives every manager that registers.
std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

ReleaseOrder::Id nextId = 1;

}  // namespace

ReleaseOrder::Id ReleaseOrder::Register(ReleaseStage stage, std::function<void()> step) {
    const Id id = nextId++;
    Steps().push_back({id, stage, std::move(step)});
    return id;
}

void ReleaseOrder::Unregister(Id id) {
    auto& steps = Steps();
    std::erase_if(steps, [id](const Step& step) { return step.id == id; });
}

void ReleaseOrder::RunAll() {
    // A step may register or unregister others, so run from a copy in its final order and skip
    // any step that has left the table meanwhile: its owner may be gone.
    std::vector<Step> order = Steps();
    std::stable_sort(order.begin(), order.end(), [](const Step& a, const Step& b) {
        if (a.stage != b.stage) {
            return a.stage < b.stage;
        }
        return a.id > b.id;
    });
    for (const Step& step : order) {
        if (std::none_of(Steps().begin(), Steps().end(),
                         [&step](const Step& entry) { return entry.id == step.id; })) {
            continue;
        }
        try {
            step.release();
        } catch (const std::exception& e) {
            std::cerr << "Release at shutdown failed: " << e.what() << std::endl;
        } catch (...) {
            std::cerr << "Release at shutdown failed" << std::endl;
        }
    }
}

}  // namespace Movra::Platform
