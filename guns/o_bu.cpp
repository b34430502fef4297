#include "guns/o_bu.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "bosses/traits.h"
#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "enemies/enemy.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "core/sound.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/particle_catalogue.h"
#include "guns/bridge.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "guns/ob_bu2.h"
#include "player/player.h"
#include "player/abilities.h"

namespace game {

namespace br = gun_bridge;

namespace {

constexpr double kPi = 3.14159265358979323846;

double point_direction(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
    return d < 0 ? d + 360 : d;
}
// Brought into -180..180.
double angle_wrap(double a) {
    a = std::fmod(a, 360);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

double setting(const char* name, double fallback) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (!app || !app->has_field(name)) return fallback;
    return app->get_field(name).num();
}

bool is_hero(double id) {
    player* p = eng::first<player>();
    return p && p->id() == id;
}

// A map factor of the hero; 1 where the map sets none.
double map_factor(const player& p, std::size_t i) {
    return i < p.s_map_v.size() ? p.s_map_v.num(i) : 1;
}

// The opponent is in the duel and can be counted against: alive, fighting, not shielded.
bool in_duel(const enemy& e) { return e.die == 0 && e.pp == 1 && e.boss_wudi <= 0; }

void count_shot(o_bu& b) {
    enemy* e = eng::first<enemy>();
    if (e && is_hero(b.myid) && in_duel(*e)) {
        e->p_bullet += 1;
        e->p_bullet2 += 1;
        b.pb_flag = 1;
    } else {
        b.pb_flag = 0;
    }
}

}  // namespace

// ---- creation ------------------------------------------------------------------------------

void o_bu::create() {
    turn = global.g_turn;
    atk = get_v2s(3);
    batk = atk;
    sy = global.gy;
    lineLx = x;
    lineLy = y;
    lineshot = eng::GArray{0, x, y, 4};
    sprite_index = s_qq_type(0);
    image_xscale = image_yscale = 0.2;
    speed = 0;
    direction = 0;
    config_alpha = (1 - setting("config_alpha", 0)) * 0.8 + 0.2;
    bus_ef = setting("bus_ef", 0);
    hit_ef = setting("hit_ef", 1);
    myid = -1;

    double c = get_cab(40) / 100;
    if (c > 0) atkadd += std::floor(get_v2s(4) / 100) * c;

    if (player* p = eng::first<player>()) {
        double chance = p->db_gun.num(static_cast<std::size_t>(std::max(0.0, global.g_gunid))) +
                        get_sp_ability(1) + (p->item_sp.num(17) >= 2 ? 20 : 0);
        if (chance > eng::irand(99)) cri = 1;
        for (double id : {5, 6, 10, 19, 28, 29, 30, 59}) s_item_do(*this, id);
    }

    bln = 3 + eng::irand(4);
    image_yscale = image_xscale;

    if (get_cab(48) > eng::irand(99)) auto_ = 2;
    if (s_out_isex(35) > 0) {
        image_alpha = 0.5;
        Queue_Shadow.clear();
        for (int i = 0; i < 10; ++i) Queue_Shadow.push(eng::GArray{x, y});
        auto_ = 1;
    }

    res = s_get_qqres(global.g_gunid);
    alarms[1] = 1;
}

// stand-in: the turn-back's attack, colour and hero terms arrive with the player bullet
// copies; this sends one hero bullet from the enemy bullet's place at the opponent's centre.
o_bu* re_bu(ob_bu2& b) {
    o_bu* back = fire_bu(nullptr, b.x, b.y);
    if (back) {
        enemy* e = eng::first<enemy>();
        back->direction = e ? point_direction(b.x, b.y, e->x, e->y + e->digy) : b.direction + 180.0;
        back->image_angle = back->direction;
        back->turn = -1;
    }
    return back;
}

o_bu* fire_bu(eng::Instance* shooter, double x, double y) {
    o_bu* b = eng::instance_create<o_bu>(x, y);
    b->rsp = 20;
    if (player* p = eng::first<player>()) {
        b->direction = p->shotangle;
        if (shooter == p && p->jump > 0) b->spc = p->jump;
    }
    return b;
}

o_bu* clone_bu(o_bu& self) {
    if (self.bu_evo_45_count > 0) return nullptr;
    o_bu* c = eng::instance_create<o_bu>(self.x, self.y);
    // The copy is the source as it stands now, timers included, not a fresh bullet.
    eng::copy_fields(self, *c);
    c->restore_properties(self.snapshot_properties());
    c->image_speed = self.image_speed;
    c->visible = self.visible;
    c->alarms = self.alarms;
    c->atk = c->lastatk = self.atk;
    c->clone = 1;
    count_shot(*c);
    return c;
}

// ---- settling (one step after creation) ------------------------------------------------------

void o_bu::alarm(int n) {
    if (n == 2) {
        eng::instance_destroy(*this);
        return;
    }
    if (n != 1) return;

    // stand-in: the awakening, outfit, treasure, hero-skill and pet terms of the settling
    // arrive with their owners; what is settled here is the enemy's element and slowing, the
    // critical bonus, the outfit percentage, the map factor, the medal terms and the
    // application order, which every term joins.
    enemy* e = eng::first<enemy>();
    if (e) {
        BU_SPEED = e->player_bu_sp;
        if (e->boss_res >= 0) {
            res_flag = q_pres(res, e->boss_res);
            if (res_flag == 0 && s_item_num(81) > 0) res_flag = 1;
        }
    }
    if (type == 1 || type == 18) nomiss = 1;
    if (BU_SPEED < 1) {
        cri = 0;
        atk = std::floor(atk * BU_SPEED);
    }
    if (no_res == 1 && res_flag == -1) res_flag = 1;

    if (player* p = eng::first<player>()) {
        if (cri == 1) atkadd += 0.5 + get_sp_ability(2) / 100;
        atkadd += p->p_patk.num(2) / 100;
        atk += p->star_add_atk;
        atk = std::max(eng::rfloor(atk * map_factor(*p, 3)), 1.0);
        if (is_hero(myid)) count_shot(*this);
    }

    pp = 1;
    double c1 = get_cab(1);
    if (rsp < 30) rsp *= 1 + (1 - 100 / (c1 + 100));
    else rsp += c1 / 20;
    if (bu_evo_45_count <= 0) rsp = std::min(rsp, 50.0);
    atkadd += get_cab(19) / 100;
    atk += std::floor(atk * get_cab(28) / 100);
    atk += std::floor(atk * get_cab(98) / 100 * br::sys_num("sin_die"));
    bounce_more = get_cab(72);
    if (auto_ > 0) {
        lineshot.set(0, 0);
        sp_cc_flag = 1;
    }

    s_item_do(*this, 65);
    s_item_do(*this, 73, 2);
    if (clone != 1) {
        bounce_times += s_item_do(*this, 39);
        if (clone == 0) s_item_do(*this, 31);
        atk += eng::rfloor(atk * atkadd);
        if (res_flag == 1) atk += std::floor(atk);
        if (res_flag == -1) {
            atk -= std::floor(atk * 0.5);
            batk = std::floor(batk * 0.5);
        }
        atk += buff_atk;
    }
    if (clone == 1 && lastatk > 0) atk = lastatk;
    atk = std::max(atk, 1.0);
}

// ---- flight ----------------------------------------------------------------------------------

// The segment to the partner cuts enemy bullets until its count is spent.
void o_bu::link_step() {
    o_bu* partner = eng::find<o_bu>(line);
    if (!partner) {
        q_ppc_line(x, y, lineLx, lineLy, parts()._p_pixel_out_t, 25);
        line = -1;
        return;
    }
    if (bu_evo_43_count > 0 && std::hypot(partner->x - x, partner->y - y) > 300) bu_evo_43_count = 2;
    const bool stretched = bu_evo_43_count > 1;
    const eng::Shape cut = eng::Shape::segment(x, y, partner->x, partner->y);
    eng::with<ob_bu2>([&](ob_bu2& e) {
        if (line < 0) return;
        double cost = 0;
        if (e.sp_cc_flag == 0) cost = 1;
        else if (e.undestroy == 0 && stretched) cost = 3;
        eng::Shape s;
        if (cost == 0 || !eng::instance_shape(e, s) || !eng::shapes_overlap(cut, s, true)) return;
        if (lineCount > 0) {
            c_ef_blured(e.x, e.y, 0.01, 0xFFFFFF);
            // stand-in: an evolved link's turn-back of the bullet (re_bu) arrives with the
            // player bullet copies; the bullet is only erased.
            eng::instance_destroy(e);
            lineCount -= cost;
        }
        if (lineCount <= 0) line = -1;
    });
    lineLx = partner->x;
    lineLy = partner->y;
}

void o_bu::step() {
    if (pp == 0) return;
    const double GS = global.GAME_SPEED;
    const double g = GS * BU_SPEED;
    if (g == 0) {
        image_speed = 0;
        speed = 0;
        return;
    }
    if (atk_atime > 0) atk_atime -= 1;

    enemy* e = eng::first<enemy>();
    if (must_hit_y > -2000) {
        if (!e || e->die > 0) {
            eng::instance_destroy(*this);
            return;
        }
        image_xscale += 0.1 * g;
        image_yscale += 0.1 * g;
        x = e->x - must_hit_x;
        y = e->y - must_hit_y;
        rsp = 0;
    }

    image_speed = no_imgs > 0 ? 0 : g;
    if (fix_a > 0) {
        image_angle = direction + fix_a;
        fix_a += g * rsp * 3;
    } else {
        image_angle = direction;
    }

    if (auto_ > 0 && !home(e, g)) return;

    const double W = eng::world().room_width(), H = eng::world().room_height();
    if (pp == 1) {
        if (line >= 0) link_step();
        bool wide = auto_ > 0 || type == 18;
        double m = wide ? 400 : 100;
        bool out = x > W + m || x < -m || y > H + (wide ? 400 : 0) || y < -m;
        isOutRoom = out ? 1 : 0;
        if (out) {
            if (turn == -1) {
                eng::instance_destroy(*this);
                return;
            }
            if (counter == 1) {
                double t = turn;
                if (type == 1 || type == 18) {
                    if (e && e->big_boss <= 0)
                        ef_text(e->x + eng::random_range(-20, 20),
                                    e->y + e->digy - e->heady - 50 - eng::random(20), "?");
                    eng::instance_destroy(*this);
                } else {
                    bullet_return_fire(*this);
                }
                // One pull draws at most one return shot, however many of its bullets miss.
                eng::with<o_bu>([t](o_bu& b) {
                    if (b.turn == t) b.turn = -1;
                });
                turn = -1;
                if (!alive()) return;
            }
        }
    }

    if (bu_evo_11_count > 0) {
        if (rsp > 2) rsp -= 0.5 * g;
        y -= g;
    }
    if (bu_evo_50_count > 0) {
        if (rsp < 4) rsp += 0.2 * g;
        if (image_alpha < 1) image_alpha += 0.05 * g;
    }

    if (stype == 1) {
        y += rsp * g;
        rsp += g;
        x += dir * g;
        atime += 1;
        check_col(*this);
        if (!alive()) return;
    } else if (stype == 11 || stype == 12) {
        x += rsp * g * eng::dcos(direction);
        y -= rsp * g * eng::dsin(direction);
        rsp += g;
        atime += 1;
        check_col(*this);
        if (!alive()) return;
    } else if (stype == 56) {
        // stand-in: the falling gun that answers a finisher arrives with lord 69.
        kill = 0;
        eng::instance_destroy(*this);
        return;
    } else {
        fly_substeps(e, g, W, H);
        if (!alive()) return;
        speed = 0;
    }

    if (global.gy > sy) {
        y += global.gy - sy;
        sy = global.gy;
    }
    if (cri == 1 && budebu == 0) {
        if (ctime < 0) ctime = 4;
        else ctime -= GS;
    }
}

bool o_bu::home(enemy* e, double g) {
    auto_to_die += g;
    if (auto_to_die > 6000) {
        eng::instance_destroy(*this);
        return false;
    }
    if (autoatk == -1) {
        autoatk = 1.2 * atk;
        rsp = 15;
        if (stype == 1) stype = 2;
    }
    if (e && e->mask_index != sprite_of("spr_mask3")) {
        double tx = e->x, ty = e->y + e->digy - 10;
        double err = angle_wrap(direction - point_direction(x, y, tx, ty));
        double ae = std::fabs(err);
        auto basic = [&] { direction = direction - std::max(ae / 30, rsp / 5) * eng::sign(err) * g; };
        if (auto_ == 4 || auto_ == 3) {
            if (e->die_drop == 1) {
                c_ef_circle(x, y, 0.1, image_blend);
                eng::instance_destroy(*this);
                return false;
            }
        }
        if (auto_ == 4) {
            basic();
            if (atime2 > 60) {
                rsp = 12;
            } else if (rsp > 0) {
                rsp -= 0.15 * g;
            } else {
                fix_a += 10 * g;
                double before = atime2;
                atime2 += g;
                if (before <= 60 && atime2 > 60) c_ef_circle(x, y, 0.2, image_blend);
            }
            if (ae > 2 && rsp > 10) direction = direction - ae / 15 * g * eng::sign(err);
        } else if (auto_ == 3) {
            basic();
            rsp += 0.05 * g;
            if (rsp > 5) rsp = 15;
            image_xscale = std::min(1.0, image_xscale + 0.01 * g);
            if (ae > 2 && rsp > 5) direction = direction - ae / 4 * g * eng::sign(err);
        } else if (auto_ == 2) {
            basic();
            if (ae > 2) {
                rsp += 0.1 * g;
                if (rsp > 20) {
                    direction = direction - ae / 4 * g * eng::sign(err);
                    rsp = 25;
                }
            }
        } else if (stype == 2) {
            // Launched spikes fly outward first, then home.
            if (rsp < 17) {
                rsp += 0.2;
                double away = angle_wrap(direction - point_direction(tx, ty, x, y));
                direction = direction - (away + eng::irand(40) - 80) * g;
            } else {
                image_xscale += eng::random(0.2);
                rsp = 4 + eng::irand(12);
                stype = 0;
            }
        } else {
            basic();
            if (ae > 2) {
                rsp += 0.1 * g;
                if (auto_ == 12) {
                    if (image_xscale < 0.8) image_xscale += 0.004 * g;
                    else {
                        direction = direction - ae / 4 * g * eng::sign(err);
                        rsp = 25;
                    }
                } else if (image_xscale < 1) {
                    image_xscale += 0.004 * g;
                    image_yscale += 0.004 * g;
                    atk = std::floor(autoatk * image_xscale);
                } else {
                    direction = direction - ae / 4 * g * eng::sign(err);
                    rsp = 25;
                }
            }
        }
    }
    if (autotime < 0) autotime = 20 + eng::count<o_bu>();
    else autotime -= 1;
    return true;
}

void o_bu::fly_substeps(enemy* e, double g, double W, double H) {
    const double L = rsp * g;
    if (bu_evo_45_count <= 0) {
        if (L > 20) step_lv = 3;
        else if (eng::fps() < 10) step_lv = 1;
        else if (eng::fps() < 30) step_lv = 2;
    }
    const int n = std::max(1, static_cast<int>(step_lv));
    for (int i = 0; i < n; ++i) {
        double dx = L / n * eng::dcos(direction), dy = -L / n * eng::dsin(direction);
        bool may = bounce_times > 0;
        bool chance = false;
        if (!may && bounce_more > eng::irand(99)) may = chance = true;
        if (may) {
            bool side = x + dx > W || x + dx < 0;
            bool edge = y + dy < 0 || y + dy > H;
            if (side) direction = 180 - direction;
            if (edge) direction = 360 - direction;
            if (side || edge) bounce(e, chance);
        }
        x += dx;
        y += dy;
        if (turn != -2) {
            check_col(*this);
            if (!alive()) return;
        }
    }
}

void o_bu::bounce(enemy* e, bool chance) {
    if (bounce_cri > 0) {
        double f = eng::fps();
        if (f < 15) bounce_cri = 0;
        else if (f < 40) bounce_cri = eng::irand(bounce_cri);
    }
    SC_Sound_n(7, 3);
    for (int k = 0; k < static_cast<int>(bounce_cri); ++k) {
        o_bu* s = fire_bu(nullptr, x, y);
        s->cri = 3;
        s->atk = std::floor(batk / 3);
        s->sprite_index = sprite_index;
        s->direction = e ? point_direction(x, y, e->x, e->y + e->digy) + eng::irand2(-15, 15)
                         : direction - 180;
        s->image_blend = 0xFF0292;
        s->image_xscale = s->image_yscale = 0.4;
        s->fix_a = 1;
        s->myid = myid;
        s->res = res;
        s->spc = spc;
    }
    bounce_cri = 0;
    if (chance) bounce_more *= 0.8;
    else bounce_times -= 1;
    if (bu_evo_45_count > 0) {
        bu_evo_45_count += 1;
        atk_times += 1;
        atk = std::max(1.0, atk - buff_atk);
        buff_atk = e ? std::floor(e->hp * atk_times / 10) : 0;
        atk += buff_atk;
        bu_evo_45_list.push(x);
        bu_evo_45_list.push(y);
        SC_Sound_n(139, 2);
    } else {
        int count = eng::count<o_bu>();
        double f = eng::fps();
        if (f < 15 && count > 300) bounce_times = 0;
        else if (f < 30 && count > 200) bounce_times = eng::irand(bounce_times);
        atk += std::floor(atk * 0.4);
    }
    image_xscale += 0.1;
    image_yscale += 0.1;
    c_ef_blured(x, y, 0.01, 0xFFFFFF);
    lineshot.set(1, x);
    lineshot.set(2, y);
    rsp += 1;
}

// ---- return fire ---------------------------------------------------------------------------

void bullet_return_fire(o_bu&) {
    enemy* e = eng::first<enemy>();
    if (!e || e->big_boss >= 59 || e->die != 0 || e->max_xuli >= 600 || e->freeze > 0) return;
    for (double trait : {e->boss, e->boss2}) {
        if (trait == 0) break;
        if (trait == 4 || trait == 14 || trait == 24) s_boss_skill(*e, trait);
    }
    eng::Instance* shot = nullptr;
    if (e->is_sin >= 1 && e->is_sin <= 6) {
        shot = fire_e(*e, 701 + 10 * e->is_sin);
    } else if (e->is_sin == 7) {
        if (get_v2s(4) > 0) set_v2s(4, 1);
    } else {
        shot = fire_e(*e, e->gunid);
    }
    if (e->gtime > 0) e->counter_flag = 1;
    if (shot) shot->set_field("counter_flag", 1);
    awake_boss(5);
    ef_text(e->x + eng::random_range(-20, 20), e->y + e->digy - e->heady - 50 - eng::random(20), "!");
    ac_eneny(0, 24, 0, 7);
    ac_eneny(0, 8, 0, 7);
}

// ---- hits taken, removal, drawing ---------------------------------------------------------------

void o_bu::user_event(int n) {
    if (n != 0) return;
    if (atk_times > 0) {
        atk_times -= 1;
        atk_atime = atk_step;
        turn = -1;
        if (ptype == 1) rsp = 15;
        if (hit_sp == 123) {
            if (eng::fps() < 5) atk_times = 0;
            else if (eng::fps() < 30) atk_times -= eng::irand(atk_times);
        }
        return;
    }
    if (type == 122) {
        int bomblets = static_cast<int>(2 * get_v2s(v2s_awake_times));
        for (int i = 0; i < bomblets; ++i) {
            o_bu* b = fire_bu(nullptr, x, y);
            b->res = res;
            b->rsp = -15 + eng::random_range(-5, 5);
            b->pp = 1;
            b->auto_ = 12;
            b->hit_sp = 122;
            b->turn = -1;
            b->image_blend = 0xFF73F7;
            b->stype = 1;
            b->sprite_index = s_qq_type(6);
            b->sp_cc_flag = 1;
            b->atk_atime = 5;
        }
    }
    eng::instance_destroy(*this);
}

void o_bu::destroy() {
    Queue_Shadow.clear();
    if (isOutRoom == 1) {
        ac_eneny(0, 29, 0);
        ac_eneny(0, 34, 0);
        enemy* e = eng::first<enemy>();
        if (pb_flag == 1 && nomiss == 0 && e && in_duel(*e)) e->p_bullet -= 1;
    }
    // stand-in: the knife mark, the exit badges, the trick-shot challenge, beam ends and the
    // finisher's bomb arrive with the awakenings, badges, beams and bombs.
}

void o_bu::draw() {
    const int spr = static_cast<int>(sprite_index);
    if (bus_ef == 1) {
        double back = speed;
        eng::draw_sprite_ext(spr, image_index, x - back * eng::dcos(image_angle), y + back * eng::dsin(image_angle),
                             image_xscale * 1.1, image_yscale * 1.1, image_angle, 0x000001,
                             image_alpha * config_alpha * 0.5);
    }
    if (lineshot.num(0) > 0) {
        eng::draw_set_colour(static_cast<int>(image_blend));
        eng::draw_set_alpha(config_alpha);
        eng::draw_line_width(lineshot.num(1), lineshot.num(2), x, y, lineshot.num(3));
        eng::draw_set_alpha(1);
        return;
    }
    eng::draw_sprite_ext(spr, image_index, x, y, image_xscale, image_yscale, image_angle,
                         static_cast<int>(image_blend), image_alpha * config_alpha);
}

}  // namespace game
