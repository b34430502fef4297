// The input stage of the hero's Step: touches, mouse and keys to fire, jump, skill, gun
// change, awakening skills, the lord-fight pads and the lock reticle; the reload countdown
// and the trigger.
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "core/app_services.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/pet_hooks.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "guide/guide.h"
#include "guns/fire.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/energy.h"
#include "player/feedback.h"
#include "player/jump.h"
#include "player/run_fields.h"
#include "player/spbtn.h"
#include "player/stages.h"

namespace game {

namespace {

// Touch slots polled each step. The slot index is what self.skip and self.autoshot_flag hold.
constexpr int kSlots = 3;

// Where design points and touches land in the room, through the view of this step.
struct Mapping {
    // View corner, then room units per design unit across (s) and down (sy). Hit radii and key
    // boxes scale by s in both directions.
    double vx, vy, s, sy;
    double room_x(double dx) const { return vx + dx * s; }
    double room_y(double dy) const { return vy + dy * sy + global.dpi_fix_y; }
};

double dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// An unsigned speed; the callers put the minus sign on it for walking left.
double walk_speed(player& self) { return 5 + s_item_do(self, 2); }

bool lord_pads(const player& self) { return self.boss_time == 1 && self.move_type == 1; }

// Tutorial steps at which a control is locked.
bool skill_key_locked() {
    // Step 20 alone depends on g_guide2: locked at 0 and 1, free from 2 on.
    double g = global.g_guide;
    return (g >= 1 && g <= 19) || (g == 20 && global.g_guide2 < 2);
}
bool gun_key_locked() {
    double g = global.g_guide;
    return (g >= 1 && g <= 6) || (g == 17 && guide_now() == 0) || g == 18 ||
           (g == 20 && global.g_guide2 > 0);
}
bool trigger_locked() {
    double g = global.g_guide;
    return g == 1 || g == 7 || g == 17 || g == 18 || (g == 2 && global.g_guide2 > 0) ||
           ((g == 6 || g == 19) && guide_now() != 0) || (g == 20 && global.g_guide2 > 0);
}

// A bottom key: its hit box on the mapped centre, and 50 room units more below it.
struct Key {
    // Centre in design units, then half the width and half the height.
    double cx, cy, bw, bh;
    bool hit(const Mapping& m, double tx, double ty) const {
        double mx = m.room_x(cx), my = m.room_y(cy);
        return tx >= mx - bw * m.s && tx <= mx + bw * m.s && ty >= my - bh * m.s &&
               ty <= my + bh * m.s + 50;
    }
};
Key bottom_key(double size, bool left) {
    // Size 1 on the left gives centre (85, 1235), so the key spans x 0 to 170 and y 1190 to 1280.
    // On the right the centre is x 635.
    double bw = 85 * size, bh = 45 * size;
    return {left ? bw : 720 - bw, 1280 - bh, bw, bh};
}

void end_stance() { ako_5_do(); }

// Holding a side pad (or its key) walks the hero that way, ramping the ease in.
void hold_side(player& self, bool right) {
    // Kept from before the change, so that the last line can tell a turn from a continued walk.
    double was = self.move_dir;
    self.move_dir = right ? 1 : 0;
    self.rhsp = right ? walk_speed(self) : -walk_speed(self);
    // Marks a walk that ends with the finger: release_walk drops the ease only when this is 1.
    self.hsp_stop = 1;
    if (right) self.move_right_on = 1;
    else self.move_left_on = 1;
    end_stance();
    // A turn starts the ease again, either way.
    if (self.move_dir != was) self.hsp_at = 0;
}

void ramp(player& self, bool side_held) {
    // The ease climbs by 6 a call at GAME_SPEED 1, so it reaches the cap of 100 on the 17th call.
    if (!side_held) self.hsp_at = 0;
    else self.hsp_at = std::min(100.0, self.hsp_at + 6 * global.GAME_SPEED);
}

void release_walk(player& self) {
    // After the turn pad hsp_stop is 0, so letting go keeps the ease and the hero goes on moving.
    if (self.hsp_stop == 1) self.hsp_at = 0;
    self.move_on = self.move_left_on = self.move_right_on = 0;
}

// The reload: the countdown knows no fight clock, only its own factors.
void reload(player& self) {
    // nofire has three states: above 0 the reload runs, 0 means it has just ended, and -10 means
    // ready and already announced.
    if (self.nofire > 0) {
        const double gun = global.g_gunid;
        // b is what one step takes off. With r_asp 1, no bonuses, no chill and a map factor of 1
        // it is 0.4, so a reload of 10 lasts 25 steps; chill 115 halves the rate.
        double b = self.r_asp;
        if (self.evo_3_on > 0 && gun == 3) b += self.evo_3_sp / 100;
        if (self.evo_1_on > 0 && gun == 1) b += self.evo_1_sp / 100;
        if (self.ako_3_add > 0) b += self.ako_3_add;
        if (self.ako_3_time > 0) b += 10;
        // Above 230 chill the factor turns negative and the reload runs backwards.
        b *= (1 - self.ice / 230) * 0.4 * self.s_map_v.num(0);
        self.nofire -= b;
        // From 6 up the same amount comes off twice, doubling the base rate. The next line adds 2%
        // of b per point.
        if (self.item_sp.num(16) >= 6) self.nofire -= b;
        self.nofire -= b * self.item_sp.num(20) * 0.02;
        // The jump and slow-motion parts are taken off directly, so neither chill nor the map
        // factor touches them.
        if (self.jump > 0) self.nofire -= self.p_asp.num(1) * get_cab(26) / 100;
        if (self.supertime > 0) {
            // The slower the game, the larger this part: speed 0.2 takes off 0.08 a step.
            self.nofire -= (1 - global.GAME_SPEED) / 10;
            if (self.item_sp.num(38) > 0) self.nofire -= get_ab(6) / 100;
            s_item_do(self, 18);
        }
        // Stopping at exactly 0 lets the next step reach the branch below, which announces the
        // finished reload.
        self.nofire = std::max(self.nofire, 0.0);
    } else if (self.nofire > -10) {
        guide_show(4);
        // Leaves the range of both branches, so the guide call and the sound come once per reload.
        self.nofire = -10;
        snd_play(global.g_gunid, SndGroup::gun_reload);
    }
}

// One trigger pull with everything that goes with a shot.
// Returns false when a tutorial lock drops the press (the rest of the Step is skipped).
bool trigger(player& self) {
    const double gun = global.g_gunid;
    // Below 600 charge this is an ordinary shot. At 600 or more, gun 37 releases the charge and
    // another gun only loses it.
    if (self.max_xuli < 600) {
        if (trigger_locked()) return false;
        // A blinded hero's sweep jumps a quarter turn. The angle has to be recomputed before
        // s_fire for the shot to go that way.
        if (self.blind > 0) {
            self.atime += 3.14159265358979323846 / 2;
            self.shotangle = sweep_angle(self);
        }
        s_fire(self, gun);
        ac_eneny(0, 3, 1);
        ac_eneny(0, 13, 1);
        ac_eneny(0, 23, 1);
        hero_wawa_fire(self);
        guide_pass(0);
        // Starts the reload, which also keeps another finger from firing an ordinary shot in the
        // same step.
        self.nofire = 10;
        // 0.1 rather than 0 keeps nofire positive, so the reload still runs through its end and
        // its sound. For gun 20 the chance grows with the combo: 100 gives 30, and the cap of 90
        // is reached at 300.
        if (spelf_do(6) == 1) self.nofire = 0.1;
        else if (gun == 20 && get_gunevo(20) > 0 &&
                 std::min(90.0, 0.3 * get_v2s(v2s_combo)) > eng::irand(99))
            self.nofire = 0.1;
        // A shot while falling faster than 5 throws the hero back up.
        if (self.jump > 0 && self.rvsp > 5) self.rvsp = -7 * global.GAME_SPEED;
        global.g_turn += 1;
        if (self.alarms[3] <= 0) s_drop_qq(self, 0);
        end_stance();
        if (enemy* e = eng::first<enemy>()) {
            e->player_fire = 1;
            e->player_nofire = 1;
            ac_eneny(0, 71, 6);
        }
    } else if (gun != 37) {
        // The press is used up: no shot leaves and no reload starts, yet the caller still gets
        // true.
        self.max_xuli = 0;
    } else {
        // A full charge of gun 37 fires at once, without a new reload.
        s_fire(self, 37);
        ac_eneny(0, 3, 1);
        ac_eneny(0, 13, 1);
        ac_eneny(0, 23, 1);
    }
    return true;
}

// The control settings, read every step so a change in the settings takes at once.
struct Controls {
    // These defaults hold when there is no sys_ALL instance: fire on the left half, gun key on the
    // left, skill key on the right, autofire off.
    int ctrl = 1, ctrl2 = 1;
    double gun_size = 1, skill_size = 1;
    bool autoshot = false;
};
Controls controls() {
    Controls c;
    if (const sys_ALL* app = eng::first<sys_ALL>()) {
        c.ctrl = static_cast<int>(app->control_mode);
        c.ctrl2 = static_cast<int>(app->control_mode2);
        c.gun_size = app->btn_size1;
        c.skill_size = app->btn_size2;
        c.autoshot = app->autoshot == 1;
    }
    return c;
}

}  // namespace

// Returns false when a tutorial lock drops a press. A panel or a freeze ends the stage early with
// true, and because the reload comes after that gate it stands still meanwhile. Touches captured
// by pads, buttons or the reticle are settled before the bottom keys, which then skip the captured
// slot.
bool stage_input(player& self) {
    // 1. Taps chip a freeze away, even while a panel is open.
    if (self.freeze > 0 && eng::touch_pressed(0))
        self.freeze = std::max(0.0, self.freeze - eng::irand(std::floor(self.freeze)));
    // 2. Gate.
    if (eng::exists<par_ui>() || self.freeze > 0) return true;

    const eng::ViewRect view = eng::view_get();
    // A view 1080 wide gives 1.5 room units per design unit.
    self.sxs = view.w / 720;
    self.sys = view.h / global.GHV;
    const Mapping m{view.x, view.y, self.sxs, self.sys};

    // 3. Reload.
    reload(self);

    // 5. Desktop mouse and keys.
    const bool desktop = is_test_mode() == 0;
    const Controls set = controls();
    const int ctrl2 = set.ctrl2;
    if (desktop) {
        // The right button jumps only while the hero is lower than room y 400.
        if (eng::mouse_right_pressed() && self.y > 400) playerJump(self);
        if (eng::key_pressed(eng::keys::space)) {
            changeqq(self);
            // The feedback appears in the corner where the gun key sits: x 50 when ctrl2 is 1,
            // else x 670.
            press_feedback(m.room_x(ctrl2 == 1 ? 50 : 670), m.room_y(1230));
        }
        // Same effect as a finger resting on the gun key: the walking ease is held at 0.
        if (eng::key_held(eng::keys::space)) self.hsp_at = 0;
    }

    auto tx = [&](int t) { return m.room_x(eng::touch_design_x(t)); };
    auto ty = [&](int t) { return m.room_y(eng::touch_design_y(t)); };

    // 6-7. Captures: the move pads, the awakening buttons, the lock reticle.
    for (int t = 0; t < kSlots; ++t) {
        if (eng::touch_pressed(t)) {
            const double px = tx(t), py = ty(t);
            // The first control hit takes the touch, in the order pads, awakening buttons,
            // reticle.
            bool taken = false;
            if (lord_pads(self)) {
                auto on_pad = [&](double cx, double cy, double size) {
                    // The radius grows with the pad: size 0.5 gives 100 design units.
                    return dist(px, py, m.room_x(cx), m.room_y(cy)) < (50 + size * 100) * m.s;
                };
                if (on_pad(self.movex, self.movey, self.moves)) {
                    // The turn pad flips the walking direction on the press; holding it does not
                    // flip it again.
                    self.move_dir = self.move_dir == 0 ? 1 : 0;
                    self.rhsp = self.move_dir == 1 ? walk_speed(self) : -walk_speed(self);
                    end_stance();
                    self.hsp_at = 0;
                    // Lets the walk go on after the finger lifts, unlike a side pad.
                    self.hsp_stop = 0;
                    self.skip = t;
                    taken = true;
                } else if (on_pad(self.movex2, self.movey2, self.moves2) ||
                           on_pad(self.movex3, self.movey3, self.moves3)) {
                    // A side pad is only captured here. The walk itself starts in the held part
                    // below, in the same step.
                    self.skip = t;
                    taken = true;
                }
            }
            // Handles a tap on one awakening button. `show` is a reference to the button's own
            // field, and 0 or less means it cannot be tapped.
            auto awakening = [&](double& show, double bx, double by, double size, int slot, int spark) {
                if (taken || show <= 0) return;
                if (dist(px, py, m.room_x(bx), m.room_y(by)) >= (50 + size * 100) * m.s) return;
                // Captured even when the skill is refused, so the same touch does not also fire or
                // jump further down.
                self.skip = t;
                show = 10;
                taken = true;
                if (ako_skill(slot) > 0) {
                    akss_ef(self, spark);
                    press_feedback(px, py);
                } else {
                    ef_cancel(px, py);
                }
            };
            awakening(self.aks_show, self.aksx, self.aksy, self.akss, 0, 2);
            awakening(self.aks_show2, self.aksx2, self.aksy2, self.akss2, 1, 3);
            if (!taken && self.lock.num(0) == 1 &&
                dist(px, py, self.lock.num(1), self.lock.num(2)) < 80) {
                self.lock.set(4, px);
                self.lock.set(5, py);
                self.skip = t;
            }
        }
        // The captured touch, looked at once per slot visited.
        if (self.skip >= 0) {
            // A touch captured in an earlier step passes here on all three rounds of the loop, so
            // a held side pad then adds 18 to the ease per step at GAME_SPEED 1.
            const int c = static_cast<int>(self.skip);
            if (eng::touch_held(c)) {
                const double cxp = tx(c), cyp = ty(c);
                bool pad_held = false;
                if (lord_pads(self)) {
                    auto on_pad = [&](double cx, double cy, double size) {
                        return dist(cxp, cyp, m.room_x(cx), m.room_y(cy)) < (50 + size * 100) * m.s;
                    };
                    const bool turn = on_pad(self.movex, self.movey, self.moves);
                    if (turn) {
                        self.hsp_at = 0;
                        self.hsp_stop = 0;
                        self.move_on = 1;
                        end_stance();
                    } else {
                        self.move_on = 0;
                    }
                    bool left = on_pad(self.movex2, self.movey2, self.moves2);
                    // Where the two side pads overlap, left wins.
                    bool right = !left && on_pad(self.movex3, self.movey3, self.moves3);
                    if (left) hold_side(self, false);
                    if (right) hold_side(self, true);
                    // Has to follow hold_side: a turn first sets the ease to 0, then this adds the
                    // first 6.
                    ramp(self, left || right);
                    pad_held = turn || left || right;
                }
                // A finger on no pad drags the reticle, in a lord fight too.
                if (!pad_held && self.lock.num(0) == 1) {
                    self.lock.set(4, SC_VS_TO(self.lock.num(4), cxp));
                    self.lock.set(5, SC_VS_TO(self.lock.num(5), cyp));
                }
            } else {
                // Frees the capture, so the walking keys work again and the slot counts for the
                // bottom keys.
                self.skip = -1;
                release_walk(self);
            }
        }
    }

    // 8. Walking keys, when no touch is captured.
    if (desktop && self.skip < 0 && lord_pads(self)) {
        bool z = eng::key_held(eng::keys::letter('Z'));
        // Z wins when both keys are down.
        bool xk = !z && eng::key_held(eng::keys::letter('X'));
        if (z) hold_side(self, false);
        if (xk) hold_side(self, true);
        if (z || xk) self.hsp_at = std::min(100.0, self.hsp_at + 6 * global.GAME_SPEED);
        else release_walk(self);
    }

    // 9. The bottom keys and the two halves.
    const int ctrl = set.ctrl;
    // The two keys take opposite corners: ctrl2 0 puts the skill key left and the gun key right,
    // ctrl2 1 the other way round.
    const Key skill_key = bottom_key(set.skill_size, ctrl2 == 0);
    const Key gun_key = bottom_key(set.gun_size, ctrl2 == 1);
    const double line = m.room_x(360);
    const bool autoshot = set.autoshot;
    // A screen over the duel that takes the two keys itself gets them alone, so a press acts
    // once.
    const bool routed = hud_keys_routed();
    for (int t = 0; t < kSlots; ++t) {
        // A captured finger must not also fire, jump or press a key.
        if (t == self.skip) continue;
        const double px = tx(t), py = ty(t);
        // Touches in the top 100 room units are ignored.
        if (py <= 100) continue;
        // A press that a key has used marks its half of the screen, and that half then neither
        // fires nor jumps for it.
        bool used_left = false, used_right = false, fire = false;
        auto on_fire_side = [&] { return ctrl == 1 ? px <= line : px > line; };
        if (eng::touch_pressed(t)) {
            if (skill_key.hit(m, px, py)) {
                if (skill_key_locked()) return false;
                (ctrl2 == 0 ? used_left : used_right) = true;
                if (!routed) {
                    if (playerskill(self) == 1) {
                        playerskill_do(self);
                        press_feedback(px, py);
                    } else {
                        ef_cancel(px, py);
                    }
                }
            }
            if (gun_key.hit(m, px, py)) {
                if (gun_key_locked()) return false;
                // When routed, the key still uses up its half but does nothing itself.
                if (routed) {
                    (ctrl2 == 1 ? used_left : used_right) = true;
                } else {
                    // A refused gun change leaves the half unmarked, so the same press goes on to
                    // fire or jump there.
                    if (changeqq(self) == 1) (ctrl2 == 1 ? used_left : used_right) = true;
                    press_feedback(px, py);
                }
            }
            if (on_fire_side() && !(ctrl == 1 ? used_left : used_right)) {
                run_set(ctrl == 1 ? &system::hud_left : &system::hud_right, 1);
                // Shows that the reload is still running. fire is set all the same, and the nofire
                // test below holds the shot back.
                if (self.nofire > 0) ef_cancel(px, py);
                fire = true;
                // Autofire follows the slot that last pressed the fire side.
                self.autoshot_flag = t;
            }
            const bool jump_side = ctrl == 1 ? px >= line : px < line;
            if (jump_side && !(ctrl == 1 ? used_right : used_left)) {
                run_set(ctrl == 1 ? &system::hud_right : &system::hud_left, 1);
                playerJump(self);
            }
        }
        if (eng::touch_held(t)) {
            if (gun_key.hit(m, px, py)) self.hsp_at = 0;
            const double dy = eng::touch_design_y(t);
            // The band from 1100 to 1330 holds the bottom keys, so a finger resting there does not
            // autofire: y 1200 is silent, y 1000 shoots.
            if (on_fire_side() && (dy < 1100 || dy > 1330) && autoshot && t == self.autoshot_flag) {
                fire = true;
                double hint = run_num(&system::auto_shot);
                // Climbs by 2 while below 30, so it can stop at 30 or 31.
                if (hint < 30) run_set(&system::auto_shot, hint + 2);
            }
        } else {
            double hint = run_num(&system::auto_shot);
            if (hint > 0) run_set(&system::auto_shot, hint - 1);
        }
        // The reload has already run in this step, so a held finger fires on the very step it
        // reaches 0.
        if (fire && self.nofire <= 0 && self.pp == 1) {
            if (!trigger(self)) return false;
        }
    }
    return true;
}

// Slowly refills the ammo of gun 46, and only while no reload runs and alarm 3 is off. The wait
// grows with the ammo: at 400 the counter starts at 20, giving one round per 21 calls.
void stage_evo46(player& self) {
    if (!(self.evo_46_on > 0 && global.g_gunid == 46)) return;
    if (self.alarms[3] > 0 || self.nofire > 0) return;
    if (self.evo_46_count2 > 0) {
        self.evo_46_count2 -= 1;
        return;
    }
    // Taken from the ammo before the new round is added. At 0 ammo there is no wait, and from 800
    // up nothing is added.
    self.evo_46_count2 = get_v2s(v2s_ammo) / 20;
    if (get_v2s(v2s_ammo) < 800) set_v2s(v2s_ammo, get_v2s(v2s_ammo) + 1);
}

}  // namespace game
