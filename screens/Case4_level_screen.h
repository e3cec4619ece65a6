#pragma once
// Case 4's level-selection screen (screens/level_screen_table.cpp holds its row).
#include "screens/level_screen_table.h"

class Case4_level_screen : public LevelScreen<Case4_level_screen, 4> {};
