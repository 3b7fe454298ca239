/*
 * Tests Camera::Follow, which moves the view so the target stays inside the inner zone, keeps the
 * view within the limit and returns the target's position relative to the view. A table covers the
 * zone edges, clamping, vertical locking and limits narrower than the view; a second test shows
 * that an unchanged target skips both moving and clamping. The view size is read from the settings
 * when each camera is made, so each test first installs window settings in its own directory.
 */
#include "engine/scenes/scene/camera.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/platform/app/settings_manager.hpp"
#include "support/settings_fixture.hpp"
#include "support/shapes.hpp"
#include "support/thrown.hpp"
#include "support/window_settings.hpp"

namespace {

using Movra::Position;
using Movra::Zone;
using Movra::Scenes::Camera;
using TestSupport::Rect;

class CameraTest : public TestSupport::OwnDirectoryTest {
  protected:
    void SetUp() override {
        OwnDirectoryTest::SetUp();
        // The cameras below take their view size from these settings; every case assumes the
        // resulting 320 by 200 logical screen.
        TestSupport::UseWindowSettings("camera test", 1, false);
    }
};

TEST_F(CameraTest, FollowKeepsTheTargetInTheInnerZoneAndTheViewInTheLimit) {
    // Inner zone edges: 100 to 219 across, 60 to 139 down; the view is 320 by 200.
    const Zone inner(Rect(100, 60, 120, 80));
    struct Row {
        const char* what;
        Position view;
        Zone limit;
        Position target;
        bool lockVertical;
        Position expectedView;
        Position returned;
    };
    const Zone limit(Rect(0, 0, 1000, 400));
    // The view moves just far enough to put the target on the inner edge: (220, 140) gives view
    // (1, 1). It is then kept within the limit, at most 1000 - 320 = 680 across, so target (1000,
    // 300) needs 781 but stops at 680 and returns 320.
    const Row rows[] = {
        {"at the inner edges", {0, 0}, limit, {219, 139}, false, {0, 0}, {219, 139}},
        {"one past them", {0, 0}, limit, {220, 140}, false, {1, 1}, {219, 139}},
        {"before them, clamped back", {0, 0}, limit, {99, 59}, false, {0, 0}, {99, 59}},
        {"far right, clamped to the limit",
         {600, 0},
         limit,
         {1000, 300},
         false,
         {680, 161},
         {320, 139}},
        {"vertically locked", {0, 0}, limit, {220, 500}, true, {1, 0}, {219, 500}},
        {"locked above the limit is not clamped",
         {0, -50},
         limit,
         {150, -40},
         true,
         {0, -50},
         {150, 10}},
        {"limit narrower than the view",
         {50, 0},
         Zone(Rect(0, 0, 200, 200)),
         {150, 100},
         false,
         {-120, 0},
         {270, 100}},
        {"view left of a narrow limit",
         {-10, 0},
         Zone(Rect(0, 0, 200, 200)),
         {150, 100},
         false,
         {0, 0},
         {150, 100}},
    };
    // With a limit narrower than the view the left edge is checked first: view -10 is pulled up to
    // 0, while view 50, not left of 0, goes down to 200 - 320 = -120.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Camera camera({0, 0}, row.view, row.limit, inner);
        EXPECT_EQ(camera.Follow(row.target, row.lockVertical), row.returned);
        EXPECT_EQ(camera.viewPosition, row.expectedView);
        // lastTarget keeps the target as given, not the returned relative position.
        EXPECT_EQ(camera.lastTarget, row.target);
    }
}

TEST_F(CameraTest, AnUnchangedTargetMovesNothing) {
    // A view outside its limit shows that no clamp runs either.
    Camera camera({0, 0}, {-500, -500}, Zone(Rect(0, 0, 1000, 400)), Zone(Rect(100, 60, 120, 80)));
    // lastTarget starts at (0, 0), so this call matches it and returns 0 - (-500) per axis without
    // moving the view.
    EXPECT_EQ(camera.Follow({0, 0}, false), Position(500, 500));
    EXPECT_EQ(camera.viewPosition, Position(-500, -500));

    EXPECT_EQ(camera.Follow({300, 300}, false), Position(219, 139));
    camera.viewPosition = {-500, -500};
    // Same target as the previous call: even a view reset to (-500, -500) stays there, and only
    // the subtraction runs.
    EXPECT_EQ(camera.Follow({300, 300}, false), Position(800, 800));
    EXPECT_EQ(camera.viewPosition, Position(-500, -500));
}

TEST_F(CameraTest, TheViewHasTheLogicalScreenSizeOfItsMoment) {
    auto& settings = Movra::Settings::SettingsManager::Instance();
    Camera camera({5, 6}, {7, 8}, Zone(Rect(0, 0, 1, 1)), Zone(Rect(0, 0, 1, 1)));
    EXPECT_EQ(camera.viewSize, Movra::Size(320, 200));
    EXPECT_EQ(camera.zeroPosition, Position(5, 6));
    EXPECT_EQ(camera.lastTarget, Position(0, 0));

    // The size is read anew for each camera, so a negative logical height makes the next
    // construction fail in Size's own check.
    settings.logicalHeight = -1;
    EXPECT_EQ(
        TestSupport::ThrownMessage<std::invalid_argument>([] {
            Camera({0, 0}, {0, 0}, Zone(), Zone());
        }),
        std::string(Movra::Size::kConstructorSignature) + " invalid height (-1), required >= 0");
}

}  // namespace
