/*
 * Tests ReleaseOrder: each ReleaseRegistration adds a step under a stage while it lives, and
 * RunAll runs the stages shown here in the order Animators, UserInterface, Scenes, Resources,
 * Audio, the latest step of a stage first. A throwing step is reported on standard error and the
 * rest still run; registrations stay after RunAll and go with their owners, even mid-run. Each
 * test's registrations end with its scope, so none carry into the next.
 */
#include "engine/platform/app/release_order.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Movra::Platform::ReleaseOrder;
using Movra::Platform::ReleaseRegistration;
using Movra::Platform::ReleaseStage;

TEST(ReleaseOrderTest, RunsStagesInOrderAndTheLatestOfAStageFirst) {
    std::vector<std::string> ran;
    ReleaseRegistration audio(ReleaseStage::Audio, [&] { ran.push_back("audio"); });
    ReleaseRegistration textures(ReleaseStage::Resources, [&] { ran.push_back("textures"); });
    ReleaseRegistration scenes(ReleaseStage::Scenes, [&] { ran.push_back("scenes"); });
    ReleaseRegistration animators(ReleaseStage::Animators, [&] { ran.push_back("animators"); });
    ReleaseRegistration ui(ReleaseStage::UserInterface, [&] { ran.push_back("ui"); });
    ReleaseRegistration sounds(ReleaseStage::Resources, [&] { ran.push_back("sounds"); });
    ReleaseOrder::RunAll();
    // sounds was registered after textures in the same Resources stage, so it runs first.
    const std::vector<std::string> expected = {"animators", "ui",       "scenes",
                                               "sounds",    "textures", "audio"};
    EXPECT_EQ(ran, expected);
}

TEST(ReleaseOrderTest, AFailingStepIsReportedAndTheRestStillRun) {
    std::vector<std::string> ran;
    ReleaseRegistration failing(ReleaseStage::Animators,
                                [] { throw std::runtime_error("texture gone"); });
    ReleaseRegistration audio(ReleaseStage::Audio, [&] { ran.push_back("audio"); });
    testing::internal::CaptureStderr();
    ReleaseOrder::RunAll();
    // The step's exception text follows a fixed prefix, and the Audio step after it still runs.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Release at shutdown failed: texture gone\n");
    EXPECT_EQ(ran, std::vector<std::string>{"audio"});
}

TEST(ReleaseOrderTest, ARegistrationEndsWithItsOwner) {
    int runs = 0;
    {
        ReleaseRegistration temporary(ReleaseStage::Scenes, [&] { ++runs; });
        ReleaseOrder::RunAll();
        ReleaseOrder::RunAll();
    }
    ReleaseOrder::RunAll();
    // Each RunAll while the registration lives runs it; once it is destroyed, the third call finds
    // nothing.
    EXPECT_EQ(runs, 2);
}

TEST(ReleaseOrderTest, AStepUnregisteredByAnEarlierStepDoesNotRun) {
    std::vector<std::string> ran;
    auto later =
        std::make_unique<ReleaseRegistration>(ReleaseStage::Audio, [&] { ran.push_back("audio"); });
    // The earlier step ends the owner of the later one, as a manager releasing another would.
    ReleaseRegistration earlier(ReleaseStage::Scenes, [&] {
        ran.push_back("scenes");
        // Destroying the later registration inside a running step removes it before its stage
        // comes up.
        later.reset();
    });
    ReleaseOrder::RunAll();
    EXPECT_EQ(ran, std::vector<std::string>{"scenes"});
}

}  // namespace
