/*
 * Checks the lookups that turn scene-file texts into enums: Modifier::stringToEnum for modifier
 * types and PositionModifier::stringToEnum for position modes. Each accepted spelling must map to
 * its value, and each rejected text must throw std::invalid_argument with a fixed message.
 */
#include "engine/scenes/objects/modifier.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scenes/modifiers/position_modifier.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::Scenes::Modifier;
using Movra::Scenes::ModifierType;
using Movra::Scenes::PositionModifier;
using Movra::Scenes::PositionModifierMode;

TEST(ModifierNamesTest, SceneFileTextsNameTypesAndModes) {
    EXPECT_EQ(Modifier::stringToEnum("position"), ModifierType::Position);
    EXPECT_EQ(Modifier::stringToEnum("resource"), ModifierType::Resource);
    EXPECT_EQ(Modifier::stringToEnum("show.hide"), ModifierType::ShowHide);
    EXPECT_EQ(PositionModifier::stringToEnum("once"), PositionModifierMode::Once);
    EXPECT_EQ(PositionModifier::stringToEnum("loop"), PositionModifierMode::Loop);
    EXPECT_EQ(PositionModifier::stringToEnum("pingpong"), PositionModifierMode::PingPong);
    EXPECT_EQ(PositionModifier::stringToEnum("pingpong.loop"), PositionModifierMode::PingPongLoop);
}

TEST(ModifierNamesTest, UnknownTextsFailAndNoTextNamesTranslate) {
    // Matching is exact. A capital letter, an underscore in place of the dot, an empty text and
    // the word translate are all refused. The message ends with the rejected text in quotes, after
    // the full signature of the function that threw.
    for (const std::string text : {"translate", "Position", "show_hide", ""}) {
        EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                      [&] { Modifier::stringToEnum(text); }),
                  "static Movra::Scenes::ModifierType Movra::Scenes::Modifier::stringToEnum(const "
                  "string&) invalid modifier type '" +
                      text + "'");
    }
    // Position modes follow the same exact rule, so a dot between ping and pong names no mode.
    for (const std::string text : {"ping.pong", "Once", ""}) {
        EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>(
                      [&] { PositionModifier::stringToEnum(text); }),
                  "static Movra::Scenes::PositionModifierMode "
                  "Movra::Scenes::PositionModifier::stringToEnum(const string&) invalid position "
                  "modifier mode '" +
                      text + "'");
    }
}

}  // namespace
