#include "objects/player.h"
#include "art/gun_count.h"
#include "player/run_fields.h"
#include "run/map_entry.h"
#include "core/seeds.h"

#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "art/art.h"
#include "art/sprite_table.h"
#include "companions/pet.h"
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

}  // namespace

double painted_factor(int spr, double rule_scale) {
    const eng::Sprite* sp = eng::sprites().peek(spr);
    const SpriteDef* d = sp ? sprite_def(sp->info.name) : nullptr;
    return d && rule_scale > 0 ? d->scale / rule_scale : 1;
}

void player::create() {
    const bool fresh = global.g_load_status != 1;

    // 1. Oxygen and map factors.
    buble_v = {0, 1, 1, 0, 0};
    s_map_v = filled(8, 1);

    // 2. Levels from the save; none count in arcade mode and the tutorial.
    db_gun = filled(kGunCount + 1, 0);
    db_out = filled(57, 0);
    s_get_db_item(*this);
    if (in_arcade() || in_tutorial()) {
        for (std::size_t i = 0; i <= kGunCount; ++i) db_gun.set(i, 0);
        for (std::size_t i = 0; i <= 35; ++i) db_out.set(i, 0);
    }

    // 3. Run collections.
    db_item = filled(101, 0);
    outre = filled(36, 0);
    gunre = filled(kGunCount + 1, 0);
    gunre.set(1, 1);

    // 4. Carried slots: gun 1 everywhere, no ammunition.
    const double gun1 = s_qq(1);
    com_gun = filled(3, 1);
    com_gun_num = filled(3, 0);
    com_gun_spr = filled(3, gun1);
    gun_no = 0;
    base_gunid = 1;
    sprg = gun1;
    sprg_yoffset = 70;
    gunlen2 = eng::sprite_get_yoffset(static_cast<int>(gun1));

    // 5. Sweep, state and place.
    shotangle = 0;
    _angle = 45;
    gun_angle_max = 45;
    atime = atime2 = atime3 = 0;
    r_lock_head = 0;
    image_xscale = image_yscale = 0.7;
    x = -20;
    y = location_y;
    pp = 0;
    mode = 3;
    img_dir = 1;
    anger_max = 600 - 10 * eng::text_to_num(SC_INI_STR_R("game_db", "RBLVMAX", "1"), 1);

    // 6. Theme colour: the UI hue, or a scene hue when none is set.
    const sys_ALL* app = eng::first<sys_ALL>();
    double hue = app ? app->main_cc * 255 : 0;
    if (hue == 0) hue = s_get_bg_color();
    cc = eng::make_colour_hsv(hue, 210, 210);

    // 7. Reload, stat slots, scalar stats and the plain look.
    nofire = nofire1 = nofire2 = 0;
    p_patk = filled(7, 0);
    p_asp = filled(7, 0);
    p_gunlen = filled(7, 0);
    p_angle = filled(7, 0);
    p_num = filled(7, 0);
    p_pjump = filled(7, 0);
    p_pjump.set(0, 20);
    p_jumpnum = filled(7, 0);
    p_block = p_crtical = p_crticalhit = p_lucky = p_getgold = 0;
    p_scale = p_jj_time = p_killgold = p_refree = 0;
    sprb = sprite_of("s_hero_1");
    sprh = sprite_of("s_hero_0");
    body_id = head_id = 0;
    bs = hs = 1;

    // 8. The hero in play: an arcade league names its own.
    if (in_arcade() && fresh) {
        const net* league = eng::first<net>();
        if (league && league->j_hero >= 0) global.g_hero = league->j_hero;
    } else if (fresh) {
        global.g_hero = SC_INI_R("game_db", "g_hero", 0);
        if (in_tutorial()) global.g_hero = 0;
    }
    if (!(global.g_hero >= 0 && global.g_hero <= 12)) global.g_hero = 0;
    hero_id = global.g_hero;

    // 9. A fresh run lays out the energy meter and takes the empty-star bonus.
    if (fresh) {
        playerskill_ini();
        if (double v = get_cab(60); v > 0) {
            set_v2s(v2s_empty_star, v);
            set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + v);
        }
    }

    // 10. The hero's own pieces; they are the look until an outfit covers them. The body
    // hangs from the neck line, so the centre sits one drawn body height above the feet
    // (the outfit look recomputes it the same way).
    get_hero_spr(*this, hero_id);
    if (hero_sprb >= 0) sprb = hero_sprb;
    if (hero_sprh >= 0) sprh = hero_sprh;
    if (eng::sprite_exists(static_cast<int>(sprb))) {
        const int b = static_cast<int>(sprb);
        digy = -(eng::sprite_get_height(b) - eng::sprite_get_yoffset(b)) * image_yscale *
               painted_factor(b, image_yscale);
    }

    // 11-12. Talents.
    ability = filled(8, 0);
    if (!in_tutorial()) {
        for (int i = 0; i < 8; ++i) {
            double talent = i < 4 ? i + 4 * hero_id : 56 + i + 4 * hero_id;
            double level = in_arcade() ? 20 : s_get_ability(talent);
            ability.set(static_cast<std::size_t>(i), s_getAbilityValue(talent, level));
        }
    }
    player_ability_ini(*this, hero_id);

    // 13. First recompute.
    jumpnum = 0;
    finalatk_add = 0;
    ako_19_count = 0;
    ako_34_on = ako_34_cd = ako_34_time = 0;
    top_atk = top_atk_count = 0;
    s_set_atr(*this, 0);

    // 14. Everything else the duel starts from.
    anitime = anitime2 = anitime3 = 0;
    fly = flyp = spatime = 0;
    lock = {0, x, y, 0, 360, 640};
    safes = {0, 0, 0};
    safefs = {-1, -1, -1};
    atks = {-1, -1, -1};
    wudi = wudi2 = 0;
    angel = {0, 0, 0};
    devil = {0, 0, 0, 0};
    rune = {1, 0};
    laser_id = -1;
    laser_cost = 0;
    ice = ffire = freeze = blind = electric = 0;
    poison = -2;
    limit_time = death_time = death_ani_time = destory_time = 0;
    skip = -1;
    max_xuli = 0;
    line = -1;
    shop = filled(162, 0);
    n_mode = global.g_mode;
    bs_breath = 0.03;
    item_sp = filled(46, 0);
    item_sp.set(9, 5);
    item_sp.set(21, -1);
    item_sp.set(29, "00000000");
    item_sp.set(32, 50);
    item_sp.set(34, 1);
    item_sp.set(37, 2);
    item_sp.set(40, std::string(40, '0'));
    lock_out_str = std::string(40, '0');
    wawa = spelf_obj = -1;
    boss_time = 0;
    fire_ani = fire_anix = fire_aniy = 0;
    Queue_Shadow.clear();
    for (std::size_t i = 0; i < 14; ++i) Queue_Shadow.set(i, eng::GArray{x, y, 0});
    ShadowCount = 14;

    // 15-16. Run-start passives; the scalar stats the run controller reads.
    player_ability_skill(*this, hero_id);
    run_set(&system::p_block, p_block);
    run_set(&system::p_crtical, p_crtical);
    run_set(&system::p_crticalhit, p_crticalhit);
    run_set(&system::p_lucky, p_lucky);

    // 17. Hero treasures.
    if (!in_tutorial()) {
        if (!in_arcade()) {
            for (int h = 0; h <= 12; ++h)
                if (SC_INI_R("game_db", "canbe_use" + std::to_string(h), 0) == 1) s_get_item(51 + h);
            s_set_atr(*this, 1);
        } else {
            s_get_item(51 + hero_id);
        }
    }

    // 18. Pet.
    elf_jumpnum = 0;
    elf_pre_protect = -1;
    elf_skilltopower = elf_injured_def = 0;
    spelf_do(16);
    spelf_do(30);
    spelf_do(40);

    // 19. Star-medal start bonuses.
    const double d = get_v2s(9);
    set_v2s(2, get_v2s(2) + (get_cab(3) + get_cab(15)) * d);
    p_patk.set(6, (get_cab(2) + get_cab(14)) * d);
    super_len = get_cab(11);
    chest_lucky = 0;
    for (double n = get_cab(63); n > 0; --n) s_get_item(72);
    run_point = get_cab(68);
    run_time = run_point > 0 ? 400 : 0;
    if (double v = get_cab(96); v > 0) set_v2s(5, get_v2s(5) + v * std::min(get_aac(200), 100.0));
    xdaren = 0;
    nodie = 0;
    if (fresh) {
        if (double v = get_cab(95); v > 0) {
            for (double n = v; n > 0; --n) s_get_item(64);
            xdaren = 1 - 50 / (50 + get_aac(104));
        }
        if (double v = get_cab(92); v > 0) {
            for (double n = v; n > 0; --n) s_get_item(80);
            double runs = SC_INI_R("game_db", "gun_num", 0);
            nodie = 1 - std::min(80.0, (1 - 100 / (100 + runs)) * 100) / 100;
            run_set(&system::nodie_mode, 10 + eng::irand(99999));
        }
        if (double v = get_cab(51); v > 0) {
            eng::GArray energy = run_array(&system::hero_energy);
            double mx = energy.num(1);
            double e = std::min(std::floor(mx * v / 100), mx);
            if (e >= mx) e = mx - 1;
            energy.set(0, e);
            run_set(&system::hero_energy, energy);
            q_addps(*this, 1);
        }
    }

    // 20. Timers and the controls copied from the settings.
    hit_reduce = 0;
    sp_bullet = -1;
    alarms[10] = 1;
    play_time = 0;
    local_y = 1000;
    boss_save_x = 0;
    sl_mode_flag = 0;
    autoshot_flag = 0;
    if (app) {
        move_type = app->movetype;
        movex = app->movex, movey = app->movey, moves = app->moves;
        movex2 = app->movex2, movey2 = app->movey2, moves2 = app->moves2;
        movex3 = app->movex3, movey3 = app->movey3, moves3 = app->moves3;
        aksx = app->aksx, aksy = app->aksy, akss = app->akss;
        aksx2 = app->aksx2, aksy2 = app->aksy2, akss2 = app->akss2;
    }

    // 21. Evolved-gun counters; the reseed makes the two rolls follow the run seed.
    evo_1_count = evo_1_lv = evo_1_on = evo_1_sp = 0;
    evo_1_clv = 1;
    evo_3_on = evo_3_sp = evo_5_count = evo_7_count = evo_9_count = 0;
    evo_13_count = evo_13_on = evo_20_count = evo_21_count = evo_23_count = 0;
    evo_29_count = evo_29_count2 = evo_32_count = evo_32_count2 = evo_37_count = 0;
    evo_41_on = evo_41_count = evo_41_shotangle = evo_45_count = evo_45_on = 0;
    evo_46_count = evo_46_count2 = evo_46_on = evo_48_count = evo_54_on = 0;
    evo_56_count = evo_56_count3 = 0;
    evo_56_count2 = 10;
    RD_SEED_SET(0);
    roll_evo_14(*this);

    // 22. Awakening counters.
    ako_id = ako_id2 = ako_1_on = 0;
    ako_3_time = ako_3_max = ako_3_add = ako_4_count = 0;
    ako_5_count = ako_5_time = ako_5_on = ako_5_timemax = ako_5_type = 0;
    ako_6_count = ako_6_time = ako_6_atk = ako_6_on = 0;
    ako_7_count = ako_7_time = ako_8_count = ako_8_time = 0;
    ako_8_ff1 = ako_8_ff2 = ako_8_ff3 = ako_8_ff4 = ako_8_ff5 = 0;
    ako_9_lucky = ako_11_gold = ako_12_count = 0;
    ako_14_count1 = ako_14_count2 = ako_14_count3 = 0;
    ako_20_spcount = ako_20_sptime = ako_26_cd = 0;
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
    if (pp == 2) stage_walk_slowmo(*this);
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
