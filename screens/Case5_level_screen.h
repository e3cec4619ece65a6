#pragma once
// Case 5's level-selection screen (screens/level_screen_table.cpp holds its row).
#include "screens/level_screen_table.h"

class Case5_level_screen : public LevelScreen<Case5_level_screen, 5> {};
