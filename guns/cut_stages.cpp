// After the opponent, the same bullet meets what else floats in the duel: the enemy bullets
// it can cut or swallow, the runes, the sloth devil's runes and the final lord's tokens.
#include <cmath>
#include <vector>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "effects/effects.h"
#include "effects/fx_util.h"
#include "effects/gain_fx.h"
#include "engine/util/random.h"
#include "engine/world/shape.h"
#include "engine/world/world.h"
#include "growth/awakening.h"
#include "guns/bombs.h"
#include "guns/enemy_fire.h"
#include "guns/fire.h"
#include "guns/hit_kinds.h"
#include "guns/lord_shots.h"
#include "guns/o_rune.h"
#include "guns/shot_kit.h"
#include "objects/ef_circle.h"
#include "objects/enemy.h"
#include "objects/o_bu.h"
#include "objects/o_jj.h"
#include "objects/ob_bu2.h"
#include "objects/player.h"
#include "player/hp.h"
#include "skills/ef_blackhole.h"
#include "skills/o_anima.h"
#include "skills/summon.h"

namespace game {

namespace {

constexpr double kWhite = 0xFFFFFF;
constexpr double kPink = 0xFF73F7;   // (247, 115, 255)
constexpr double kDark = 0x202020;

player* hero() { return eng::first<player>(); }
// With no hero in the world nobody owns the bullet and this is false; s_fire stamps the hero's id
// into `myid`.
bool own_bullet(const o_bu& b) {
    const player* p = hero();
    return p && b.myid == static_cast<double>(p->id());
}

bool overlap(const eng::Instance& a, const eng::Instance& b) {
    // An instance that yields no shape overlaps nothing, so it is passed over and not treated as a
    // hit.
    eng::Shape sa, sb;
    return eng::instance_shape(a, sa) && eng::instance_shape(b, sb) && eng::shapes_overlap(sa, sb, true);
}

void ring(double x, double y, double size, double colour = kWhite) { c_ef_blured(x, y, size, colour); }

// The bullet's hit-used event; false once the bullet is gone.
bool spend(o_bu& b) {
    // The event runs only on a living bullet, so spending a dead one again does nothing. The event
    // may also leave the bullet alive, which is why callers test the result and do not assume it
    // has gone.
    if (b.alive()) b.user_event(0);
    return b.alive();
}

// A hole of strength `size` living `life` steps: black, white for the evolved gun's (3),
// pink for one that eats the hero's bullets (2).
ef_blackhole* black_hole(double x, double y, double size, double kind, double life) {
    const double colour = kind == 3 ? 0xFFFFFF : kind == 2 ? kPink : 0x000000;
    return c_blackhole(x, y, kind, size, life, colour);
}

// Enemy bullets present now, in creation order: destroying one never upsets the walk.
std::vector<ob_bu2*> enemy_bullets() {
    std::vector<ob_bu2*> v;
    eng::with<ob_bu2>([&](ob_bu2& e) { v.push_back(&e); });
    return v;
}

// ---- enemy bullets ------------------------------------------------------------------------------

double erase_class(const o_bu& b, const ob_bu2& e) {
    // Class 3 and class 0 are left alone by the caller; 1 and 2 are cut. A bullet with
    // `sp_cc_flag` 2, such as the one gun 56 fires, gives 2 to a bubble of gun 11 but 0 to a shard
    // of gun 5, which flies past it.
    if (e.undestroy > 0) return 3;
    if (e.sp_cc_flag == 0) return 1;
    return b.bu_evo_11_count > 0 ? e.sp_cc_flag : 0;
}

// The evolved shots of guns 5 and 11 cut bullets; a shard shrinks and a bubble swells with each.
bool erasing_stage(o_bu& b) {
    // A bullet that does not cut at all returns true, because the result says whether the bullet
    // lives on, not whether it cut something.
    if (b.budebu != 1) return true;
    for (ob_bu2* e : enemy_bullets()) {
        if (!e->alive() || !overlap(b, *e)) continue;
        const double cls = erase_class(b, *e);
        if (cls != 1 && cls != 2) continue;
        ring(e->x, e->y, 0.01);
        eng::instance_destroy(*e);
        if (b.bu_evo_5_count > 0) {
            // A shard at scale 1 goes to 0.7, 0.4 and 0.1 over three cuts; the fourth finds it too
            // small to shrink and spends it.
            if (b.image_xscale > 0.2) {
                b.image_xscale -= 0.3;
                b.image_yscale -= 0.3;
            } else {
                ring(b.x, b.y, 0.01, kPink);
                if (!spend(b)) return false;
            }
        } else if (b.bu_evo_11_count > 0) {
            // Each cut adds 0.1 to 0.2 of scale and 1 to `atkadd`. From scale 1 that takes roughly
            // six to ten cuts; once at 2, the next cut spends the bubble.
            if (b.image_xscale < 2) {
                const double grow = 0.1 + eng::random(0.1);
                b.image_xscale += grow;
                b.image_yscale += grow;
                b.atkadd += 1;
                SC_Sound_n(16, 2 + eng::cosmetic_rng().random(0.2));
            } else {
                ring(b.x, b.y, 0.01);
                if (!spend(b)) return false;
            }
            // A class 2 bullet costs the bubble itself, even if it has only just grown from this
            // same cut.
            if (cls == 2) {
                ring(b.x, b.y, 0.1);
                if (!spend(b)) return false;
            }
        }
    }
    return true;
}

// Returns nothing because the bullet is never spent here: it rubs out what it touches and flies
// on. Only bullets with no `sp_cc_flag` that still wear the plain sprite go; one given another
// style by its gun pattern is left alone.
void eraser_stage(o_bu& b) {
    if (b.type != 5) return;
    const double plain = s_qq_type(0);
    for (ob_bu2* e : enemy_bullets()) {
        if (!e->alive() || e->sp_cc_flag != 0 || e->sprite_index != plain || !overlap(b, *e)) continue;
        ring(e->x, e->y, 0.01);
        eng::instance_destroy(*e);
    }
}

// A black-hole shot that meets the devil's own hole wipes the screen of every bullet.
void clear_screen(const o_bu& b) {
    // Neither `undestroy` nor `sp_cc_flag` is asked here, so bullets that withstand the ordinary
    // cuts go as well.
    for (ob_bu2* e : enemy_bullets()) {
        if (!e->alive()) continue;
        ring(e->x, e->y, 0.01, kDark);
        eng::instance_destroy(*e);
    }
    // The shots are listed before any is spent, since the hit event may create or destroy bullets
    // during the walk. The list includes the bullet that caused the wipe, so it is spent along
    // with the others.
    std::vector<o_bu*> shots;
    eng::with<o_bu>([&](o_bu& s) { shots.push_back(&s); });
    for (o_bu* s : shots) {
        if (!s->alive()) continue;
        ring(s->x, s->y, 0.01, kDark);
        spend(*s);
    }
    // irand includes its upper bound, so this is one chance in six.
    if (eng::irand(5) == 5) {
        ac_aac(b, 208);
        if (succubus_chaos() != 1) {
            obj_finalbomb* f = make_finalbomb(360, 640, -10, 0);
            f->cri = 1;
        }
    }
    ring(360, 640, 2, kDark);
    c_ef_hit(360, 640, 2, kWhite);
    if (eng::Instance* r = c_ef_blured(360, 640, 1, kWhite)) r->sprite_index = sprite_of("spr_projectile");
    SC_Sound_n(139, 0.8);
}

bool black_hole_stage(o_bu& b) {
    if (b.type != 17) return true;
    for (ob_bu2* e : enemy_bullets()) {
        if (!e->alive()) continue;
        double cls = 0;
        // The evolved gun's shot is tested first and takes a bullet whatever its `sp_cc_flag`, as
        // long as `undestroy` is 0. A plain shot takes only those with flag 0, so a bullet with
        // flag 2 passes through it.
        if (e->undestroy == 0 && b.bu_evo_47_count > 0) cls = 2;
        else if (e->sp_cc_flag == 0) cls = 1;
        if (cls == 0 || !overlap(b, *e)) continue;
        // Type 47 is what gun pattern 47 gives its bullet. It must be caught before the ordinary
        // swallowing below, which would destroy it and leave one hole with no wipe. The loop also
        // ends here, as the list now holds dead bullets.
        if (e->type == 47) {
            clear_screen(b);
            return b.alive();
        }
        eng::instance_destroy(*e);
        // Made before the bullet is spent, from its place and scale. At scale 1 the hole has a
        // strength of 1 to 2 and lives 120 to 240 steps.
        black_hole(b.x, b.y, b.image_xscale * (1 + eng::random(1)), cls == 2 ? 3 : 1, 120 * (1 + eng::random(1)));
        if (!spend(b)) return false;
    }
    return true;
}

// ---- runes --------------------------------------------------------------------------------------

void rune_effect(o_bu& b, o_rune& r) {
    // The rune's `image_index` is its face and picks the effect. A face must set `goes_on` to let
    // the bullet fly on; otherwise it is spent at the end, after the effect has read its place,
    // scale and direction.
    const double face = r.image_index, D = get_v2s(v2s_difficulty);
    player* p = hero();
    bool goes_on = false;
    switch (static_cast<int>(face)) {
        case 0:
            if (p) {
                // With `num` 3 and difficulty 2 the gain is 12. It is added to slot 4 and through
                // s_add_atk, and the flying token carries the same number.
                const double n = r.num * 2 * D;
                p->p_patk.set(4, p->p_patk.num(4) + n);
                s_add_atk(n);
                if (ef_to_point* t = ef_tp(r.x, r.y, p, 2, shot::palette(5))) t->num = n;
            }
            break;
        case 1: q_pcure2(r.x, r.y, r.num * D); break;
        case 2:
            set_v2s(v2s_coins, get_v2s(v2s_coins) + r.num * 5);
            if (p) ef_tp(r.x, r.y, p, 3, shot::palette(4));
            break;
        case 3:
            // At zero or below, the count is left as it is and the rune gives nothing, though the
            // bullet is still spent.
            if (get_v2s(v2s_ammo) > 0) {
                set_v2s(v2s_ammo, get_v2s(v2s_ammo) + r.num * 5);
                if (p) ef_tp(r.x, r.y, p, 4, shot::palette(2));
            }
            break;
        case 4:
            // The bullet flies on stronger, and the stages after this one already meet it at its
            // larger scale.
            b.atk *= 2;
            b.image_xscale += 0.5;
            b.image_yscale += 0.5;
            b.rsp += 5;
            goes_on = true;
            break;
        case 5: {
            auto* c = static_cast<ef_circle*>(c_ef_circle(r.x, r.y, 4, kWhite));
            c->type = 1;
            c->all_flag = 1;
            break;
        }
        case 6:
            b.type = 20;
            goes_on = true;
            break;
        case 7:
            b.type = 21;
            goes_on = true;
            break;
        case 8: black_hole(b.x, b.y, 2, 1, 300); break;
        case 9:
            // The turns run -4, -2, 0, 2, 4 and 6 degrees, so one copy keeps the old course. The
            // copies are taken first, while the original is still whole; the original is then
            // spent.
            for (int i = 0; i < 6; ++i)
                if (o_bu* c = clone_bu(b)) c->direction = b.direction + 2 * i - 4;
            break;
        case 10: {
            // Three to eight orbs, evenly spaced: four of them leave at 0, 90, 180 and 270
            // degrees.
            const int n = 3 + static_cast<int>(eng::irand(5));
            for (int i = 0; i < n; ++i) c_jj_orb(r.x, r.y, 0, i * 360.0 / n, 13, 301);
            break;
        }
        // An unknown face does nothing and does not cost the bullet.
        default: goes_on = true; break;
    }
    if (!goes_on) spend(b);
}

bool rune_stage(o_bu& b) {
    std::vector<o_rune*> runes;
    eng::with<o_rune>([&](o_rune& r) { runes.push_back(&r); });
    for (o_rune* r : runes) {
        // A rune's effect may have spent the bullet, so this is asked before each further rune; a
        // dead bullet must not break another.
        if (!b.alive()) return false;
        if (!r->alive() || r->pp != 1 || !overlap(b, *r)) continue;
        // Marked broken before its effect runs, so neither this bullet nor a copy of it can set
        // off the same rune twice.
        r->pp = 2;
        ring(r->x, r->y, 0.05);
        snd_play(4, SndGroup::skill);
        const double face = r->image_index;
        if (face == 10) ako_to_suc(33, 1, 1);
        else ako_to_suc(33, 5, 0);
        // The four faces that pay the hero directly (attack, cure, coins, ammunition) are counted
        // separately as well.
        if (face >= 0 && face <= 3) {
            ako_to_suc(33, 0, 1);
            ac_fc(36, 1, 800, 133, 7);
        }
        rune_effect(b, *r);
    }
    return b.alive();
}

// The devil fires a pattern and its bullet is moved to the broken rune.
eng::Instance* fire_from(enemy& devil, double pattern, const eng::Instance& at) {
    eng::Instance* shot = fire_e(devil, pattern);
    // fire_e returns the devil itself when the pattern made no bullet. Without this test the lines
    // below would move the devil onto the rune.
    if (!shot || shot == &devil) return nullptr;
    shot->x = at.x;
    shot->y = at.y;
    return shot;
}

void sin_rune_effect(o_bu& b, o_rune2& r, enemy* devil) {
    player* p = hero();
    // Faces 4 and 9 need the devil to fire for them and do nothing once it is gone; the others
    // work without it.
    switch (static_cast<int>(r.image_index)) {
        case 4:
            if (devil) fire_from(*devil, 742, r);
            break;
        case 5: {
            auto* c = static_cast<ef_circle*>(c_ef_circle(r.x, r.y, 2, kWhite));
            c->type = 2;
            c->all_flag = 1;
            c->spp = 0.02;
            break;
        }
        case 6:
            // Added to what is left, not set, so two such runes in a row make 240 steps.
            if (p) p->freeze += 120;
            break;
        case 7:
            if (p) p->ffire += 240;
            break;
        case 8: {
            // Kind 2 eats the hero's bullets. It is three to six times the bullet's scale and
            // lasts 240 to 720 steps.
            ef_blackhole* h = black_hole(b.x, b.y, b.image_xscale * (3 + eng::random(3)), 2, 240 * (1 + eng::random(2)));
            h->image_blend = kPink;
            break;
        }
        case 9:
            if (devil) {
                // Seven shots, 4 degrees apart. Each goes through fire_e, which takes aim again,
                // so any scatter in the aim comes on top of the turn.
                for (double turn : {-12, -8, -4, 0, 4, 8, 12}) {
                    if (eng::Instance* s = fire_from(*devil, 743, r)) s->direction += turn;
                }
            }
            break;
        case 10: {
            const int n = 7 + static_cast<int>(eng::irand(7));
            for (int i = 0; i < n; ++i) jj::c_jj_hostile(r.x, r.y, i * 360.0 / n, 13, 301);
            break;
        }
        default: break;
    }
}

void sin_rune_stage(o_bu& b) {
    // Only the hero's own bullets count here, unlike at the ordinary runes. The bullet is not
    // spent either, so one shot can break several of these runes.
    if (!own_bullet(b)) return;
    std::vector<o_rune2*> runes;
    eng::with<o_rune2>([&](o_rune2& r) { runes.push_back(&r); });
    const double D = get_v2s(v2s_difficulty);
    for (o_rune2* r : runes) {
        if (!r->alive() || r->pp != 1 || !overlap(b, *r)) continue;
        r->pp = 2;
        ring(r->x, r->y, 0.05);
        snd_play(4, SndGroup::skill);
        // Null when the rune's owner has left the world or is no enemy; the rune still breaks and
        // its effect still runs.
        enemy* devil = dynamic_cast<enemy*>(eng::world().find(r->myid));
        if (devil) {
            // Slot 3 holds the face the devil wants broken. A match raises `bbsafe` by 0.05 plus
            // 0.01 for each difficulty step below 6, so 0.09 at difficulty 2, and draws the next
            // face. A wrong one takes 60 off the timer in slot 1, but never below zero.
            if (r->image_index == devil->boss_skill_v.num(3)) {
                devil->bbsafe += 0.05 + 0.01 * (6 - D);
                devil->boss_skill_v.set(3, eng::irand2(4, 5 + devil->boss_skill_v.num(2)));
            } else {
                ac_eneny(0, 74, 1);
                ac_eneny(0, 74, 3);
                devil->boss_skill_time.set(1, std::max(0.0, devil->boss_skill_time.num(1) - 60));
            }
        }
        sin_rune_effect(b, *r, devil);
    }
}

void token_stage(o_bu& b) {
    if (!own_bullet(b)) return;
    // The pick is made with the bullet's position, not its shape, and a miss leaves the bullet
    // untouched.
    if (!anima_pick(b.x, b.y)) return;
    ring(b.x, b.y, 0.05);
    snd_play(4, SndGroup::skill);
    spend(b);
}

}  // namespace

// Each stage needs a living bullet, so the walk stops as soon as one stage reports it gone. The
// runes come after the cutting stages, so a type given by a rune has no effect on cutting until
// the next call.
void cut_stages(o_bu& b) {
    if (!erasing_stage(b)) return;
    eraser_stage(b);
    if (!black_hole_stage(b)) return;
    if (!rune_stage(b)) return;
    sin_rune_stage(b);
    if (!b.alive()) return;
    token_stage(b);
}

}  // namespace game
