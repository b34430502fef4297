/*
 * Keeps the quest centre's state in the save and copies it into the theatre's fields, which the
 * drawing reads. A released button either acts at once or opens a box that carries the theatre's
 * id and a number for the question; quest_centre_answer takes that number back and does the work.
 * Because the save can change while a box stands open, the claim state, the special claims left
 * and the wallet are read again before anything is paid.
 */
#include "hub/quest_centre.h"

#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "growth/quests.h"
#include "growth/wallet.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "online/daily.h"
#include "online/net_requests.h"

namespace game {

namespace {

constexpr int kSndPay = 77;
// Claim boxes answer with their own button number, 32 to 35, so these two stay outside the button
// range to keep quest_centre_answer's cases apart.
constexpr int kAnswerWorld = 41, kAnswerRefresh = 42;
constexpr double kRetryPause = 1800;   // steps between fetches while no server time is known

std::string slot_key(const char* key, int k) { return key + std::to_string(k); }
double save_num(const char* key, double fallback) { return eng::Value(SC_INI_STR_R(kSaveSection, key, fallback)).num(); }

void chain_reset(sys_level& lv) {
    lv.quest_combo = 0;
    SC_INI_STR_W(kSaveSection, "q_cb", "0");
    SC_INI_STR_W(kSaveSection, "q_cb2", "0");
}

// The refresh and the world quests wait while a chain reward is unpaid.
bool chain_waits(const sys_level&) {
    // Shows the message itself, so a caller only has to return when this is true.
    if (!(save_num("q_cb", 0) > 0)) return false;
    s_call_info(0, "当前还有[连锁奖励]未领取\n赶快点击领取吧~");
    return true;
}

void burst_at(const sys_level& lv, int b) {
    const ParticleHandles& p = parts();
    const auto bb = static_cast<std::size_t>(b);
    q_ppc(p._p_ui, lv.btn_x.num(bb), lv.btn_y.num(bb), p._p_recycle, 30);
    q_ppc(p._p_ui, lv.btn_x.num(bb), lv.btn_y.num(bb), p._p_star_bomb, 10);
}

// Takes the rank from the saved quest string, not from the theatre's copy. A special claim passes
// twice the cost to quest_get_rewards and rank + 1 to set_moon: rank 2 gives 3 moons, and ranks 0
// to 4 cover the 1 to 5 the box promises.
void claim(sys_level& lv, int k, bool special) {
    burst_at(lv, kBtnClaim0 + k);
    const double rank = eng::Value(string_extract(SC_INI_STR_R(kSaveSection, slot_key("q_str", k), "0"), "|", 1)).num();
    const auto kk = static_cast<std::size_t>(k);
    // A damaged quest string has no rank and so no price: it pays nothing, no moons either,
    // and spends no special claim.
    if (special && get_quest_cost(rank) > 0) {
        // A box answered after the last special claim was spent elsewhere pays nothing extra.
        const double left = save_num("q_db", 4);
        if (!(left > 0)) return;
        SC_INI_STR_W(kSaveSection, "q_db", eng::num_to_text(left - 1));
        lv.quest_db = left - 1;
        lv.quest_state.set(kk, 2.0);
        quest_get_rewards(lv, k, 2 * get_quest_cost(rank), rank);
        set_moon(rank + 1);
        return;
    }
    lv.quest_state.set(kk, 2.0);
    quest_get_rewards(lv, k, get_quest_cost(rank), rank);
}

void chain_reward(sys_level& lv) {
    if (lv.vt != 3) return;
    const double chain = save_num("q_cb", 0);
    if (!(chain > 0)) {
        s_call_info(0, "连锁奖励是指在一局之内#同时完成多个任务给予的额外奖励");
        return;
    }
    // A run holds four quests, so a larger count is a damaged save: it pays as four.
    const double paid = std::min(4.0, std::floor(chain));
    // Doubles per quest in the chain: with quick_cm_gold at 50, a chain of 3 pays 50 * 8 = 400.
    // The chain column draws the same powers, so the two must change together.
    const double reward = lv.quick_cm_gold * std::pow(2.0, paid);
    set_aac(105, paid);
    // Cleared once the reward is worked out, so another press finds no chain and only gets the
    // explanation.
    chain_reset(lv);
    s_call_info(0, "获得连锁奖励#[星星X" + eng::num_to_text(reward) + "]");
    set_star(reward);
}

// The save holds the price factor, not the price: at factor 1 a redraw costs 100 and stores 2, so
// the next costs 200. The wallet is checked here as well as before the box, and a shortfall leaves
// before anything is spent or redrawn.
void refresh(sys_level& lv) {
    const double price = save_num("q_re", 1) * 100;
    if (get_v2s(v2s_star_wallet) < price) {
        lv.user_event(6);
        return;
    }
    set_star(-price);
    const double factor = price / 100 + 1;
    SC_INI_STR_W(kSaveSection, "q_re", eng::num_to_text(factor));
    lv.quest_re = factor;
    if (factor >= 50) ac_aac(lv, 154);
    for (int k = 0; k < 4; ++k) {
        SC_INI_STR_W(kSaveSection, slot_key("q_str", k), get_quest());
        SC_INI_STR_W(kSaveSection, slot_key("q_sta", k), "0");
        // Reloads from the save, so it has to follow both writes above.
        quest_centre_slot(lv, k);
    }
    chain_reset(lv);
    SC_Sound_n(kSndPay, 1.3);
    const DesignMap m = DesignMap::now();
    ef_create_cost(pointer_room_x(m), pointer_room_y(m));
}

void world_button(sys_level& lv) {
    if (chain_waits(lv)) return;
    if (lv.quest_show_time > lv.quest_sec && lv.quest_net_get == 0) {
        ui_info* box = s_call_info(1, "是否现在领取世界任务？##<会有概率出现X级的任务>#<所有人同一时段任务相同>#<世界任务每2小时刷新一次>");
        box->myid = lv.id();
        box->my_back_id = kAnswerWorld;
        return;
    }
    sys_ALL* app = eng::first<sys_ALL>();
    // Minutes beyond 10000 either way mean no server time is known; the drawing uses the same
    // limit for its retry caption. The pause is set before the fetch, so repeated presses cannot
    // send one each.
    if (app && app->get_quest_time <= 0 && std::fabs(lv.quest_show_min) > 10000) {
        app->get_quest_time = kRetryPause;
        quest_centre_fetch(lv);
    }
}

}  // namespace

// The string is id, rank and extra value split by bars: "3|2|40" gives id 3, rank 2 and extra 40,
// from which the text is built.
void quest_centre_slot(sys_level& lv, int k) {
    const auto kk = static_cast<std::size_t>(k);
    const std::string q = SC_INI_STR_R(kSaveSection, slot_key("q_str", k), "0");
    const double id = eng::Value(string_extract(q, "|", 0)).num();
    const double rank = eng::Value(string_extract(q, "|", 1)).num();
    const double ex = eng::Value(string_extract(q, "|", 2)).num();
    lv.quest_str.set(kk, q);
    lv.quest_id.set(kk, id);
    lv.quest_rank.set(kk, rank);
    lv.quest_ex.set(kk, ex);
    lv.quest_state.set(kk, SC_INI_R(kSaveSection, slot_key("q_sta", k), 0));
    lv.quest_text.set(kk, get_quest_text(id, rank, ex));
}

void quest_centre_ini(sys_level& lv) {
    quest_ini();
    for (int k = 0; k < 4; ++k) quest_centre_slot(lv, k);
    lv.quest_combo = save_num("q_cb", 0);
    lv.quest_re = save_num("q_re", 1);
    lv.quest_db = save_num("q_db", 4);
    lv.quest_net_get = 0;
    lv.quest_net_time = SC_INI_R(kSaveSection, "q_time", 0);
    // Zero counts as not yet set. Without a client zero is written back, so the next creation
    // tries again.
    if (lv.quest_net_time == 0) {
        const net* n = net_find();
        lv.quest_net_time = n ? n->nettime : 0;
        SC_INI_W(kSaveSection, "q_time", lv.quest_net_time);
    }
    lv.quest_sec = quest_window_left(lv.quest_net_time);
    quest_quest_time_set();
}

void quest_centre_fetch(sys_level& lv) {
    net* client = net_find();
    if (!client) return;
    net_get_time(*client);
    net_get_center_hide(*client);
    // Stops world_button from offering the world quests again; quest_centre_ini puts it back to 0.
    lv.quest_net_get = 1;
    net_busy(*client);
}

void quest_centre_button(sys_level& lv, int b) {
    if (b >= kBtnClaim0 && b < kBtnClaim0 + 4) {
        const int k = b - kBtnClaim0;
        if (SC_INI_R(kSaveSection, slot_key("q_sta", k), 0) != 1) return;
        if (save_num("q_db", 4) > 0) {
            ui_info* box = s_call_info(5, "\n是否使用特殊奖励?\n星星获取翻倍\n根据任务难度获得1~5星月\n(次日重置特殊奖励次数)");
            box->text_title = "特殊奖励~";
            box->btntext.set(0, std::string("特殊领取"));
            box->btntext.set(1, std::string("普通领取"));
            box->myid = lv.id();
            // The button number doubles as the question's id, so the answer finds its slot: 34
            // leads back to slot 2.
            box->my_back_id = b;
            return;
        }
        claim(lv, k, false);
    } else if (b == kBtnChain) {
        chain_reward(lv);
    } else if (b == kBtnRefresh) {
        if (chain_waits(lv)) return;
        if (!lv.can_pay(save_num("q_re", 1) * 100)) return;
        ui_info* box = s_call_info(1, "是否刷新所有任务?\n(长按刷新按钮可以快速刷新)\n(次日重置刷新费用)");
        box->myid = lv.id();
        box->my_back_id = kAnswerRefresh;
    } else if (b == kBtnWorldQuests) {
        world_button(lv);
    }
}

void quest_centre_answer(sys_level& lv, int id, double answer) {
    if (id >= kBtnClaim0 && id < kBtnClaim0 + 4) {
        const int k = id - kBtnClaim0;
        // The box may have stood open while the slot changed.
        if (SC_INI_R(kSaveSection, slot_key("q_sta", k), 0) != 1) return;
        // Only answer 1 spends a special claim; any other answer claims the plain reward.
        claim(lv, k, answer == 1);
    } else if (id == kAnswerWorld) {
        if (answer == 1) quest_centre_fetch(lv);
    } else if (id == kAnswerRefresh) {
        if (answer == 1) refresh(lv);
    }
}

// Sixty calls fill the counter and the next one fires, so the bar, which divides by 60, is half
// full at 30. The pair left in call_id and call_c_id matches a yes to the redraw box.
void quest_centre_hold(sys_level& lv) {
    if (lv.quick_re_quest_time < 60) {
        lv.quick_re_quest_time += 1;
        return;
    }
    lv.quick_re_quest_time = 0;
    lv.quest_hold_fired = true;
    lv.i = kBtnRefresh;   // a refusal puffs at the held button
    lv.call_id = kAnswerRefresh;
    lv.call_c_id = 1;
}

}  // namespace game
