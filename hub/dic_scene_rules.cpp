#include "hub/dic_scene_rules.h"

#include "bosses/lord.h"
#include "engine/util/real.h"

namespace game {

namespace {

// The scene's number when it names a scene, else -1: page values come from globals that a
// console or a damaged state may have set to anything.
int scene_of(double map) {
    const double m = eng::rround(map);
    if (eng::rne(map, m) || m < 0 || m >= kSceneCount) return -1;
    return static_cast<int>(m);
}

// The lord of scene m's page in form `form` (0 the map's own lord, 1 and 2 its hidden forms);
// 0 where the form does not exist.
double form_lord(int m, int form) {
    for (const LordEntry& l : lords())
        if (l.script().record.map == m && l.script().record.form == form) return l.id;
    return 0;
}

}  // namespace

double dic_scene_turn(double map, double dir) {
    const int m = scene_of(map);
    if (m < 0) return 0;
    return (m + (dir < 0 ? kSceneCount - 1 : 1)) % kSceneCount;
}

double dic_scene_lord(double map, double hide_mode) {
    const int m = scene_of(map);
    if (m < 0) return 0;
    const double first = form_lord(m, 1), second = form_lord(m, 2);
    if (eng::req(hide_mode, 1) && first > 0) return first;
    if (eng::req(hide_mode, 2) && second > 0) return second;
    return form_lord(m, 0);
}

bool dic_scene_has_forms(double map) {
    const int m = scene_of(map);
    return m >= 0 && form_lord(m, 1) > 0;
}

double dic_next_hard(double hard, double map_lock) {
    // A difficulty that is no difficulty (a damaged global) starts over at 1.
    double h = !(hard >= 1) || eng::rge(hard, 5) ? 1 : eng::rfloor(hard) + 1;
    if (eng::rgt(h, map_lock - 1)) h = 1;
    return h;
}

double dic_next_form(double map, double hide_mode, double hide_lock) {
    if (scene_of(map) != 0) return eng::req(hide_mode, 0) ? 1 : 0;
    if (eng::req(hide_mode, 0)) {
        if (eng::req(hide_lock, 1) || eng::req(hide_lock, 3)) return 1;
        if (eng::req(hide_lock, 2)) return 2;
        return 0;
    }
    if (eng::req(hide_mode, 1)) return eng::rgt(hide_lock, 1) ? 2 : 0;
    return 0;
}

std::string dic_practice_refusal(double gaming, bool in_theatre, double map_lock) {
    if (eng::req(gaming, 1) || !in_theatre) return "星星剧场内才能模拟训练";
    if (eng::rlt(map_lock, 2)) return "还未获取目标数据\n无法模拟训练";
    return "";
}

std::string dic_hard_refusal(double map_lock) {
    return eng::req(map_lock, 2) ? "当前难度训练挑战成功后\n开启下一难度的挑战" : "";
}

std::string dic_map_detail_refusal(double map_lock) {
    return eng::rlt(map_lock, 1) ? "到访过该场景才能查看" : "";
}

std::string dic_boss_detail_refusal(double map_lock) {
    return eng::rlt(map_lock, 2) ? "遇见之后才可以查看" : "";
}

std::string dic_form_refusal(double hide_lock) {
    return eng::req(hide_lock, 0) ? "遇见隐藏形态后才可切换" : "";
}

}  // namespace game
