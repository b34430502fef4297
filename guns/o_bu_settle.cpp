// A player bullet's final attack, settled one step after it was made (its alarm 1): the
// opponent's element and slowing, awakenings, outfits, treasures, the hero's state and skills,
// the pet, the star medal and the rebirth cut, always in this order.
#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "bosses/traits.h"
#include "companions/pet.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/rebirth.h"
#include "growth/stars.h"
#include "guide/obj_dialog.h"
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/damage.h"
#include "player/run_fields.h"

namespace game {

namespace {

constexpr double kStatusKinds[] = {4, 6, 8, 9, 14, 16, 17};

void grow(o_bu& b, double d) {
    b.image_xscale += d;
    b.image_yscale += d;
}

// A copy made while settling keeps the attack reached so far.
o_bu* settled_copy(o_bu& b) { return clone_bu(b); }

void awakening_1_shout(player& p, double v) {
    if (eng::irand(5) != 1) return;
    static const char* first[] = {"准备面对", "承受我这", "吃我"};
    static const char* second[] = {"毁灭的", "究极的", "全力的", "万弹曼"};
    static const char* third[] = {"一枪", "一击", "子弹"};
    std::string t = first[static_cast<int>(eng::irand(2))];
    const int k = static_cast<int>(eng::irand(4));
    t += k < 4 ? std::string(second[k]) : eng::num_to_text(v) + "%";
    t += third[static_cast<int>(eng::irand(2))];
    if (obj_dialog* d = c_dialog(p.id(), 0, p.digy - 60, t, -9999, 300)) {
        d->depth = p.depth - 1;
        p.logid = d->id();
    }
}

void hero_4_arrows(o_bu& b, player& p) {
    const double style = p.item_sp.num(19);
    auto look = [&](double s) {
        if (b.budebu == 0) b.sprite_index = s_qq_type(s);
    };
    if (style == 1) {
        look(7);
        b.rsp *= 1.5;
        grow(b, 0.2);
        b.fix_a = -1;
    } else if (style == 2) {
        look(7);
        grow(b, 0.6);
        b.atkadd += 0.5;
        b.fix_a = -1;
    } else if (style == 3) {
        const double n = p.item_sp.num(20);
        q_ppc(parts()._p_OBJ, b.x, b.y, parts()._p_skill_4_pix, 3);
        look(7);
        b.rsp += n / 3;
        grow(b, n / 30);
        b.atkadd += n / 20;
        b.fix_a = -1;
    } else if (style == 4) {
        q_ppc(parts()._p_OBJ, b.x, b.y, parts()._p_line_t, 3);
        b.lineshot.set(0, 1);
        b.renum = 1;
        look(7);
        grow(b, 0.4);
        b.rsp = 35;
        b.fix_a = -1;
    } else if (style == 5 && b.clone == 0 && eng::irand(3) == 1) {
        c_ef_blured(b.x, b.y, 0.05, s_get_color(eng::irand(9)));
        if (o_bu* c = settled_copy(b)) {
            c->direction += eng::irand(1) == 0 ? -2 : 2;
            if (c->budebu == 0) c->sprite_index = s_qq_type(7);
            c->fix_a = -1;
            c->depth = b.depth - 1;
            c->image_blend = s_get_color(eng::irand(9));
            grow(*c, 0.4);
            c->pp = 1;
            c->type = kStatusKinds[static_cast<int>(eng::irand(6))];
        }
    }
    const double jumps = p.item_sp.num(18);
    if (jumps >= 2) {
        double bonus = 0.05;
        for (double j = 4; j <= 256 && jumps >= j; j *= 2) bonus *= 2;
        bonus *= 1 + get_ab(5) / 100;
        q_show("跳伤", bonus);
        b.atkadd += bonus;
    }
}

// Copies of awakening 8, each turned a degree further to alternate sides.
void awakening_8_copies(o_bu& b, const player* p) {
    if (!p) return;
    double n = 0;
    if (p->ako_8_ff1 > eng::irand(99)) n += 1;
    if (p->ako_8_ff2 > eng::irand(99)) n += 1;
    if (p->ako_8_ff3 > eng::irand(99)) n += 2;
    if (p->ako_8_ff5 > eng::irand(99)) n += 2;
    if (run_num(&system::gunre_num) * 0.5 > eng::irand(99)) n += p->ako_8_ff4;
    if (n > 0 && eng::fps() < 30) n = eng::irand(eng::fps()) > 10 ? 1 : 0;
    for (int i = 0; i < static_cast<int>(n); ++i) {
        if (o_bu* c = clone_bu(b)) c->direction = b.direction + (i % 2 == 0 ? -i : i);
    }
}

}  // namespace

void o_bu::alarm(int n) {
    if (n == 2) {
        eng::instance_destroy(*this);
        return;
    }
    if (n != 1) return;

    player* p = eng::first<player>();
    enemy* e = eng::first<enemy>();
    const bool own = p && myid == p->id();
    bool lord_split = false;
    double noted_hp = 0;

    // ---- marks and the enemy ----
    if (ako_symbol(20) > eng::irand(99)) bu_head_shot = 1;
    if (ako_symbol(23) > eng::irand(99)) sp_cc_flag = 1;
    if (s_out_isex(27) > 0) {
        const double a = get_v2s(4);
        if (a > 10000) atk += eng::rfloor(a / 4);
        else if (a > 1000) atk += eng::rfloor(a / 3);
        else if (a > 500) atk += eng::rfloor(a / 2);
    }
    if (e) {
        noted_hp = e->hp;
        BU_SPEED = e->player_bu_sp;
        if (e->boss_res >= 0) {
            res_flag = q_pres(res, e->boss_res);
            if (res_flag == 0 && s_item_num(81) > 0) res_flag = 1;
        }
        if (e->big_boss > 0 && boss_is_weak(*e) == 0) lord_split = true;
    }
    if (type == 1 || type == 18) nomiss = 1;
    if (BU_SPEED < 1) {
        cri = 0;
        atk = eng::rfloor(atk * BU_SPEED);
    }
    if (no_res == 1 && res_flag == -1) res_flag = 1;
    s_item_do(*this, 65);
    s_item_do(*this, 73, 2);
    if (estar == 1) {
        if (clone == 0) bounce_times += 1;
        if (cri == 1) bounce_cri = get_estar(6);
        atkadd += 0.5 * get_estar(5);
    }

    // ---- the hero's state ----
    if (p) {
        if (p->top_atk > 0) {
            p->top_atk_count += p->top_atk;
            buff_atk += p->top_atk_count;
        }
        if (p->finalatk_add > 0) atk += eng::rfloor(atk * p->finalatk_add / 100);
        const double v1 = ako_ex(1);
        if (v1 > 0 && p->ako_1_on == 1 && own) {
            p->ako_1_on = 0;
            awakening_1_shout(*p, v1);
            SC_Sound_n(283, 1.6);
            atkadd += v1 / 100;
            ptype = 101;
            rsp = 30;
            image_blend = eng::make_colour_rgb(106, 206, 255);
            grow(*this, 0.5);
            sprite_index = s_qq_type(57);
            if (p->supertime == 0) {
                c_ef_blured(x, y, 0.05, image_blend);
                global.GAME_SPEED = 0.1;
                p->supertime = 20;
            }
        }
        if (own && clone == 0 && p->ako_5_count > 0) {
            p->ako_5_count -= 1;
            SC_Sound_n(286, 1 + eng::random(0.2));
            if (o_bu* knife = settled_copy(*this)) {
                knife->sprite_index = sprite_of("spr_qq_knife");
                knife->fix_a = -1;
                knife->depth = depth - 1;
                knife->image_xscale = knife->image_yscale = 1;
                knife->pp = 1;
                knife->hit_sp = 105;
                knife->bu_ako_5_count = 1;
                knife->bounce_times += 1;
            }
        }
        if (p->ako_6_atk > 0) atkadd += p->ako_6_atk / (own ? 100 : 500);
        const double s6 = ako_symbol(6);
        if (s6 > 0) atkadd += s6 * p->ako_6_count / 100;
        if (p->r_jumpatk > 0) atkadd += (1000 - p->y) / 600 * p->r_jumpatk / 100;
        const double A = atk;
        atk += eng::rfloor(A * p->temp_atkl);
        if (p->body_id == 15) {
            atk += eng::rfloor(A * 0.25);
            image_xscale += 0.05;
        }
        if (p->head_id == 15) {
            atk += eng::rfloor(A * 0.25);
            image_xscale += 0.05;
        }
        if (s_out_isex(15) > 0) {
            image_xscale += 0.1;
            atk += eng::rfloor(A * 0.5);
        }
        if (cri == 1) atkadd += 0.5 + get_sp_ability(2) / 100;
        atkadd += p->p_patk.num(2) / 100;
        atkadd += p->xdaren * s_item_num(64);
        atk += p->star_add_atk;
        const double map = p->s_map_v.size() > 3 ? p->s_map_v.num(3) : 1;
        atk = std::max(eng::rfloor(atk * map), 1.0);
        if (p->run_point > 0) atk += eng::rfloor(atk * p->run_point / 100 * p->run_time / 400);
        if (own) {
            if (p->item_sp.num(26) > 0) {
                stype = p->item_sp.num(26) == 1 ? 11 : 12;
                p->item_sp.set(26, 0);
                atkadd += get_ab(5) / 100;
            }
            if (p->item_sp.num(4) >= 300) {
                const double t = s_item_num(35);
                atkadd += t;
                cri = 1;
                image_xscale += 0.3 * t;
                image_yscale = image_xscale;
                image_blend = s_get_color(5);
                p->item_sp.set(4, p->item_sp.num(4) - eng::irand(600));
            }
            hero_4_arrows(*this, *p);
        } else if (lord_split) {
            int summons = 0;
            eng::with<o_jj>([&](o_jj& j) { summons += (j.type == 0 || j.type == 2) ? 1 : 0; });
            atk = std::max(1.0, eng::rfloor(atk / (1 + summons)));
        }
        if (p->item_sp.num(16) >= 4) atkadd += 0.5;
        if (p->item_sp.num(36) > 0) atkadd += p->item_sp.num(36);
        if (p->item_sp.num(35) > 0) atkadd += p->item_sp.num(35) / 60 * get_ab(5) / 100;
        if (global.g_hero == 5)
            atk += std::min(eng::irand(eng::rfloor(get_ab(5) / 100 * get_v2s(5))), protect_enemy(-2));
        if (p->ako_11_count > 0) buff_atk += eng::rfloor(p->ako_11_count * get_v2s(5));
        if (p->elf_skilltopower > 0)
            atk += std::min(eng::irand(eng::rfloor(p->elf_skilltopower)), protect_enemy(-3));
        if (s_is_devil() > 0 && p->devil.num(1) > 0) {
            type = 23;
            image_blend = eng::make_colour_rgb(128, 0, 0);
            if (s_item_do(*this, 96) > 0) {
                atk *= 6;
                buff_atk += eng::rfloor(noted_hp * 0.01);
            }
        }
        if (s_item_num(88) > 0) {
            elec_bu = 1;
            atkadd += run_num(&system::d_reborn_times) * 0.88;
        }
        if (own) count_shot(*this);
        if (p->item_sp.num(13) > 0 && cri != 1) {
            atkadd += 0.5 + get_sp_ability(2) / 100;
            cri = 1;
        }
        if (p->item_sp.num(15) > 0) {
            lineshot.set(0, 1);
            sprite_index = s_qq_type(1);
            rsp = 35;
            fix_a = -1;
        }
    }

    // ---- back in the bullet ----
    if (ako_symbol(16) > eng::irand(99)) {
        if (o_bu* c = settled_copy(*this)) {
            if (c->auto_ <= 0) c->lineshot.set(0, 1);
            c->sp_cc_flag = 1;
            c->sprite_index = s_qq_type(1);
            c->rsp = 35;
            c->pp = 1;
            c->image_xscale = c->image_yscale = 0.2;
        }
    }
    atkadd += spelf_do(37) + spelf_do(47) + spelf_do(54) + spelf_do(89) * get_item_mnum();
    atkadd += pet_skill(0);
    atk += pet_skill(1);
    atkadd += pet_skill(4) + pet_skill(8) + pet_skill(9, 1);

    // ---- arming ----
    pp = 1;
    const double c1 = get_cab(1);
    if (rsp < 30) rsp *= 1 + (1 - 100 / (c1 + 100));
    else rsp += c1 / 20;
    if (bu_evo_45_count <= 0) rsp = std::min(rsp, 50.0);
    atkadd += get_cab(19) / 100;
    atk += eng::rfloor(atk * get_cab(28) / 100);
    atk += eng::rfloor(atk * get_cab(98) / 100 * run_num(&system::sin_die));
    bounce_more = get_cab(72);
    if (auto_ > 0) {
        lineshot.set(0, 0);
        sp_cc_flag = 1;
    }

    // ---- applying (not for copies) ----
    if (clone != 1) {
        bounce_times += s_item_do(*this, 39);
        atk += eng::rfloor(atk * atkadd);
        if (res_flag == 1) {
            atk += eng::rfloor(atk);
            if (global.g_hero == 8) atk += eng::rfloor(atk * get_ab(5) / 100);
        }
        if (res_flag == -1) {
            const double s21 = ako_symbol(21, 0);
            atk -= eng::rfloor(atk * (0.5 - spelf_do(93) / 100 - (s21 > 0 ? s21 : 0) / 100));
            batk = eng::rfloor(batk * 0.5);
        }
        atk += buff_atk;
        if (clone == 0) {
            s_item_do(*this, 31);
            awakening_8_copies(*this, p);
        }
    }

    // ---- closing ----
    if (clone == 1 && lastatk > 0) atk = lastatk;
    if (system* s = eng::first<system>()) {
        s->hud_dps_times += 1;
        s->hud_dps_add += atk;
        s->hud_dps_show = eng::rfloor(s->hud_dps_add / s->hud_dps_times);
    }
    const double f = RBSKILL_do(4);
    if (f > 0) {
        const double floor_atk = std::min(atk, batk);
        const double cut = eng::irand(batk * f);
        if (atk - cut >= floor_atk) atk -= cut;
        else atk = floor_atk;
    }
    atk = std::max(atk, 1.0);
}

}  // namespace game
