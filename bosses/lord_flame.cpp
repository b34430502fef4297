/*
 * Moves and fires for the two lords, one small step per call, with all state kept on the enemy
 * itself. A skill calls note_side at its start, then glide_to until near reports arrival, and
 * finally back_to_post, which reads the noted side. That last call repeats until the lord snaps
 * into place and skill_over runs.
 */
#include "bosses/lord_flame.h"

#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "core/easing.h"
#include "core/sound.h"
#include "effects/fx_util.h"
#include "engine/util/random.h"
#include "guns/enemy_fire.h"
#include "objects/enemy.h"
#include "objects/ob_bu2.h"

namespace game::flame {

double clock(const enemy& self, int slot) { return self.boss_skill_time.num(slot); }

void set_clock(enemy& self, int slot, double t) { self.boss_skill_time.set(slot, t); }

ob_bu2* bullet(enemy& self, double pattern) { return dynamic_cast<ob_bu2*>(fire_e(self, pattern)); }

void standard_shot(enemy& self) {
    fire_e(self, self.big_boss);
    SC_Sound_n(142, 1 + eng::random(0.1));
}

// Starting at 570 stores 1, which back_to_post turns into the post at 150; exactly 360 stores 0
// and leads to 570.
void note_side(enemy& self) { self.boss_skill_v.set(0, self.x > 360 ? 1 : 0); }

void glide_to(enemy& self, double x, double y, bool hover) {
    if (hover) y += 10 * std::sin(self.atime);
    self.x = SC_VS_TO(self.x, x);
    self.y = SC_VS_TO(self.y, y);
}

bool near(const enemy& self, double x, double y, double reach) {
    return fx::point_distance(self.x, self.y, x, y) < reach;
}

double muzzle_y(const enemy& self) { return self.y + self.digy + 60; }

void weak_point(enemy& self, double mp_re, double life, double delay) {
    lord_kit::weak_point(self, mp_re, life, delay, 0, -100, 0.23);
}

void back_to_post(enemy& self, double snap) {
    const double post = self.boss_skill_v.num(0) == 1 ? kLeftPost : kRightPost;
    self.mask_index = sprite_of("spr_mask");
    self.x = SC_VS_TO(self.x, post);
    self.y = SC_VS_TO(self.y, self.local_y);
    if (!near(self, post, self.local_y, snap)) return;
    // Landing exactly on the post drops the glide's remainder before the skill ends.
    self.x = post;
    self.y = self.local_y;
    lord_kit::skill_over(self);
}

}  // namespace game::flame
