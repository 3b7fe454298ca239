/*
 * Checks that AppendLevelName writes the bunker's level name for id 0 and nothing for other ids;
 * the brackets make an empty write show as "[]".
 */
#include "game/play/world/scene_id.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(SceneIdTest, OnlyTheBunkerHasALevelName) {
    const std::pair<int, const char*> cases[] = {
        {0, "SECRET_BUNKER_OF_THE_THIRD_REICH"},
        {1, ""},
        {-1, ""},
    };
    for (const auto& [id, name] : cases) {
        SCOPED_TRACE(id);
        std::ostringstream out;
        out << "[";
        // AppendLevelName returns the stream, so the closing bracket can be chained onto it.
        AppendLevelName(out, static_cast<SceneId>(id)) << "]";
        EXPECT_EQ(out.str(), std::string("[") + name + "]");
    }
}

}  // namespace
