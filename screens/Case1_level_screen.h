#pragma once
// Case 1's level-selection screen (screens/level_screen_table.cpp holds its row).
#include "screens/level_screen_table.h"

class Case1_level_screen : public LevelScreen<Case1_level_screen, 1> {};
