#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/text/language.hpp"

/// One text key of the game with its text in each of the nine languages the game offers.
struct GameText {
    std::string key;
    std::map<Movra::Locales::Language, std::string> texts;
};

/// Every text the game itself shows, in registration order. The table is plain data, one line
/// per language, so that the content validator can read it and check that each text fits its
/// place on the screen.
const std::vector<GameText>& GameTexts();

/// Hands every game text to the text table; running it again changes nothing.
void RegisterGameTexts();
