/*
 * Runs the climb from one opponent to the next. change_enemy applies the rule of the current mode,
 * which may arm the lord fight through `global.GAME_PP`; once that is set, the same call lets
 * enter_boss build the stairs, the backdrop and the marker. The existence of a sys_boss is the
 * shared sign that the arena stands, and it keeps later climbs from building it again. Floor
 * count, difficulty and rebirth level live in the run values, so the rules read and write them
 * there.
 */
#include "bosses/floors.h"

#include "bosses/lord.h"

#include <string>

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/bg.h"
#include "effects/bg_part.h"
#include "effects/ef_num.h"
#include "effects/floor_strips.h"
#include "effects/overlays.h"
#include "effects/scenery.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/sys_event.h"
#include "guns/o_gold.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/hp.h"
#include "run/hud.h"
#include "core/seeds.h"

namespace game {

namespace {

// Backdrop sprite numbers of each map's arena: the strip and its second layer (0 none).
constexpr int kArenaBack[11][2] = {{18, 412}, {398, 423}, {399, 0}, {400, 454}, {401, 462}, {402, 475},
                                   {403, 0},  {404, 0},   {405, 0}, {406, 0},   {407, 0}};

// change_enemy reads this flag after the mode's rule has run, so the arena goes up on the same
// climb that arms it.
void arm_lord() { global.GAME_PP = 1; }

void banner(const player& self, const std::string& text) {
    if (ef_num* b = c_ef_num(self.x, self.y - 30, eng::Value(text), num_line)) {
        b->image_xscale = b->image_yscale = 1;
        b->image_alpha = 2.5;
    }
}

void challenge_rule(player& self, system& s, double n) {
    if (n >= 100) {
        arm_lord();
        return;
    }
    if (n == 10 || n == 20 || n == 30 || n == 40) s.BCok = 1;
    if (n >= 50 && global.GAME_PP != 1) {
        if (v_random() < 5) s.BCok = 1;
        // The level stops rising at 40. The revive count goes up with it, one for one, and the
        // banner shows the level after the raise.
        if (get_v2s(v2s_rblv) < 40) {
            set_v2s(v2s_rblv, get_v2s(v2s_rblv) + 1);
            set_v2s(v2s_tail_revive, get_v2s(v2s_tail_revive) + 1);
            banner(self, "轮回提升至:" + eng::num_to_text(get_v2s(v2s_rblv)));
        }
    }
}

void arcade_rule(system& s, double n) {
    if (n >= 500) {
        arm_lord();
        return;
    }
    // Only an exact floor count takes a step: 100, 300 and 400 set the difficulty to 3, 4 and 5,
    // while 200 changes nothing. A count that jumped over one of these would miss its step.
    int step = n == 100 ? 1 : n == 300 ? 2 : n == 400 ? 3 : 0;
    if (step == 0) return;
    set_v2s(v2s_difficulty, 2 + step);
    set_v2s(v2s_tail_revive, get_v2s(v2s_tail_revive) + 1);
    if (global.g_delay == 0) get_sstik(step);
    global.g_delay = 1;
    s.BCok = 1;
}

// `sl_mode_flag` counts the practice climbs and moves on at the end of each call. At 1 the hero
// gets the opening gifts, at 2 to 12 an event opens, and at other values only the stage base and
// the armed flag are set.
void practice_rule(player& self) {
    arm_lord();
    set_v2s(v2s_stage_base, 100);
    if (self.sl_mode_flag == 1) {
        q_pcure(nullptr, 100);
        add_ef_atk(self, 200);
        get_sstik(30);
        if (s_item_have(61) > 0) {
            set_v2s(v2s_empty_star, get_v2s(v2s_empty_star) + 15);
            c_ef_num(self.x - 50, self.y - 100, eng::Value(15.0), num_gain);
        }
        if (global.g_hero == 10) {
            set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + 30);
            c_ef_num(self.x + 50, self.y - 100, eng::Value(30.0), num_gain);
        }
    } else if (self.sl_mode_flag >= 2 && self.sl_mode_flag <= 12) {
        open_sys_event(1);
        SDM("练习事件触发" + eng::num_to_text(self.sl_mode_flag));
    }
    self.sl_mode_flag += 1;
}

}  // namespace

// ---- the marker ------------------------------------------------------------------------------

void sys_boss::create() {
    visible = false;
    ys = y;
    ysgy = global.gy;
}

// Derived from the creation values each step, so no rounding piles up: made at y 200 with scroll
// 1000, the marker stands at 240 once the scroll is 1040.
void sys_boss::step() { y = ys + global.gy - ysgy; }

// ---- floor rules ----------------------------------------------------------------------------

void change_enemy(player& self) {
    // The end of this function sets `pp` to 2, so a second kill during the walk cannot count the
    // floor rules twice.
    if (self.pp > 1) return;
    eng::with<o_gold>([](o_gold& c) { c.image_alpha = 1; });
    if (self.devil.num(1) > 0) self.devil.set(1, 0);
    // Read before enter_boss can create the marker. On the climb that builds the arena it is
    // therefore false, and the shot angle below is left alone until the next climb.
    const bool arena_stood = eng::exists<sys_boss>();

    system* s = eng::first<system>();
    const double n = get_v2s(v2s_floor);
    const double mode = global.g_mode;
    if (mode == 1) {
        if (n >= 100) arm_lord();
    } else if (mode == 2) {
        if (s) challenge_rule(self, *s, n);
    } else if (mode == 3) {
        if (s) arcade_rule(*s, n);
    } else if (mode == 9) {
        practice_rule(self);
    } else if (n - (s ? s->level_gn : 0) >= 100) {
        arm_lord();
    }

    if (global.GAME_PP == 1) {
        if (s && !arena_stood) enter_boss(*s, global.GAME_MAP);
        if (s && global.GAME_MAP == 10 && get_element_num() >= 4 && s->final_boss == 0) {
            // The final choice opens once, on the eleventh armed climb (the tenth in practice,
            // whose own counter already moved).
            if (self.sl_mode_flag == 10) {
                s->final_boss = 1;
                // Practice opened this climb's own wheel a moment ago: the final choice takes
                // its place rather than stacking a second wheel over it.
                if (mode == 9) eng::world().destroy_all<sys_event>();
                open_sys_event(1);
            }
            if (mode != 9) self.sl_mode_flag += 1;
        }
    }

    next_bg();
    // Successive climbs alternate between 2 and 3; a hero in any other mode starts with 2.
    self.mode = self.mode == 2 ? 3 : 2;
    if (arena_stood) self.shotangle = self.mode == 3 ? 180 : 0;
    self.atime = 0;
    self.pp = 2;
    self.gy2 = global.gy;
}

void enter_boss(system& s, double map) {
    const bool marked = eng::exists<sys_boss>();
    double y = 1000;
    if (!marked) {
        // Each stair is placed by the height of the one before it, hence VTI - 1, and VTI must
        // advance inside the loop. The starting alpha drops by 0.3 a stair, from 0 to -2.7 for the
        // tenth. The subtraction after the loop puts the marker one stair above the last.
        for (int i = 0; i < 10; ++i) {
            y -= 20 * get_gfl(s.VTI - 1);
            bg* stair = c_bg(s, s.VTI, y);
            stair->_alpha = -0.3 * i;
            stair->is_boss_bg = 1;
            if (i == 9) {
                // The lord's own stair stays bare.
                stair->part = -4;
                const double owner = stair->id();
                eng::with<bg_part>([owner](bg_part& p) {
                    if (p.myid == owner) eng::instance_destroy(p);
                });
            }
            s.VTI += 1;
        }
        y -= 20 * get_gfl(s.VTI - 1);
    }
    // Keeps the index inside the eleven rows of kArenaBack: 10.5 or a negative map falls back to
    // row 0, and 3.7 is cut to 3.
    const int m = map >= 0 && map <= 10 ? static_cast<int>(map) : 0;
    bgs* back = eng::instance_create<bgs>(360, y - 10);
    back->depth = 1280;
    back->spr_bg = sprite_of_number(kArenaBack[m][0]);
    back->spr_bg2 = kArenaBack[m][1] > 0 ? sprite_of_number(kArenaBack[m][1]) : -1;
    back->is_boss_bg = 1;
    back->image_alpha = -2;
    // A hidden lord may come with a scene of its own (the wind temple's storm) and a floor of
    // its own colour.
    if (const LordScript* lord = lord_script(get_big_boss_id());
        lord && lord->record.map == m && lord->record.hidden_scene > 0) {
        back->is_boss_bg = 2;
        eng::instance_create<sys_hide_scene>(0, 0)->type = lord->record.hidden_scene;
    }
    if (marked) {
        // With the marker already up the backdrop shows at once instead of starting from -2. No
        // stairs were laid in that case, so `y` is still 1000 and the backdrop was made at 990.
        eng::with<bgs>([](bgs& b) { b.image_alpha = 1; });
        return;
    }
    eng::world().destroy_all<sys_boss>();
    eng::instance_create<sys_boss>(0, y);
    BGM_MSG(0, -1, 1, 8000, 0);
    // The panel previews the lord waiting at the top, not the next floor's boss.
    hud_refresh(get_big_boss_id());
    SDM("sys_boss " + eng::num_to_text(eng::count<sys_boss>()));
}

void boss_start(player& self) {
    self.boss_time = 1;
    self.boss_save_x = self.x < 360 ? 0 : 1;
    sys_ALL* app = eng::first<sys_ALL>();
    if (app) app->boss_time = 1;
    if (system* s = eng::first<system>()) {
        // big_boss_set later divides this reference by 200 for the lord's base attack: 400 here
        // gives 2 there, before the hardness factor.
        s->gphpmax = get_v2s(v2s_hp);
        if (app && app->movetype == 0) s->move_guide = 1;
    }
}

double get_game_level(double mode, double map) {
    if (mode != 0) return 0;
    if (map == 0) return 0;
    if (map == 1 || map == 2) return 1;
    // The comparison with the truncated value turns a fractional map away: 3.5 lies in the range
    // but ends at the final 0.
    if (map >= 3 && map <= 5 && map == static_cast<int>(map)) return 2;
    if (map >= 6 && map <= 9 && map == static_cast<int>(map)) return 3;
    if (map == 10) return 4;
    return 0;
}

}  // namespace game
