/*
 * Turns finished opponents into points. get_score pays an ordinary kill at once and floats its
 * number, while get_boss_score only works out a beaten lord's amount and returns it to the caller.
 * Both read the run values through get_v2s, and neither gives points while open_nodie is non-zero.
 */
#include "enemies/score.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "core/global.h"
#include "core/lord_facts.h"
#include "core/run_values.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "engine/gfx/draw.h"
#include "growth/awakening.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {
namespace {

bool lord_on_floor() {
    bool any = false;
    eng::with<enemy>([&](enemy& e) {
        if (e.big_boss > 0) any = true;
    });
    return any;
}

using eng::rgb;

}  // namespace

void get_score(eng::Instance& at, double kind) {
    if (lord_on_floor()) return;
    if (open_nodie() != 0) return;
    const double g = get_v2s(v2s_stage_base) + get_v2s(v2s_add_level);
    const double d = get_v2s(v2s_difficulty);
    double points = 0;
    int colour = -1;
    switch (static_cast<int>(kind)) {
        case kill_plain: {
            // The product itself is not floored here: a sum of 101 at difficulty 1.5 gives 151.5,
            // and an ako_13_score of 10 adds floor(15.15) = 15.
            points = std::floor(g) * d;
            const player* p = eng::first<player>();
            if (p && p->ako_13_score > 0) points += std::floor(points * p->ako_13_score / 100);
            break;
        }
        case kill_head:
            points = std::floor(g * 0.5 * d);
            colour = rgb(255, 27, 125);
            break;
        case kill_air: {
            const double imprint = ako_symbol(12);
            // The imprint counts in percentage points on top of a quarter: 5 makes the share 0.30,
            // so a sum of 101 at difficulty 1.5 pays floor(45.45) = 45.
            const double f = imprint > 0 ? 0.25 + imprint / 100 : 0.25;
            points = std::floor(g * f * d);
            colour = rgb(235, 235, 2);
            break;
        }
        case kill_skill:
            points = std::floor(g * 0.4 * d);
            colour = rgb(106, 206, 255);
            break;
        default: return;
    }
    if (ef_num* n = s_add_score(at, points); n && colour >= 0) n->cc = colour;
    if (static_cast<int>(kind) != kill_skill) return;
    system* s = eng::first<system>();
    if (!s || s->system_hard <= 1 || global.g_hero != 7) return;
    const double count = s->ac_flag_count.num(7) + 1;
    s->ac_flag_count.set(7, count);
    // Testing for equality fires this as the count reaches 450 and not on the kills after it.
    if (count == 450) ac_player(at, 0, 144, 8);
}

double get_boss_score(double lord) {
    if (open_nodie() != 0) return 0;
    // An id that is no lord's scores as the plain opponents do.
    const LordFacts* facts = lord_facts(lord);
    const LordScore m = facts ? facts->score : LordScore{};
    const double d = get_v2s(v2s_difficulty);
    const system* s = eng::first<system>();
    const bool final_taken = s && s->event_status == 1;
    double score = 0;
    switch (static_cast<int>(global.g_mode)) {
        case 1: score = m.speed * d; break;
        case 2: score = 666; break;
        case 3: score = (final_taken && m.arcade_final > 0 ? m.arcade_final : m.arcade) * d; break;
        default: {
            // The bonus is paid in full from 50 below the limit: limit 200 at stage base 170 gives
            // 30 / 50 = 0.6 of it, and a limit of 0 gives none.
            const double early =
                m.limit > 0 ? std::min((m.limit - get_v2s(v2s_stage_base)) / 50, 1.0) : 0;
            score = (m.base + (m.bonus + 75 * get_v2s(v2s_add_level)) * early) * d;
            if (final_taken) score *= m.final_factor;
        }
    }
    score = std::floor(score);
    q_show("基础分", score);
    return score;
}

}  // namespace game
