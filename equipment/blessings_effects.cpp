// What one application of each blessing and curse does to the run.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/gun_count.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/blessings.h"
#include "equipment/items.h"
#include "growth/evolution.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/hp.h"
#include "core/run_log.h"
#include "core/seeds.h"

namespace game {

namespace {

constexpr int kYellow = eng::make_colour_rgb(235, 235, 2);
constexpr int kSky = eng::make_colour_rgb(106, 206, 255);

double u(double a, double b) { return eng::irand2(a, b); }

// A plain line of text over the hero.
ef_num* float_text(const player& p, const std::string& text, double dy = 0, double scale = 0.5, double alpha = 1.5,
                   int colour = eng::c_white) {
    // The text starts 80 above the body's centre line, and a positive dy moves it down. The result
    // can be null, so a caller that goes on to change it has to check.
    ef_num* t = c_ef_num(p.x, p.y + p.digy - 80 + dy, eng::Value(text), num_line);
    if (t) {
        t->size = scale;
        t->image_alpha = alpha;
        t->cc = colour;
    }
    return t;
}

void add_gold(player& p, double n) {
    set_v2s(v2s_coins, get_v2s(v2s_coins) + n);
    SEF_gold(&p, n);
}

// Blessings 9 and 10 call this only while ammunition is above 0, so a count at 0, as curse 59
// leaves it, is not raised.
void add_ammo(player& p, double n) {
    set_v2s(v2s_ammo, get_v2s(v2s_ammo) + n);
    SEF_gnum(&p, n);
}

// The shared miss of blessings 21 and 23: sound, particles and text, with no change to the run and
// no log line.
void failure(const player& p) {
    SC_Sound_n(kSndClick, 0.6);
    q_ppc(parts()._p_OBJ, p.x, p.y + p.digy - 60, parts()._p_ui_result_fall, 10);
    float_text(p, "失败");
}

// Energy up to the meter's top: hero 11 fills it at once, the others gain as from game events.
void fill_energy(player& p, system& s) {
    for (int k = 0; k < 5; ++k) c_ef_energy(p.x, p.y + p.digy, p.depth - 1, global.g_hero);
    // Slot 0 is the energy held and slot 1 its top. This is a reference, so the write below
    // changes the system's own meter.
    eng::GArray& e = s.hero_energy;
    if (global.g_hero == 11) {
        e.set(0, e.num(1));
        return;
    }
    // Each round plays event kinds 0 to 6 once, and the top is checked only between rounds. The
    // limit of 20 rounds, 140 calls, ends the loop for a hero whose gains don't reach the top.
    for (int round = 0; round < 20 && !eng::rge(e.num(0), e.num(1)); ++round)
        for (int k = 0; k <= 6; ++k) playerskill_add(k);
}

// Chooses the picture for both carried guns from their evolution state, so it has to run after
// gunevo is written.
void refresh_gun_pictures(player& p) {
    for (std::size_t k = 0; k < 2; ++k) {
        const double g = p.com_gun.num(k);
        p.com_gun_spr.set(k, get_gunevo(g) > 0 ? get_evo_qq_spr(g) : s_qq(static_cast<int>(g)));
    }
}

// Blessing 20: a gun not yet evolved, taken with a chance that falls with its evolution
// difficulty; when every gun-form gun is evolved, one of the treasure-form guns.
void evolve_random_gun(player& p, system& s) {
    static constexpr int treasure_guns[10] = {8, 12, 15, 17, 18, 36, 39, 44, 52, 55};
    // Gun numbers form a ring: after 56 comes 1, so the search reaches every gun from any start.
    auto next = [](double g) { return g >= 56 ? 1.0 : g + 1; };
    double g = u(1, kGunCount), c = 0;
    // Bounded against a table that never yields; the loop ends long before in play.
    for (int guard = 0;; ++guard) {
        if (evo_is_item(g) == 0 && s.gunevo.num(static_cast<std::size_t>(g)) == 0) {
            // The roll goes from 1 to a top of 3, 4 or 5 and must reach the gun's difficulty.
            // Difficulty 1 passes at once; difficulty 5 needs a top of 5 and then a roll of 5,
            // about one try in fifteen. A miss moves on to the next gun.
            const double r = u(1, 5 - eng::irand(2));
            if (r >= get_evo_data(g, 1) || guard > 100000) break;
            g = next(g);
        } else {
            g = next(g);
            // Counts guns passed over because they are evolved or turn into a treasure; failed
            // rolls are not counted. With all 56 closed, the limit is passed after 889 skips, just
            // under 16 laps.
            c += 1;
            if (c > 888) {
                g = treasure_guns[static_cast<int>(eng::irand(9))];
                break;
            }
        }
    }
    // A treasure form is handed over as an item and leaves gunevo unmarked; a gun form is marked
    // as evolved and its picture changed.
    if (const double t = evo_is_item(g); t > 0) {
        s_choose_outre(t);
    } else {
        s.gunevo.set(static_cast<std::size_t>(g), 1);
        refresh_gun_pictures(p);
    }
    SC_Sound_n(kSndClick, 1.3);
    const std::string evolved = text_get("evo_name", g);
    add_glog(-1, "武器进化:[" + s_get_str(10, g) + "] 进化成 [" + evolved + "]");
    float_text(p, evolved, 0, 0.5, 1.5, kSky);
}

// Curses 51 and 53: a share of the attack bought in the run is taken back.
void lose_bought_attack(player& p, double share) {
    // Slot 4 holds the part of the attack that can be taken back; attack from other sources stays.
    // At 1 or less nothing happens, not even the sound.
    const double bought = p.p_patk.num(4);
    if (!(bought > 1)) return;
    // The same whole amount leaves both totals, which keeps them in step. With 101 bought, curse
    // 51 takes 50 and leaves 51, while curse 53 takes 80 and leaves 21.
    const double a = std::floor(bought * share);
    p.p_patk.set(4, bought - a);
    set_v2s(v2s_attack, get_v2s(v2s_attack) - a);
    SC_Sound_n(kSndClick, 0.5);
    float_text(p, "↓" + eng::num_to_text(a), 0, 0.7, 1.5, eng::make_colour_rgb(255, 95, 90));
}

// Callers write their changes to p.ability first; this then resets and rebuilds what the talents
// give.
void talents_anew(player& p) {
    player_ability_reset(p);
    player_ability_ini(p, global.g_hero, false);   // the HP talents were paid at the start
    // Mode 1, because the talents changed and not the equipment; mode 0 would grant the outfit's
    // per-change gains again.
    s_set_atr(p, 1);
    c_ef_flash(eng::c_black, 1);
    q_ppc(parts()._p_OBJ, p.x, p.y + p.digy, parts()._p_pixel_out_black_t, 20);
    SC_Sound_n(kSndClick, 0.4);
}

void burst(const player& p, int type) {
    SC_Sound_n(kSndClick, 0.7);
    q_ppc(parts()._p_OBJ, p.x, p.y + p.digy, type, 10);
}

// Runs once per level of the ring, and each run reads the current values, so percentage gains
// build on one another.
void blessing(player& p, system& s, int id, double d, double left) {
    switch (id) {
        // The percentage is drawn between the difficulty and 10, and the result is cut to a whole
        // number: 500 HP and a draw of 7 heal 35.
        case 0: q_pcure(&p, std::floor(get_v2s(v2s_hp) * u(d, 10) / 100)); break;
        case 1: {
            // At difficulty 2 a maximum of 1000 gains 40, and the next application gains 41, the
            // whole part of 4% of 1040. Current HP is not raised here.
            const double a = std::floor(s.php_max * 0.02 * d);
            s.php_max += a;
            c_ef_blured(p.x, p.y + p.digy, 1, eng::make_colour_rgb(255, 27, 125));
            q_ppc(parts()._p_OBJ, p.x, p.y + p.digy, parts()._p_cure_t, 10);
            SC_Sound_n(kSndClick, 1.2);
            // The offset keeps the texts of repeated applications apart: at level 3 they start 10,
            // 5 and 0 lower.
            float_text(p, "最大生命+" + eng::num_to_text(a), 5 * left, 0.7);
            break;
        }
        case 2: q_pcure(&p, 50 * d); break;
        case 3: add_ef_atk(p, std::floor(get_v2s(v2s_attack) * u(d, 15) / 100)); break;
        case 4: add_ef_atk(p, 100 * d); break;
        case 5: add_ef_atk(p, u(1, 250 * d)); break;
        case 6: add_gold(p, std::floor(get_v2s(v2s_coins) * u(2 * d, 20) / 100)); break;
        case 7: add_gold(p, 100 * d); break;
        case 8: add_gold(p, u(10, 250 * d)); break;
        case 9:
            if (get_v2s(v2s_ammo) > 0) add_ammo(p, u(10, 500 * d));
            break;
        case 10:
            if (get_v2s(v2s_ammo) > 0) add_ammo(p, std::floor(get_v2s(v2s_ammo) * u(4 * d, 30) / 100));
            break;
        case 11: fill_energy(p, s); break;
        case 12:
        case 13:
        case 14:
        // Ids 12 to 15 become ranks 1 to 4, in the captions' order B, A, S, X.
        case 15: s_choose_outre(s_choose_item(id - 11)); break;
        case 16:
            for (double rank = 1; rank <= 4; ++rank) s_choose_outre(s_choose_item(rank));
            break;
        case 17: s_choose_outre(48); break;
        case 18: get_sstik(1); break;
        case 19: {
            const double n = u(1, 20);
            set_v2s(v2s_fuse_value, get_v2s(v2s_fuse_value) + n);
            SC_Sound_n(kSndClick, 1.4);
            float_text(p, "融合值+" + eng::num_to_text(n));
            add_glog(-1, "融合值+" + eng::num_to_text(n) + ",当前融合值:" + eng::num_to_text(get_v2s(v2s_fuse_value)));
            break;
        }
        case 20: evolve_random_gun(p, s); break;
        case 21:
            // Rolled anew on every application, and successes add up: a level 5 ring rolls five
            // times, with about an 83% chance of at least one.
            if (v_random() < 30) {
                s.BCLV += 1;
                SC_Sound_n(kSndClick, 1.5);
                q_ppc(parts()._p_OBJ, p.x, p.y + p.digy - 300, parts().p_bonus_plume, 20);
                float_text(p, "祝福等级提升");
                add_glog(-1, "祝福等级提升+1");
            } else {
                failure(p);
            }
            break;
        case 22:
            set_v2s(v2s_empty_star, get_v2s(v2s_empty_star) + d);
            SC_Sound_n(kSndClick, 1.3);
            SC_Sound_n(kSndClick, 1.6);
            c_ef_num(p.x, p.y + p.digy - 80, eng::Value(get_v2s(v2s_empty_star)), num_empty_banner);
            break;
        case 23:
            if (v_random() < 10) {
                // A flag and not a count, so a second success on the same ring adds nothing more
                // to it.
                s.super_elf = 1;
                SC_Sound_n(kSndClick, 1.5);
                SC_Sound_n(kSndClick, 1.8);
                q_ppc(parts()._p_ui, p.x, p.y + p.digy, parts()._p_star_bomb, 20);
                q_ppc(parts()._p_ui, p.x, p.y + p.digy, parts()._p_lstar, 20);
                float_text(p, "Nova来了!");
                add_glog(-1, "成功祈祷Nova降临这里,[星座精灵]事件有概率触发召唤啦!");
            } else {
                failure(p);
            }
            break;
        case 24:
            p.getimmune += 10;
            SC_Sound_n(kSndClick, 1.2);
            break;
        case 25:
            s_out_star(50 * d, &p);
            SC_Sound_n(kSndClick, 1.4);
            q_ppc(parts()._p_ui, p.x, p.y + p.digy, parts()._p_star_bomb, 20);
            break;
        default: break;
    }
}

// The level of the ring plays no part here, since bc_alarm applies a curse once; amounts scale
// with the difficulty d alone.
void curse(player& p, system& s, int id, double d) {
    switch (id) {
        case 50:
            set_v2s(v2s_hp, std::floor(get_v2s(v2s_hp) * 0.5));
            // Shows the HP that is left, whereas curse 52 shows the HP that was lost.
            float_text(p, eng::num_to_text(get_v2s(v2s_hp)), 0, 0.7);
            break;
        case 51: lose_bought_attack(p, 0.5); break;
        case 52: {
            // Taken before HP is overwritten, because the text needs it: 340 HP shows 339.
            const double lost = get_v2s(v2s_hp) - 1;
            set_v2s(v2s_hp, 1);
            float_text(p, eng::num_to_text(lost), 0, 0.7);
            break;
        }
        case 53: lose_bought_attack(p, 0.8); break;
        case 54: {
            const double gold = get_v2s(v2s_coins);
            set_v2s(v2s_coins, 0);
            q_ppc(parts()._p_OBJ, p.x, p.y + p.digy, parts()._p_gold_t, 10);
            float_text(p, "-" + eng::num_to_text(gold), 0, 0.7, 1.5, kYellow);
            break;
        }
        case 55:
            // Without this check, a count of 0 would be raised to 1 and the text would show a loss
            // of -1.
            if (get_v2s(v2s_ammo) > 0) {
                const double lost = get_v2s(v2s_ammo) - 1;
                set_v2s(v2s_ammo, 1);
                SC_Sound_n(kSndClick, 0.5);
                float_text(p, "-" + eng::num_to_text(lost), 0, 0.7);
            }
            break;
        case 56: s_clear_energy(); break;
        case 57: break;
        case 58:
            p.head_id = 0;
            p.body_id = 0;
            add_glog(-1, "失去了套装与武器");
            SC_Sound_n(kSndClick, 0.5);
            // The worn equipment changed, so this is mode 0, and it has to follow the two cleared
            // ids to rebuild the values without them.
            s_set_atr(p, 0);
            break;
        case 59:
            set_v2s(v2s_ammo, 0);
            s_drop_qq(p, 0);
            break;
        case 60:
        case 61:
        case 62:
        case 63:
        case 64:
            // The id gives the number of treasures lost, from 1 for curse 60 to 5 for curse 64.
            for (int k = 0; k < id - 59; ++k) q_lost_item();
            break;
        case 65: {
            const double start = eng::irand(7);
            for (int t = 0; t < 10; ++t) {
                // Walks round the eight talents from a random start and clears the first one above
                // 0. From 6, with only talent 1 raised, it looks at 6, 7, 0 and 1. Ten steps cover
                // all eight; if all are 0, none changes, yet the rebuild below still runs.
                const auto k = static_cast<std::size_t>(std::fmod(start + t, 8));
                if (p.ability.num(k) > 0) {
                    p.ability.set(k, 0);
                    break;
                }
            }
            talents_anew(p);
            break;
        }
        case 66:
            for (std::size_t k = 0; k < 8; ++k) p.ability.set(k, 0);
            talents_anew(p);
            break;
        case 67:
            s.ex_drop_gold += 1;
            burst(p, parts()._p_gold_t);
            break;
        case 68:
            s.ex_re_gold += 1;
            burst(p, parts()._p_gold_t);
            break;
        case 69:
            s.ex_re_gold2 += 1;
            burst(p, parts()._p_gold_t);
            break;
        case 70:
            s.curse_event_enemy_hp += 0.2 * d;
            SC_Sound_n(kSndClick, 0.5);
            SC_Sound_n(kSndClick, 0.4);
            break;
        case 71:
            s.curse_event_enemy_atk += 2 * d;
            SC_Sound_n(kSndClick, 0.5);
            SC_Sound_n(kSndClick, 0.4);
            break;
        case 72: p.life_lost += 15 * d; break;
        case 73:
            // The debt is added to its own total, and the coins in hand stay as they are.
            s.sin_gold_debuff += 500 * d;
            q_ppc(parts()._p_OBJ, p.x, p.y + p.digy, parts()._p_gold_t, 10);
            float_text(p, "-" + eng::num_to_text(500 * d), 0, 0.7, 1.5, kYellow);
            break;
        case 74: s.curse_event_down += 50; break;
        case 75:
            // Rounded down, so 7 stars become 3.
            set_v2s(v2s_stars_picked, std::floor(get_v2s(v2s_stars_picked) / 2));
            // The scatter uses the cosmetic generator, so these 30 draws don't use up numbers from
            // the run's own sequence.
            for (int k = 0; k < 30; ++k) s_ef_star(eng::cosmetic_rng().random_range(-60, 60), p.digy, &p);
            break;
        default: break;
    }
}

}  // namespace

void bc_apply(double id, double left) {
    player* p = eng::first<player>();
    system* s = eng::first<system>();
    // A fraction or NaN is turned away here, before the cast could cut it to some other id. Whole
    // ids from 26 to 49, below 0 or above 75 fall through both tests and do nothing.
    if (!p || !s || id != std::floor(id)) return;
    const double d = get_v2s(v2s_difficulty);
    const int k = static_cast<int>(id);
    if (k >= 0 && k <= 25) blessing(*p, *s, k, d, left);
    else if (k >= 50 && k <= 75) curse(*p, *s, k, d);
}

}  // namespace game
