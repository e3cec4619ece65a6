#pragma once
// Progress that outlives the process (keys in the settings store) and the
// lock flags that live only as long as it (1 locked, 2 unlocked in this run).
#include <string>

// Scene L (1..4) of case C completed in this run: unlocks scene L + 1.
extern int case1_lock1, case1_lock2, case1_lock3, case1_lock4;
extern int case2_lock1, case2_lock2, case2_lock3, case2_lock4;
extern int case3_lock1, case3_lock2, case3_lock3, case3_lock4;
extern int case4_lock1, case4_lock2, case4_lock3, case4_lock4;
extern int case5_lock1, case5_lock2, case5_lock3, case5_lock4;
// Case C (1..4) solved in this run: unlocks case C + 1.
extern int case_var1, case_var2, case_var3, case_var4;
/// The pan-and-zoom controller acts only while this is 1; starts at 2.
extern int zoom_enabled_var;

namespace progress {

/// "level_C_L": the progress key of scene L of case C.
std::string key(int case_no, int scene_no);
/// The lock flag that completing scene L of case C sets: caseC_lockL for
/// scenes 1..4, case_varC for the fifth scene of cases 1..4; null for the
/// fifth scene of case 5, which sets none.
int* completion_flag(int case_no, int scene_no);
/// Reads "level_C_L" (missing: 0).
int stored(int case_no, int scene_no);
/// The completion of scene L of case C in one step: its flag to 2, then its
/// key to 1 and a flush.
void complete(int case_no, int scene_no);
/// The two halves of complete(), for the scenes that write them apart.
void set_flag(int case_no, int scene_no);
void store_key(int case_no, int scene_no);
/// Sets every flag back to 1 and zoom_enabled_var to 2 (a new process).
void reset_flags_for_tests();

}  // namespace progress
