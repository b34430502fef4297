#pragma once
// The quest centre on the theatre's lowest page: claims, the chain reward, the paid redraw
// (also by holding its button) and the world quests of the two-hour windows.

namespace game {

struct sys_level;

// At the theatre's creation: the four slots from the save, the counters and the window.
void quest_centre_ini(sys_level& lv);
// Reloads slot k (0-3) of the theatre from the save: string, fields, state and text.
void quest_centre_slot(sys_level& lv, int k);
// Buttons 32-38 released.
void quest_centre_button(sys_level& lv, int b);
// The answers of the claim boxes (32-35), the world-quest question (41) and the redraw (42).
void quest_centre_answer(sys_level& lv, int id, double answer);
// Each step the press that began on the refresh button is still held.
void quest_centre_hold(sys_level& lv);
// Starts the world-quest fetch: the time sync and a silent configuration refresh.
void quest_centre_fetch(sys_level& lv);

// The theatre's drawing of the quest centre (frame, rows, chain column, refresh and world
// buttons); it recounts the world-quest countdown while the window runs.
void draw_quest_centre(sys_level& s);
// The bar above the finger while the refresh button is held.
void draw_quest_hold_bar(const sys_level& s);

}  // namespace game
