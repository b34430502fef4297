#pragma once
// The encyclopedia's scene page (maps, lords, practice runs) plugs into the controller here.
// The controller calls each hook at its moment; the page keeps its state in sys_dic's fields.
namespace game {

struct sys_dic;

void dic_scene_create(sys_dic& d);         // at creation: the page's drawing object
void dic_scene_open(sys_dic& d);           // the scene quadrant was chosen (big_type 2, btn_num 7 set)
void dic_scene_step(sys_dic& d);           // every step while pp is 0, 1 or 2, after the controller's own
void dic_scene_shown(sys_dic& d);          // the page has just faded in (pp became 2)
void dic_scene_button(sys_dic& d, int j);  // user event 1 on the scene page
void dic_scene_alarm(sys_dic& d);          // alarm 5: the ambient particles
void dic_scene_draw(sys_dic& d);           // the controller's own drawing of the page, under the page object
void dic_scene_closing(sys_dic& d);        // once, when closing starts
void dic_scene_destroy(sys_dic& d);        // at destruction

}  // namespace game
