/*
 * Checks the shared settings holder. A fresh GlobalContextCore has debug mode off and no settings
 * path, and reading the path before it is set throws a runtime_error. The path can be set only
 * once and never to an empty string. GlobalContext::Instance hands back the same object on every
 * call.
 */
#include "engine/core/global_context.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/thrown.hpp"

namespace {

TEST(GlobalContextTest, StartsWithNoPathAndDebugModeOff) {
    Movra::GlobalContextCore context;
    EXPECT_FALSE(context.debugMode);
    // The message is the getter's full signature, then " - ", then the cause, so a change to the
    // signature text also changes this expectation.
    EXPECT_EQ(
        TestSupport::ThrownMessage<std::runtime_error>([&] { context.getLinuxSettingsPath(); }),
        "const string& Movra::GlobalContextCore::getLinuxSettingsPath() const - Settings "
        "path is not set");
}

TEST(GlobalContextTest, SettingsPathIsSetOnceAndNeverEmpty) {
    Movra::GlobalContextCore context;
    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                  [&] { context.setLinuxSettingsPath(""); }),
              "void Movra::GlobalContextCore::setLinuxSettingsPath(const string&) - Settings path "
              "cannot be empty");
    context.setLinuxSettingsPath("/home/agent/.config");
    EXPECT_EQ(context.getLinuxSettingsPath(), "/home/agent/.config");
    // A second set fails even with a different non-empty path, and its message names the path
    // already stored.
    EXPECT_EQ(TestSupport::ThrownMessage<std::runtime_error>(
                  [&] { context.setLinuxSettingsPath("/tmp"); }),
              "void Movra::GlobalContextCore::setLinuxSettingsPath(const string&) - Settings path "
              "is already set to: /home/agent/.config");
    // The rejected second set must leave the first path in place.
    EXPECT_EQ(context.getLinuxSettingsPath(), "/home/agent/.config");
}

// Comparing the two addresses shows that both calls reach one object rather than two copies.
TEST(GlobalContextTest, InstanceIsSingle) {
    EXPECT_EQ(&Movra::GlobalContext::Instance(), &Movra::GlobalContext::Instance());
}

}  // namespace
