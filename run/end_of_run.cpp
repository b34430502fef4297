/*
 * Closes a run and turns its run values into saved bests, stars, badges and unlocks. end_game
 * picks the path by kind: returned and cleared both go through settle_ending, which calls
 * game_over, while other kinds call game_over directly. game_over switches the controller to the
 * result screen, lets settle_mode fix the headline figure, then lets pay_once award the stars. The
 * controller's fields carry state between these steps: rb_score_added and starget keep a repeated
 * settlement from adding or paying twice, and creward holds the ladder step. s_pass_level has to
 * set the pass flags before ending the run, because the settlement reads them.
 */
#include "run/end_of_run.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "achievements/o_ac.h"
#include "bosses/floors.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "effects/screen_fx.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "growth/quests.h"
#include "growth/rebirth.h"
#include "growth/wallet.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"
#include "online/net_requests.h"
#include "online/offers.h"

namespace game {

namespace {

long long g_calls = 0;

double save_num(const char* key, double fallback = 0) { return SC_INI_R(kSaveSection, key, fallback); }
void save_set(const char* key, double v) { SC_INI_W(kSaveSection, key, v); }

void notice(const std::string& text) { s_call_info(0, text); }

// Each mode's headline result, bests and league flag.
void settle_mode(system& s) {
    sys_ALL* app = eng::first<sys_ALL>();
    const double m = global.g_mode;
    if (m == 0) {
        double score = get_v2s(v2s_score);
        const double r = get_v2s(v2s_rblv);
        // The rebirth bonus belongs to the run, not to each settlement of it.
        if (r > 0 && s.rb_score_added == 0) {
            // Two percent per level, rounded down: a score of 1234 at level 3 gains floor(74.04) =
            // 74 and becomes 1308. The raised score is stored back, so a later settlement reads it
            // with the bonus already in.
            score += std::floor(score * r * 0.02);
            set_v2s(v2s_score, score);
            s.rb_score_added = 1;
        }
        if (score > save_num("d_score1")) save_set("d_score1", score);
        if (save_num("battle_id_1") > 0) global.G_UP_SCORE = 1;
        s.highs = score;
    } else if (m == 3) {
        const double score = get_v2s(v2s_score);
        if (score > save_num("d_score3")) save_set("d_score3", score);
        s.highs = score;
        if (save_num("battle_id_2") > 0) global.G_UP_SCORE = 1;
    } else if (m == 1) {
        const double time = get_v2s(v2s_clock) / 10000;
        if (app) app->game_time = time;
        if (app && app->pass_level == 1) {
            net* link = net_find();
            if (link && link->netisok == 1 && get_v2s(v2s_floor) >= 50) {
                link->this_TIME = time;
                if (time <= 190) ac_aac(s, 157);
            }
            s.highs = time;
            // A lower figure is better here, so a stored 0 has to mean that no time is saved yet;
            // without that test no time could beat it.
            const double best = save_num("d_score2");
            if (best == 0 || time < best) save_set("d_score2", time);
            if (save_num("battle_id_3") > 0) global.G_UP_SCORE = 1;
        } else {
            // highs takes text here and a number in the other assignments, so whatever reads it
            // has to cope with both.
            s.highs = "未通过";
        }
    } else if (m == 2) {
        global.G_UP_SCORE = 0;
        s.highs = get_v2s(v2s_floor);
    } else if (m == 9) {
        global.G_UP_SCORE = 0;
    }
}

// The badge writes still pending are committed now; a revive writes them once more in
// their stepped-back form.
void commit_badges() { ac_record_all(); }

void pay_once(system& s) {
    // -1 marks a run not yet paid. An award of 0 replaces it too, so a run that earned nothing
    // still counts as settled and gun_num rises once.
    if (s.starget != -1) return;
    net_get_center_hide();
    const double stars = std::floor(s_get_star_rewards(s));
    s.starget = stars;
    net* link = net_find();
    if (link) link->stargetmore = stars;
    const double dust = eng::Value(SC_INI_STR_R(kSaveSection, "starmedal_star", 0)).num();
    save_set("starmedal_star", dust + stars);
    set_v2s(v2s_star_award, stars);
    set_star(stars);
    // The old d_continue is handed to the link before the save is zeroed; in the other order the
    // link would get 0.
    if (link) link->temp_d_continue = save_num("d_continue");
    save_set("d_continue", 0);
    commit_badges();
    save_set("gun_num", save_num("gun_num") + 1);
}

void unlock_hard() {
    // A save without the key reads as 2 and is opened here too. Once 3 is stored, later endings
    // pass by.
    if (save_num("op_hard", 2) == 2) {
        save_set("op_hard", 3);
        notice("开启[困难]难度");
    }
}

// The photo, the hero marked dead, the settlement and the ending text.
void settle_ending(const char* ending) {
    create_photo();
    if (player* hero = eng::first<player>()) hero->die = 2;
    game_over();
    if (system* s = eng::first<system>()) s->bosstxt = ending;
    unlock_hard();
}

// The run controller reports the end badges: the run ends as its doing.
void raise_samsara_max(const system& s, double r) {
    const double top = eng::Value(SC_INI_STR_R(kSaveSection, "RBLVMAX", "1")).num();
    double now = top;
    // The ceiling moves by one, and only after a clear at the ceiling itself: with 12 stored,
    // level 12 gives 13 while level 11 changes nothing. 40 is the last value that can rise, so 41
    // is the top.
    if (top <= 40 && top == r) {
        now = top + 1;
        SC_INI_STR_W(kSaveSection, "RBLVMAX", now);
        if (now >= 41) notice("已经抵达最高轮回!\n您已经强到爆炸了!\n轮回上限:" + eng::num_to_text(now));
        else notice("轮回难度提升!\n轮回上限:" + eng::num_to_text(now));
    }
    // now holds the old ceiling when nothing rose, so thresholds passed earlier are reported
    // again. A ceiling of 4 reaches k = 0, 1 and 2.
    for (int k = 0; k <= 4; ++k)
        if (now >= k + 2) ac_player(s, 0, 97, k);
    if (r >= 5) {
        const double d = get_v2s(v2s_difficulty);
        // Difficulty 4 reports 6 and 7; 8 needs difficulty 5.
        for (int k = 0; k <= 2; ++k)
            if (d >= k + 3) ac_player(s, 0, 97, 6 + k);
    }
}

void cleared() {
    const double floors = get_v2s(v2s_floor), diff = get_v2s(v2s_difficulty);
    system* s = eng::first<system>();
    // The quests are checked before settle_ending runs the settlement; without a controller the
    // rank counts as 0.
    quest_ck(10, floors, 1);
    quest_ck(11, diff);
    quest_ck(12, diff);
    quest_ck(13, s ? s->re_rank.num(0) : 0, 1);
    quest_ck(14, 0, 1);
    settle_ending("通关");
    if (global.g_mode == 0) {
        if (player* hero = eng::first<player>(); hero && s) {
            if (diff == 5 && hero->play_time >= 60 && hero->play_time <= 2400) ac_aac(*s, 156);
        }
        // Only a clear at the highest difficulty unlocked opens the next one.
        if (save_num("op_hard", 2) == 4 && diff == 4) {
            save_set("op_hard", 5);
            notice("开启[深渊]难度");
        }
        // settle_ending has already turned a 2 into 3 through unlock_hard, so a clear at
        // difficulty 3 on such a save goes from 2 to 4 in one call.
        if (save_num("op_hard", 2) == 3 && diff == 3) {
            save_set("op_hard", 4);
            notice("开启[噩梦]难度");
        }
    }
    // The difficulty unlocks above still apply in this case; the last badge and the samsara
    // ceiling do not.
    if (open_nodie("RB") == 1) return;
    if (s && get_v2s(v2s_attack) < 100) ac_aac(*s, 193);
    // Samsara is a ladder of normal runs: challenge mode climbs slot 121 on its own, and
    // that climb must not open levels the player never cleared.
    const double r = get_v2s(v2s_rblv);
    if (s && global.g_mode == 0 && r > 0) raise_samsara_max(*s, r);
}

}  // namespace

void game_over() {
    // Raised before the controller is looked up, so a call that finds none is counted although it
    // settles nothing.
    ++g_calls;
    system* s = eng::first<system>();
    if (!s) return;
    s->end_ini_flag = 0;
    if (player* hero = eng::first<player>()) s_set_atr(*hero, 1);
    // hud_draw tests for 9 and then draws the result screen in place of the HUD.
    s->pp = 9;
    s->atime = 1;
    settle_mode(*s);
    pay_once(*s);
    s->free_reborn_num = ad_isopen() == 1 ? save_num("free_ad_gift_num_2") : 1;
}

long long game_over_calls() { return g_calls; }

double s_get_star_rewards(system& s) {
    // s_get_creward compares against this field, so the saved step is loaded first, with -1
    // standing for none paid. The link gets the value from before the ladder raises it.
    s.creward = save_num("creward", -1);
    net* link = net_find();
    if (link) link->temp_creward = s.creward;
    if (open_nodie("s_get_star_rewards") == 1) return 0;
    const double m = std::max(1.0, link ? link->g_starAdd : 1);
    const double mode = global.g_mode;
    const double floors = get_v2s(v2s_floor), gold = get_v2s(v2s_coins);
    double award = 0;
    if (mode == 0 || mode == 1 || mode == 3) {
        award = get_v2s(v2s_stars_picked) * m;
        // One star per 20 coins, capped at 50: 640 coins add 32, and 1000 or more add 50. Exactly
        // 300 coins or exactly 100 floors add nothing.
        if (gold > 300 && floors > 100) award += std::min(std::floor(gold / 20), 50.0);
    } else if (mode == 2) {
        award = s_get_creward(s);
    }
    const double r = get_v2s(v2s_rblv);
    if (mode == 0 && r > 0) {
        // bonus is a percentage that grows with the floors up to 200. If rbstar_cost gives 30, 100
        // floors make it 15, and an award of 80 gains 12.
        const double bonus = rbstar_cost(get_v2s(v2s_difficulty), r) * std::min(1.0, floors / 200);
        award += std::floor(award * bonus / 100);
    }
    return award;
}

double s_get_creward(system& s) {
    const net* link = net_find();
    double base = link ? link->reward.num(0) : 0;
    base += 100 * get_game_level(0, global.GAME_MAP);
    const double g = get_v2s(v2s_floor);
    double award = 0;
    // Each step is paid only right after the one before, so a later run the same day pays
    // only the steps beyond the saved one.
    for (int step = 1; step <= 10; ++step) {
        // With no step paid and g at 35, steps 1, 2 and 3 follow in one pass and pay 6 times base;
        // with 2 saved, step 3 alone pays 3 times base. The floor test is strict, so a g of
        // exactly 10 pays nothing.
        const bool ready = step == 1 ? s.creward < 0 : s.creward == step - 1;
        if (g > 10 * step && ready) {
            s.creward = step;
            award += base * step;
            save_set("creward", step);
        }
    }
    sys_ALL* app = eng::first<sys_ALL>();
    if (app && app->pass_level == 1) {
        if (g >= 51) ac_aac(s, 162);
        if (g >= 101) ac_aac(s, 211);
        // An unrated fight (-1) adds nothing rather than taking a tenth away.
        award += std::floor(award * std::max(0.0, s.re_rank.num(0)) * 0.1);
    }
    return award;
}

void s_pass_level(double kind) {
    if (sys_ALL* app = eng::first<sys_ALL>()) {
        // settle_mode and s_get_creward test pass_level, so it is set before end_game; set
        // afterwards, a timed run would settle as not passed.
        app->pass_level = 1;
        app->end_level = 1;
    }
    eng::with<eng::Instance>([](eng::Instance& i) {
        if (i.object_name() == "sys_choose" || i.object_name() == "sys_event") eng::instance_destroy(i);
    });
    end_game(kind);
}

void end_game(double kind) {
    if (kind == 1) settle_ending("返回");
    else if (kind == 2) cleared();
    else game_over();
}

}  // namespace game
