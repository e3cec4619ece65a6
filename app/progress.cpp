/*
 * Records each scene completion twice: as an int flag in memory and as a key in the settings
 * store. completion_flag() finds the flag for a case and scene, and complete() sets it before
 * writing and flushing the key. Nothing here loads stored keys back into the flags, so they start
 * at 1 in a new process whatever the store holds.
 */
#include "app/progress.h"

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

int case1_lock1 = 1, case1_lock2 = 1, case1_lock3 = 1, case1_lock4 = 1;
int case2_lock1 = 1, case2_lock2 = 1, case2_lock3 = 1, case2_lock4 = 1;
int case3_lock1 = 1, case3_lock2 = 1, case3_lock3 = 1, case3_lock4 = 1;
int case4_lock1 = 1, case4_lock2 = 1, case4_lock3 = 1, case4_lock4 = 1;
int case5_lock1 = 1, case5_lock2 = 1, case5_lock3 = 1, case5_lock4 = 1;
int case_var1 = 1, case_var2 = 1, case_var3 = 1, case_var4 = 1;
int zoom_enabled_var = 2;

namespace progress {
namespace {

// Indexed by [case - 1][scene - 1]; fifth scenes have their flags in case_flags.
int* const scene_flags[5][4] = {
    {&case1_lock1, &case1_lock2, &case1_lock3, &case1_lock4},
    {&case2_lock1, &case2_lock2, &case2_lock3, &case2_lock4},
    {&case3_lock1, &case3_lock2, &case3_lock3, &case3_lock4},
    {&case4_lock1, &case4_lock2, &case4_lock3, &case4_lock4},
    {&case5_lock1, &case5_lock2, &case5_lock3, &case5_lock4},
};
int* const case_flags[4] = {&case_var1, &case_var2, &case_var3, &case_var4};

bool valid(int case_no, int scene_no) { return case_no >= 1 && case_no <= 5 && scene_no >= 1 && scene_no <= 5; }

}  // namespace

std::string key(int case_no, int scene_no) { return eng::format("level_%d_%d", case_no, scene_no); }

int* completion_flag(int case_no, int scene_no) {
  if (!valid(case_no, scene_no)) return nullptr;
  if (scene_no <= 4) return scene_flags[case_no - 1][scene_no - 1];
  // Scene 5 only: (3, 5) gives &case_var3, while (5, 5) is valid but has no flag.
  return case_no <= 4 ? case_flags[case_no - 1] : nullptr;
}

int stored(int case_no, int scene_no) { return eng::SettingsStore::shared().get_int(key(case_no, scene_no)); }

void set_flag(int case_no, int scene_no) {
  if (int* flag = completion_flag(case_no, scene_no)) *flag = 2;
}

void store_key(int case_no, int scene_no) {
  // Numbers out of range write nothing; (5, 5) still gets its key.
  if (!valid(case_no, scene_no)) return;
  auto& store = eng::SettingsStore::shared();
  store.set_int(key(case_no, scene_no), 1);
  store.flush();
}

void complete(int case_no, int scene_no) {
  set_flag(case_no, scene_no);
  store_key(case_no, scene_no);
}

void reset_flags_for_tests() {
  for (auto& row : scene_flags)
    for (int* f : row) *f = 1;
  for (int* f : case_flags) *f = 1;
  zoom_enabled_var = 2;
}

}  // namespace progress
