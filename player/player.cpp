#include "objects/player.h"
#include "art/gun_count.h"
#include "core/pet_hooks.h"
#include "player/run_fields.h"
#include "run/map_entry.h"
#include "core/seeds.h"

#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "art/sprite_table.h"
#include "core/global.h"
#include "core/heroes.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/items.h"
#include "objects/net.h"
#include "objects/o_bu.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/intake.h"
#include "player/jump.h"
#include "player/rescue.h"
#include "player/stages.h"

namespace game {

namespace {

bool in_tutorial() { return global.g_guide > -1; }
bool in_arcade() { return global.g_mode == 3; }

// The run's bonus rolls of evolved gun 14: a base damage and a scatter count.
void roll_evo_14(player& self) {
    double r = eng::irand(100);
    double bound = r > 99 ? 66666 : r > 98 ? 32000 : r > 96 ? 16000 : r > 93 ? 8000
                 : r > 87 ? 4000 : r > 75 ? 3000 : r > 50 ? 2000 : 1000;
    self.evo_14_count = eng::irand2(666, bound);
    self.evo_14_cc = self.evo_14_count < 10000 ? s_get_color(std::floor(self.evo_14_count / 1000))
                                                : s_get_color(11);
    double r2 = eng::irand(100);
    double bound2 = r2 > 90 ? 10 : r2 > 80 ? 8 : r2 > 70 ? 7 : r2 > 60 ? 6 : r2 > 50 ? 5
                  : r2 > 40 ? 4 : 3;
    self.evo_14_count2 = eng::irand2(1, bound2);
}

// The hero's tables for a run: oxygen and map factors, levels, collections, the carried slots.
void lay_out_tables(player& self) {
    // 1. Oxygen and map factors.
    self.buble_v = {0, 1, 1, 0, 0};
    self.s_map_v = filled(8, 1);

    // 2. Levels from the save; none count in arcade mode and the tutorial.
    self.db_gun = filled(kGunCount + 1, 0);
    self.db_out = filled(57, 0);
    s_get_db_item(self);
    if (in_arcade() || in_tutorial()) {
        for (std::size_t i = 0; i <= kGunCount; ++i) self.db_gun.set(i, 0);
        for (std::size_t i = 0; i <= 35; ++i) self.db_out.set(i, 0);
    }

    // 3. Run collections.
    self.db_item = filled(101, 0);
    self.outre = filled(36, 0);
    self.gunre = filled(kGunCount + 1, 0);
    self.gunre.set(1, 1);

    // 4. Carried slots: gun 1 everywhere, no ammunition.
    const double gun1 = s_qq(1);
    self.com_gun = filled(3, 1);
    self.com_gun_num = filled(3, 0);
    self.com_gun_spr = filled(3, gun1);
    self.gun_no = 0;
    self.base_gunid = 1;
    self.sprg = gun1;
    self.sprg_yoffset = 70;
    self.gunlen2 = eng::sprite_get_yoffset(static_cast<int>(gun1));
}

// Where the hero starts and how it looks before its own pieces: aim, place, colour, stats.
void take_place(player& self, const sys_ALL* app) {
    // 5. Sweep, state and place.
    self.shotangle = 0;
    self._angle = 45;
    self.gun_angle_max = 45;
    self.atime = self.atime2 = self.atime3 = 0;
    self.r_lock_head = 0;
    self.image_xscale = self.image_yscale = 0.7;
    self.x = -20;
    self.y = self.location_y;
    self.pp = 0;
    self.mode = 3;
    self.img_dir = 1;
    self.anger_max = 600 - 10 * eng::text_to_num(SC_INI_STR_R("game_db", "RBLVMAX", "1"), 1);

    // 6. Theme colour: the UI hue, or a scene hue when none is set.
    double hue = app ? app->main_cc * 255 : 0;
    if (hue == 0) hue = s_get_bg_color();
    self.cc = eng::make_colour_hsv(hue, 210, 210);

    // 7. Reload, stat slots, scalar stats and the plain look.
    self.nofire = self.nofire1 = self.nofire2 = 0;
    self.p_patk = filled(7, 0);
    self.p_asp = filled(7, 0);
    self.p_gunlen = filled(7, 0);
    self.p_angle = filled(7, 0);
    self.p_num = filled(7, 0);
    self.p_pjump = filled(7, 0);
    self.p_pjump.set(0, 20);
    self.p_jumpnum = filled(7, 0);
    self.p_block = self.p_crtical = self.p_crticalhit = self.p_lucky = self.p_getgold = 0;
    self.p_scale = self.p_jj_time = self.p_killgold = self.p_refree = 0;
    self.sprb = sprite_of("s_hero_1");
    self.sprh = sprite_of("s_hero_0");
    self.body_id = self.head_id = 0;
    self.bs = self.hs = 1;
}

// Which hero plays; a fresh run also lays out the energy meter.
void choose_hero(player& self, bool fresh) {
    // 8. The hero in play: an arcade league names its own.
    if (in_arcade() && fresh) {
        const net* league = eng::first<net>();
        if (league && league->j_hero >= 0) global.g_hero = league->j_hero;
    } else if (fresh) {
        global.g_hero = SC_INI_R("game_db", "g_hero", 0);
        if (in_tutorial()) global.g_hero = 0;
    }
    if (!(global.g_hero >= 0 && global.g_hero <= 12)) global.g_hero = 0;
    self.hero_id = global.g_hero;

    // 9. A fresh run lays out the energy meter and takes the empty-star bonus.
    if (fresh) {
        playerskill_ini();
        if (double v = get_cab(60); v > 0) {
            set_v2s(v2s_empty_star, v);
            set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + v);
        }
    }
}

// The hero's pieces and talents.
void wear_hero(player& self) {
    // 10. The hero's own pieces; they are the look until an outfit covers them. The body
    // hangs from the neck line, so the centre sits one drawn body height above the feet
    // (the outfit look recomputes it the same way).
    get_hero_spr(self, self.hero_id);
    if (self.hero_sprb >= 0) self.sprb = self.hero_sprb;
    if (self.hero_sprh >= 0) self.sprh = self.hero_sprh;
    if (eng::sprite_exists(static_cast<int>(self.sprb))) {
        const int b = static_cast<int>(self.sprb);
        self.digy = -(eng::sprite_get_height(b) - eng::sprite_get_yoffset(b)) * self.image_yscale *
               painted_factor(b, self.image_yscale);
    }

    // 11-12. Talents.
    self.ability = filled(8, 0);
    if (!in_tutorial()) {
        for (int i = 0; i < 8; ++i) {
            double talent = i < 4 ? i + 4 * self.hero_id : 56 + i + 4 * self.hero_id;
            double level = in_arcade() ? 20 : s_get_ability(talent);
            self.ability.set(static_cast<std::size_t>(i), s_getAbilityValue(talent, level));
        }
    }
    player_ability_ini(self, self.hero_id);
}

// Everything else the duel starts from.
void clear_duel_state(player& self) {
    self.anitime = self.anitime2 = self.anitime3 = 0;
    self.fly = self.flyp = self.spatime = 0;
    self.lock = {0, self.x, self.y, 0, 360, 640};
    self.safes = {0, 0, 0};
    self.safefs = {-1, -1, -1};
    self.atks = {-1, -1, -1};
    self.wudi = self.wudi2 = 0;
    self.angel = {0, 0, 0};
    self.devil = {0, 0, 0, 0};
    self.rune = {1, 0};
    self.laser_id = -1;
    self.laser_cost = 0;
    self.ice = self.ffire = self.freeze = self.blind = self.electric = 0;
    self.poison = -2;
    self.limit_time = self.death_time = self.death_ani_time = self.destory_time = 0;
    self.skip = -1;
    self.max_xuli = 0;
    self.line = -1;
    self.shop = filled(162, 0);
    self.n_mode = global.g_mode;
    self.bs_breath = 0.03;
    self.item_sp = filled(46, 0);
    self.item_sp.set(9, 5);
    self.item_sp.set(21, -1);
    self.item_sp.set(29, "00000000");
    self.item_sp.set(32, 50);
    self.item_sp.set(34, 1);
    self.item_sp.set(37, 2);
    self.item_sp.set(40, std::string(40, '0'));
    self.lock_out_str = std::string(40, '0');
    self.wawa = self.spelf_obj = -1;
    self.boss_time = 0;
    self.fire_ani = self.fire_anix = self.fire_aniy = 0;
    self.Queue_Shadow.clear();
    for (std::size_t i = 0; i < 14; ++i) self.Queue_Shadow.set(i, eng::GArray{self.x, self.y, 0});
    self.ShadowCount = 14;
}

// The treasures of the heroes held (all of them outside arcade mode).
void give_hero_treasures(player& self) {
    // 17. Hero treasures.
    if (!in_tutorial()) {
        if (!in_arcade()) {
            for (int h = 0; h <= 12; ++h)
                if (SC_INI_R("game_db", "canbe_use" + std::to_string(h), 0) == 1) s_get_item(51 + h);
            s_set_atr(self, 1);
        } else {
            s_get_item(51 + self.hero_id);
        }
    }
}

// What the star medal gives at the start; some only to a fresh run.
void take_medal_bonuses(player& self, bool fresh) {
    // 19. Star-medal start bonuses.
    const double d = get_v2s(v2s_difficulty);
    set_v2s(v2s_hp, get_v2s(v2s_hp) + (get_cab(3) + get_cab(15)) * d);
    self.p_patk.set(6, (get_cab(2) + get_cab(14)) * d);
    self.super_len = get_cab(11);
    self.chest_lucky = 0;
    for (double n = get_cab(63); n > 0; --n) s_get_item(72);
    self.run_point = get_cab(68);
    self.run_time = self.run_point > 0 ? 400 : 0;
    if (double v = get_cab(96); v > 0) set_v2s(v2s_coins, get_v2s(v2s_coins) + v * std::min(get_aac(200), 100.0));
    self.xdaren = 0;
    self.nodie = 0;
    if (fresh) {
        if (double v = get_cab(95); v > 0) {
            for (double n = v; n > 0; --n) s_get_item(64);
            self.xdaren = 1 - 50 / (50 + get_aac(104));
        }
        if (double v = get_cab(92); v > 0) {
            for (double n = v; n > 0; --n) s_get_item(80);
            double runs = SC_INI_R("game_db", "gun_num", 0);
            self.nodie = 1 - std::min(80.0, (1 - 100 / (100 + runs)) * 100) / 100;
            run_set(&system::nodie_mode, 10 + eng::irand(99999));
        }
        if (double v = get_cab(51); v > 0) {
            eng::GArray energy = run_array(&system::hero_energy);
            double mx = energy.num(1);
            double e = std::min(std::floor(mx * v / 100), mx);
            if (e >= mx) e = mx - 1;
            energy.set(0, e);
            run_set(&system::hero_energy, energy);
            q_addps(self, 1);
        }
    }
}

// Timers, and the controls copied from the settings.
void copy_controls(player& self, const sys_ALL* app) {
    // 20. Timers and the controls copied from the settings.
    self.hit_reduce = 0;
    self.sp_bullet = -1;
    self.alarms[10] = 1;
    self.play_time = 0;
    self.local_y = 1000;
    self.boss_save_x = 0;
    self.sl_mode_flag = 0;
    self.autoshot_flag = 0;
    if (app) {
        self.move_type = app->movetype;
        self.movex = app->movex, self.movey = app->movey, self.moves = app->moves;
        self.movex2 = app->movex2, self.movey2 = app->movey2, self.moves2 = app->moves2;
        self.movex3 = app->movex3, self.movey3 = app->movey3, self.moves3 = app->moves3;
        self.aksx = app->aksx, self.aksy = app->aksy, self.akss = app->akss;
        self.aksx2 = app->aksx2, self.aksy2 = app->aksy2, self.akss2 = app->akss2;
    }
}

// The evolved guns' and the awakenings' counters.
void clear_counters(player& self) {
    // 21. Evolved-gun counters; the reseed makes the two rolls follow the run seed.
    self.evo_1_count = self.evo_1_lv = self.evo_1_on = self.evo_1_sp = 0;
    self.evo_1_clv = 1;
    self.evo_3_on = self.evo_3_sp = self.evo_5_count = self.evo_7_count = self.evo_9_count = 0;
    self.evo_13_count = self.evo_13_on = self.evo_20_count = self.evo_21_count = self.evo_23_count = 0;
    self.evo_29_count = self.evo_29_count2 = self.evo_32_count = self.evo_32_count2 = self.evo_37_count = 0;
    self.evo_41_on = self.evo_41_count = self.evo_41_shotangle = self.evo_45_count = self.evo_45_on = 0;
    self.evo_46_count = self.evo_46_count2 = self.evo_46_on = self.evo_48_count = self.evo_54_on = 0;
    self.evo_56_count = self.evo_56_count3 = 0;
    self.evo_56_count2 = 10;
    RD_SEED_SET(0);
    roll_evo_14(self);

    // 22. Awakening counters.
    self.ako_id = self.ako_id2 = self.ako_1_on = 0;
    self.ako_3_time = self.ako_3_max = self.ako_3_add = self.ako_4_count = 0;
    self.ako_5_count = self.ako_5_time = self.ako_5_on = self.ako_5_timemax = self.ako_5_type = 0;
    self.ako_6_count = self.ako_6_time = self.ako_6_atk = self.ako_6_on = 0;
    self.ako_7_count = self.ako_7_time = self.ako_8_count = self.ako_8_time = 0;
    self.ako_8_ff1 = self.ako_8_ff2 = self.ako_8_ff3 = self.ako_8_ff4 = self.ako_8_ff5 = 0;
    self.ako_9_lucky = self.ako_11_gold = self.ako_12_count = 0;
    self.ako_14_count1 = self.ako_14_count2 = self.ako_14_count3 = 0;
    self.ako_20_spcount = self.ako_20_sptime = self.ako_26_cd = 0;
}

}  // namespace

void player::create() {
    const bool fresh = global.g_load_status != 1;
    const sys_ALL* app = eng::first<sys_ALL>();
    lay_out_tables(*this);
    take_place(*this, app);
    choose_hero(*this, fresh);
    wear_hero(*this);

    // 13. First recompute.
    jumpnum = 0;
    finalatk_add = 0;
    ako_19_count = 0;
    ako_34_on = ako_34_cd = ako_34_time = 0;
    top_atk = top_atk_count = 0;
    s_set_atr(*this, 0);

    clear_duel_state(*this);

    // 15-16. Run-start passives; the scalar stats the run controller reads.
    player_ability_skill(*this, hero_id);
    run_set(&system::p_block, p_block);
    run_set(&system::p_crtical, p_crtical);
    run_set(&system::p_crticalhit, p_crticalhit);
    run_set(&system::p_lucky, p_lucky);

    give_hero_treasures(*this);

    // 18. Pet.
    elf_jumpnum = 0;
    elf_pre_protect = -1;
    elf_skilltopower = elf_injured_def = 0;
    spelf_do(16);
    spelf_do(30);
    spelf_do(40);

    take_medal_bonuses(*this, fresh);
    copy_controls(*this, app);
    clear_counters(*this);
}

void player::destroy() { Queue_Shadow.clear(); }

void player::alarm(int n) {
    if (n == 3) s_drop_qq(*this, 0);          // a burst ended: count its ammunition
    else if (n == 10) map_sp_do();
}

void player::step() {
    const double speed = global.GAME_SPEED;
    // Clocks run also while dying or dead.
    double fr = eng::fps() > 0 ? eng::fps() : eng::kNominalFps;
    play_time += 1 / fr;
    run_time = run_time > 0 ? std::max(0.0, run_time - 1 / fr) : 0;
    anitime += 0.1 * speed;
    anitime2 += 0.1 * speed;
    anitime3 += 0.1 * speed;
    atime3 += 0.1 * speed;
    if (laser_cost > 0) laser_cost -= 0.2;
    if (skill_wudi_cd > 0) skill_wudi_cd -= speed;

    s_item_do(*this, 14);

    if (stage_death(*this)) return;
    stage_invincibility(*this);
    stage_upkeep_marks(*this);

    stage_evo46(*this);
    if (stage_entrance_walk(*this)) return;
    stage_stair_walk(*this);
    if (!stage_input(*this)) return;
    stage_time_countdowns(*this);
    stage_hit_intake(*this);
    // During a walk the Step ends after the hit intake.
    if (pp == 2) return;
    stage_lock_on(*this);
    if (pp != 1) return;
    stage_outfit_effects(*this);
    stage_upkeep_treasures(*this);
    stage_upkeep_awakenings(*this);
    stage_shadow_queue(*this);
}

void player::step_end() {
    // The dying hero falls through the floor instead of landing.
    if (die == 1) y += rvsp * global.GAME_SPEED;
    else stage_gravity(*this);
    stage_sweep(*this);
    stage_lord_walk(*this);
    stage_camera(*this);
    stage_burst(*this);
}

}  // namespace game
