// stand-in: the scene page (its set-up, buttons, lord model, practice start, particles and
// drawing) arrives with the scene page's own work; until then the quadrant opens an empty page.
#include "hub/dic_scene.h"

#include "hub/sys_dic.h"

namespace game {

void dic_scene_create(sys_dic&) {}
void dic_scene_open(sys_dic&) {}
void dic_scene_step(sys_dic&) {}
void dic_scene_shown(sys_dic&) {}
void dic_scene_button(sys_dic&, int) {}
void dic_scene_alarm(sys_dic&) {}
void dic_scene_draw(sys_dic&) {}
void dic_scene_closing(sys_dic&) {}
void dic_scene_destroy(sys_dic&) {}

}  // namespace game
