#pragma once
// Case 3's level-selection screen (screens/level_screen_table.cpp holds its row).
#include "screens/level_screen_table.h"

class Case3_level_screen : public LevelScreen<Case3_level_screen, 3> {};
