#pragma once
// Outfit awakening data: the per-outfit catalogue (values, templates, texts), the saved levels
// and points, the point economy and the run's copy of the points.
#include <array>
#include <string>
#include <string_view>

#include "engine/util/value.h"

namespace game {

// Slots of an outfit's value and template lists.
enum AkSlot : int { ak_head = 0, ak_clothes = 1, ak_set = 2, ak_effect = 3, ak_skill = 4, ak_imprint = 5, ak_condition = 6 };
// Point fields of the save and of the run copy.
enum AkField : int { akf_head = 0, akf_clothes = 1, akf_awake = 2, akf_imprint = 3 };

// ---- catalogue ----
// kind 0 the outfit's seven values (each a number or a list), 1 its seven templates, 2 its
// five texts (title, effect summary, skill summary, notes, quote); 0 for any other kind and
// for an outfit outside 1..35.
eng::Value ak_text_get(double kind, double outfit);
// One entry of those lists (0 where there is none).
eng::Value ak_text_get(double kind, double outfit, double slot);
// kind 0: the run copy of point field k (0 without a run); kind 1: value slot k of the outfit.
eng::Value get_ak_data(double kind, double outfit, double k);
// Grade 0-4 (C, B, A, S, X) of an outfit; -1 outside 1..35.
int ak_grade(double outfit);
// Price in stars of awakening level `level` of an outfit; 0 outside 1..35.
double get_ak_cost(double level, double outfit);
// [head, body] sprites of the awakened look; the id is clamped to 1..35.
std::array<int, 2> get_ak_spr(double outfit);
// 1 while the outfit has awakened in the current run, else 0.
double get_is_ak(double outfit);

// ---- templates ----
// The text of a value multiplied by points, as every awakening line shows it.
std::string ak_num(double v);
// Template `tpl` with every placeholder of `value` (a number: "vv"; a list: "vv0", "vv1", ...)
// replaced by before + the value times `points` + after.
std::string ak_fill(std::string tpl, const eng::Value& value, double points,
                    std::string_view before = {}, std::string_view after = {});
// The head, clothes and set lines of an outfit with the saved points, each after `prefix`.
std::array<std::string, 3> get_ako_info(double outfit, const std::string& prefix = {});

// ---- save ----
// Writes the zero strings of the three keys when the save has none yet.
void ak_save_ini();
double ak_saved_level(double outfit);     // levels bought, 0-999
double ak_saved_cap_raise(double outfit); // the level cap is this + 30
double ak_saved_points(double outfit, double field);
void ak_save_level(double outfit, double level);
void ak_save_points(double outfit, double field, double points);

// ---- point economy ----
// Points a field holding p costs: one each up to 10, two each after.
double ak_field_cost(double p);
// Points spent by the saved fields of an outfit.
double ak_spent(double outfit);
// Saved level minus spent points.
double ak_available(double outfit);

}  // namespace game
