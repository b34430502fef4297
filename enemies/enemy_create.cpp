// The opponent's creation: its whole record from the run state, and the hand-over of the run
// to the new floor (the per-floor resets of the run controller, the hero and the companions).
#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "art/gun_count.h"
#include "bosses/roster.h"
#include "bosses/scaling.h"
#include "companions/pet.h"
#include "companions/pet_run.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/ef_num.h"
#include "core/particle_catalogue.h"
#include "enemies/enemy_name.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "guide/guide.h"
#include "guns/o_rune.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/hero_records.h"
#include "player/hp.h"
#include "core/run_log.h"
#include "core/seeds.h"

namespace game {

namespace {

int sprite_named(const std::string& name) { return sprite_of(name); }

// The gun sprite and its muzzle distance for the current gunid.
void gun_look(enemy& e) {
    // The sprite's vertical origin serves as the muzzle distance. A negative sprite leaves it at
    // 0.
    e.sprg = s_qq(static_cast<int>(e.gunid));
    e.gunlen = e.sprg >= 0 ? eng::sprite_get_yoffset(static_cast<int>(e.sprg)) : 0;
}

// Adds one to a counter per opponent created, and trades a full counter for an evolution point.
// With a talent of 20 the threshold is 80; the counter then restarts at 0. Without the talent
// nothing is counted.
void hero_11_points() {
    if (global.g_hero != 11) return;
    const double talent = get_ab(6);
    if (talent <= 0) return;
    set_v2s(v2s_evo_kill, get_v2s(v2s_evo_kill) + 1);
    if (get_v2s(v2s_evo_kill) < 100 - talent) return;
    set_v2s(v2s_evo_kill, 0);
    set_v2s(v2s_evo_point, get_v2s(v2s_evo_point) + 1);
    SC_Sound_n(223, 1.3);
    if (player* p = eng::first<player>()) {
        if (ef_num* t = c_ef_num(p->x, p->y - 180, eng::Value("进化点数+1"), num_line)) {
            t->image_xscale = t->image_yscale = 1.3;
            t->image_alpha = 2.5;
        }
    }
}

// Expects the new floor number and the final RBTIMES, so create calls it after both are set. The
// text shows the full v2s_rblv, while the controller gets the possibly capped RBTIMES.
void copies_to_controller(const enemy& e, double n) {
    system* s = eng::first<system>();
    if (!s) return;
    s->RBTIMES = e.RBTIMES;
    s->gn = n;
    s->rate_text.set(4, -1);
    std::string t = "(" + get_hard_str(get_v2s(v2s_difficulty)) + ")\n杀敌:" + eng::num_to_text(n);
    if (get_v2s(v2s_rblv) > 0) t += "\n(轮回:" + eng::num_to_text(get_v2s(v2s_rblv)) + ")";
    s->pause_center_str = t;
}

// Boss on this floor and the gun it carries, by mode.
void roll_boss_and_gun(enemy& e, double n) {
    // Modes 0 and 3 put a boss on every fifth floor, with floor 15 asking for index 3. Mode 1
    // counts from zero, so floor 15 asks for index 2. Mode 2 has a boss on each floor, at index n
    // - 1. The corrections at the end apply to every mode and run from weakest to strongest.
    system* s = eng::first<system>();
    const double mode = global.g_mode;
    if (mode == 0 || mode == 3) {
        if (std::fmod(n, 5) == 0) e.boss = s_get_boss_id(std::floor(n / 5));
        s_boss_set_qqid(e);
    } else if (mode == 1) {
        // Gives ordinary floors their gun; on a fifth floor the run's gun line replaces it below.
        s_boss_set_qqid(e);
        if (std::fmod(n, 5) == 0) {
            const double k = std::floor(n / 5) - 1;
            e.boss = s_get_boss_id(k);
            // Gun 1 stands in when the controller is absent or its line is too short for this
            // index.
            e.gunid = s && k >= 0 && k < s->timegunline.size() ? s->timegunline.num(static_cast<std::size_t>(k)) : 1;
        }
    } else if (mode == 2) {
        const double k = n - 1;
        e.boss = s_get_boss_id(k);
        e.gunid = s && k >= 0 && k < s->cgunline.size() ? s->cgunline.num(static_cast<std::size_t>(k)) : 1;
    }
    if (global.g_guide >= 0 && global.g_guide <= 2) e.gunid = 2;
    // Comes after the tutorial's choice, so a devil keeps gun 1 there too.
    if (e.is_sin > 0) e.gunid = 1;
    // A line from the server may hold anything: the pattern stays within the guns.
    if (!(e.gunid >= 1 && e.gunid <= kGunCount)) e.gunid = 1;
}

void boss_scaling(enemy& e) {
    const double d = get_v2s(v2s_difficulty);
    // Difficulties 2, 3, 4 and 5 multiply guntimesp by 1.5, 2, 2.5 and 3.
    if (d >= 2 && d <= 5) e.guntimesp *= 1 + 0.5 * (std::round(d) - 1);
    e.hp *= 5;
    // Applied on top of the fivefold boss factor: 1000 points become 5000, and a curse of 3 makes
    // that 11500. hpmax is taken after both so the boss starts full.
    if (e.curse > 0) e.hp = std::floor(e.hp * (2 + 0.1 * e.curse));
    e.hpmax = e.hp;
    if (system* s = eng::first<system>()) {
        s->bosshpmax = e.hp;
        s->kill_boss += 1;
    }
    if (e.is_sin > 0) {
        const std::string k = eng::num_to_text(e.is_sin);
        e.sprh = sprite_named("s_sin_head" + k);
        e.sprb = sprite_named("s_sin_body" + k);
    } else {
        // Sprites come in pairs, odd for the head and even for the body. Boss 3 uses 5 and 6; with
        // a second trait of 7 the head becomes 13 while the body stays 6.
        e.sprh = sprite_named("s_boss_" + eng::num_to_text(2 * (e.boss2 > 0 ? e.boss2 : e.boss) - 1));
        e.sprb = sprite_named("s_boss_" + eng::num_to_text(2 * e.boss));
    }
    e.sprite_index = e.sprb;
    // Removes the random stretch create gave the plain soldier before the boss is sized.
    e.img_xscale = e.img_yscale = 1;
    s_enemy_size(e, e.boss);
    e.boss_res = s_get_boss_res(e.boss);
    e.cc = s_getBossColor(e.boss);
    s_boss_set_qqnum(e);
}

// Relies on hero_resets having zeroed the count, since the r == 0 path writes only on a lucky
// roll. The other path may go below zero and is capped at r: with r 6 the usual branch gives -3 to
// 4.
void evo_23_charges(player& p, const enemy& e) {
    const double r = e.RBTIMES;
    if (r == 0) {
        if (v_random() > 70) p.evo_23_count = 1;
        return;
    }
    double c = v_random() > 70 ? eng::irand(r) - eng::irand(r) : eng::irand(r / 3) - eng::irand(r / 2);
    c += eng::irand(r / 3);
    p.evo_23_count = std::min(c, r);
}

void controller_resets() {
    system* s = eng::first<system>();
    if (!s) return;
    s->elf_power = 0;
    s->elf_kingp = 0;
    s->elf_positive = spelf_do(87);
    s->elf_energy_max += 1;
    s->bhp_max = std::max(get_v2s(v2s_hp), 6.0);
    s->sys_player_value.set(2, 0);
    // The pending amount becomes the displayed one, is added to the log, and is cleared last.
    // Clearing it earlier would lose the finished floor's total; gold follows the same order.
    s->hud_atk = s->hud_atk_add;
    add_glog_sum(2, s->hud_atk);
    s->hud_atk_add = 0;
    s->hud_gold = s->hud_gold_add;
    add_glog_sum(3, s->hud_gold);
    s->hud_gold_add = 0;
    s->hud_dps = s->hud_dps_show;
    s->hud_dps_add = s->hud_dps_times = s->hud_dps_show = 0;
}

void hero_resets(const enemy& e) {
    player* pp = eng::first<player>();
    if (!pp) return;
    player& p = *pp;
    p.ac_gold_reborn = p.ac_more_skill = p.temp_atkl = 0;
    // Takes back temporary immunity that was not used: 3 granted and 1 used lowers getimmune from
    // 5 to 3. It must run before both counters are zeroed below.
    if (p.use_immune < p.temp_immune) p.getimmune = std::max(0.0, p.getimmune - (p.temp_immune - p.use_immune));
    set_v2s(v2s_temp_revive, 0);
    p.temp_immune = p.use_immune = 0;
    // A stage base of 30 gives 10 before the deductions, and the result never drops below 0.
    p.AP = std::max(0.0, std::floor(get_v2s(v2s_stage_base) / 3) - get_cab(87) - s_item_do(p, 73, 0));
    p.death_time = p.destory_time = 0;
    p.star_add_atk = get_cab(94) * get_v2s(v2s_stars_picked);
    p.elf_skilltopower = spelf_do(52);
    eng::GArray& sp = p.item_sp;
    sp.set(2, 0);
    sp.set(6, 0);
    sp.set(7, 0);
    // Slot 8 is handed over here before the next line clears it.
    ako_to_suc(31, 1, sp.num(8));
    sp.set(8, 0);
    sp.set(43, 0);
    // Grows every 50 floors: floor 120 gives (2 * 5 + 5) * 6 = 90, and a 20 percent bonus makes it
    // 108.
    double keep = (std::floor(get_v2s(v2s_floor) / 50) * 5 + 5) * 6;
    if (get_cab(44) > 0) keep += keep * get_cab(44) / 100;
    sp.set(9, keep);
    if (sp.num(10) >= 0 && sp.num(10) < get_v2s(v2s_hp)) sp.set(10, get_v2s(v2s_hp));
    sp.set(11, hero_soul_atk(hero_soul_num()));
    if (system* s = eng::first<system>()) {
        if (global.g_hero == 2) {
            sp.set(16, 0);
            sp.set(17, 0);
            s->hero_energy.set(0, 0);
            s->hero_energy.set(3, eng::Value(std::string()));
        } else if (global.g_hero == 3) {
            // Cycles through 0, 1 and 2 as the floors pass.
            s->hero_energy.set(4, std::fmod(get_v2s(v2s_floor), 3));
        } else if (global.g_hero == 4) {
            sp.set(18, 0);
            sp.set(37, 2);
            s->hero_energy.set(4, 0);
            // On a boss floor, one chance in ten clears these two values; otherwise they carry
            // over.
            if (e.boss > 0 && eng::irand(9) == 1) {
                sp.set(19, 0);
                s->hero_energy.set(3, 0);
            }
        }
    }
    p.evo_1_sp = 0;
    p.evo_3_sp = 500;
    p.evo_7_count = 0;
    // Half the count survives to the next floor, rounded down, so 7 becomes 3.
    p.evo_9_count = std::floor(p.evo_9_count / 2);
    p.evo_21_count = 0;
    p.evo_23_count = 0;
    p.evo_32_count = 0;
    evo_45_reset(p);
    p.evo_48_count = 0;
    // Limited to trait bosses. Devils carry ids above 50 and are left at zero.
    if (e.boss >= 1 && e.boss <= 50) evo_23_charges(p, e);
    p.ako_1_on = 1;
    p.ako_6_count = p.ako_6_time = p.ako_6_atk = p.top_atk_count = 0;
    ako_ex(7);
    if (system* s = eng::first<system>()) {
        if (s->aks_cd_t == 4) s->aks_cd = 0;
        if (s->aks_cd_t2 == 4) s->aks_cd2 = 0;
    }
    ako_ex(3);
    ako_ex(5);
    spelf_reset();
}

// Counts orbs rather than floors, so three king orbs add three per opponent. The test for exactly
// 300 triggers the call once as the count passes. create runs this before enemy_create_set
// refreshes system_hard.
void king_orbs() {
    system* s = eng::first<system>();
    eng::with<o_jj>([&](o_jj& orb) {
        if (orb.king_flag <= 0) return;
        orb.energy += 1;
        if (s && s->system_hard > 1 && global.g_hero == 6) {
            s->ac_flag_count.set(6, s->ac_flag_count.num(6) + 1);
            if (s->ac_flag_count.num(6) == 300) ac_player(orb, 0, 143, 8);
        }
    });
}

}  // namespace

void enemy::create() {
    system* s = eng::first<system>();
    // Saved because x is later moved off-screen, while facing, target and entry side depend on the
    // original spot.
    const double cx = x, cy = y;

    // 1. No pause until the opponent is visible.
    load_flag = 0;
    global.g_save_pause = 1;
    // Must come before the revive cap and the boss roll, which both read the mode.
    if (eng::exists<sys_level>()) global.g_mode = 0;

    // 2. Curse and devil.
    if (s) {
        // The roll spans 0-20, so a Clv of 7 curses on 7 of 21 results, and 21 or more does so
        // without fail.
        if (s->Clv > 0 && s->Clv > eng::irand(20)) {
            curse = s->Clv;
            SC_Sound_n(29, 0.3);
            SC_Sound_n(133, 0.5);
        }
        if (s->sin_flag > 0) is_sin = s->sin_flag;
        s->sin_num += 1;
    }

    // 3-4. Defaults, facing.
    part_sid = parts()._p_OBJ;
    part_sid_em = parts()._p_OBJ_em;
    img_dir = cx > 360 ? -1 : 1;
    image_angle = 0;
    boss_hard = get_v2s(v2s_difficulty);

    // 5. Floor count.
    set_v2s(v2s_floor, get_v2s(v2s_floor) + 1);
    const double n = get_v2s(v2s_floor);
    tenum = n;
    hero_11_points();

    // 6. Samsara revives: in normal mode the early floors cannot carry them all.
    RBLV = get_v2s(v2s_rblv);
    RBTIMES = RBLV;
    // Nine revives on floor 12 are cut to 4 + 2 = 6; from floor 25 all nine apply. RBLV keeps the
    // full number.
    if (global.g_mode == 0 && RBTIMES > 5) RBTIMES = std::min(RBTIMES, 4 + std::floor(n / 5));

    // 7. Stage base.
    set_v2s(v2s_stage_base, get_v2s(v2s_stage_base) + 1);
    gnns = get_v2s(v2s_stage_base);
    copies_to_controller(*this, n);

    // 8. Gun default and the name line.
    gunid = 2;
    if (s && s->pp == 0) {
        s->bosstxt = "杂兵";
        s->bosstxt2 = "";
    }
    if (global.g_gunid == 44) s_add_atk(6);

    // 9-11. Boss roll and gun; a devil replaces the floor's trait boss.
    roll_boss_and_gun(*this, n);
    gun_look(*this);
    gunnum = 0;
    // Set after the roll so it overrides it. Being above 0, it also sends devils through the
    // naming and boss scaling steps.
    if (is_sin > 0) boss = 50 + is_sin;

    // 12. The run's seed fixes each boss floor's second trait.
    if (boss > 0) {
        // Seeded just for this roll. The randomize call afterwards frees later rolls from the
        // fixed sequence.
        RD_SEED_SET(1);
        if (is_sin == 0) {
            // Difficulty 4 widens the pool with depth: floor 60 draws from 1-20, and from floor
            // 200 on the full 1-50 is open.
            if (boss_hard == 4) boss2 = eng::irand2(1, std::min(50.0, (std::floor(n / 50) + 1) * 10));
            else if (boss_hard == 5) boss2 = eng::irand2(1, 50);
        }
        eng::randomize();
        enemy_set_name(*this);
    }

    // 13-16. Hit points, marks, gun stats.
    s_boss_set_hp(*this);
    e_evo_35_max = 1 + n / 50 + RBTIMES;
    e_evo_40_count = 1 + std::floor(n / 100);
    e_ako_35_count = 1;
    debuff_power_up = 1;
    user_event(1);
    // Taken after the hit points and user event 1. For bosses boss_scaling raises hpmax again,
    // while atkhpmax keeps this earlier value.
    hpmax = hp;
    if (s) s->atkhpmax = hpmax;

    // 17-18. Bars and the tutorial.
    hps = 0;
    guntime = 0;
    weak_time = 0;
    weak_time_rate = 1 + get_cab(85) / 100;
    if (global.g_guide == 1) guntime = 10;
    if (global.g_guide == 2 && boss > 0) guide_do(0, this);

    // 19. The plain soldier's look, and the walk-in from off-screen.
    cca = eng::random(230);
    cc = eng::make_colour_hsv(cca, 230, 230);
    sprb = sprite_of_number(382);
    sprh = sprite_of_number(384);
    sprite_index = sprb;
    img_xscale = 1 + eng::random_range(-0.2, 0.2);
    img_yscale = 1 + eng::random_range(-0.1, 0.4);
    heady = 0;
    s_enemy_size(*this, 0);
    digy = -59 * img_yscale;
    body = 59 * img_yscale;
    type = eng::irand(1);
    nx = cx;
    ny = cy;
    pp = 0;
    // Enters from the side nearer to its spot, with nx and ny holding the place to reach.
    x = cx < 360 ? -50 : world().room_width() + 50;
    local_y = y;
    angle_area = 5 + get_cab(7) / 2;

    // 20-21. Lord arrays; boss scaling.
    boss_res = -1;
    if (boss > 0) boss_scaling(*this);

    // 22-24. Statuses, runes, companions.
    ice = ice_p = ffire = freeze = blind = debuff_elec = lock_all = 0;
    poison = -2;
    poison_p = 0;
    reload_speed = 1;
    // A value of 20 gives a reload speed of 0.8.
    if (double v = spelf_do(8); v > 0) reload_speed = 1 - v / 100;
    make_enemy_runes(*this);
    elf_weak_gold = 0;
    elf_win_heal = elf_together = elf_together2 = get_v2s(v2s_hp);
    elf_debuffup = spelf_do(48);

    // 25. The floor hand-over.
    enemy_floor_resets(*this);

    // 26-29. Map bubble, imprint 33, lord statistics, the first two frames.
    buble_flag = global.GAME_MAP == 1 ? 1 : 0;
    // Replaces the default of 1 set earlier; a value of 50 gives 1.5, and a negative one leaves
    // the default.
    if (double v = ako_symbol(33); v >= 0) debuff_power_up = 1 + v / 100;
    p_bullet = p_bullet2 = 1;
    p_btime = p_btime2 = 0;
    alarms[6] = 1;
    alarms[7] = 2;
    se_skill_atk = se_skill_fire = se_skill_block = se_skill_reborn = 0;
    visible = false;
    ele_show = 0;
    logid = -1;
    talk_flag = 0;
    model = 0;

    // 30-33.
    enemy_create_set(*this);
    rb_kill = 0;
    // Runs last so a devil's fixed values win over boss_scaling, which has already set the element
    // and guntimesp. Devil 5 gets element 2, the remainder of 5 by 3.
    if (is_sin > 0) {
        atk_base = s ? s->gphpmax / 100 : 0;
        bbsafe = 0.1;
        boss_res = std::fmod(is_sin, 3);
        if (s) s->bossres = boss_res;
        gunid = 1;
        guntimesp = 0.05 * boss_hard;
        // Uses the uncapped revive count: 100 hit points with 3 revives give 26.
        if (is_sin == 6) boss_skill_v.set(0, std::floor(get_v2s(v2s_hp) / (RBLV + 1)) + 1);
    }
    sleep = 0;
}

// Needs the boss id and RBTIMES to be final, since the hero's resets read both from the opponent.
void enemy_floor_resets(enemy& self) {
    controller_resets();
    hero_resets(self);
    king_orbs();
}

// Works from the run values alone, so the opponent passed in is not read. The orbs share one
// attack value, and without a controller they keep their old one.
void enemy_create_set(enemy&) {
    system* s = eng::first<system>();
    if (!s) return;
    s->ojj_gatk = get_v2s(v2s_attack);
    eng::with<o_jj>([&](o_jj& orb) { orb.ojj_ratk = s->ojj_gatk; });
    s->item_mnum = get_item_mnum(0);
    s->system_gs = get_v2s(v2s_stage_base);
    s->system_hard = get_v2s(v2s_difficulty);
}

}  // namespace game
