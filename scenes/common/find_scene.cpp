/*
 * Ends the scene with the search itself: the solved panel and the completion follow in one step.
 */
#include "scenes/common/find_scene.h"

#include "app/progress.h"

void FindScene::build_stage_nodes() { blur_backdrop = add_parked("Back_Blur_Background.png"); }

void FindScene::all_found_outcome() {
  show_result(solved_panel, scene_content().solved_spots);
  progress::complete(scene_content().case_no, scene_content().scene_no);
}
