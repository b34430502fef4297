#include "hub/dic_scene_rules.h"

#include <array>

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

struct SceneLord {
    int base, first, second;   // 0 where the form does not exist
};
constexpr std::array<SceneLord, kSceneCount> kLords{{
    {58, 59, 60}, {61, 81, 0}, {62, 82, 0}, {63, 0, 0}, {64, 0, 0}, {65, 0, 0},
    {66, 0, 0},   {67, 0, 0},  {68, 88, 0}, {69, 0, 0}, {71, 0, 0},
}};

}  // namespace

double dic_scene_turn(double map, double dir) {
    const int m = scene_of(map);
    if (m < 0) return 0;
    return (m + (dir < 0 ? kSceneCount - 1 : 1)) % kSceneCount;
}

double dic_scene_lord(double map, double hide_mode) {
    const int m = scene_of(map);
    if (m < 0) return 0;
    const SceneLord& l = kLords[static_cast<std::size_t>(m)];
    if (eng::req(hide_mode, 1) && l.first > 0) return l.first;
    if (eng::req(hide_mode, 2) && l.second > 0) return l.second;
    return l.base;
}

bool dic_scene_has_forms(double map) {
    const int m = scene_of(map);
    return m >= 0 && kLords[static_cast<std::size_t>(m)].first > 0;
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
