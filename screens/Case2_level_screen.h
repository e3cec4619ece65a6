#pragma once
// Case 2's level-selection screen (screens/level_screen_table.cpp holds its row).
#include "screens/level_screen_table.h"

class Case2_level_screen : public LevelScreen<Case2_level_screen, 2> {};
