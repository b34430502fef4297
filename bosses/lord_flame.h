#pragma once
// What the two flame spirits of the first map share: their posts on either side of the
// arena, the centre points they fly to for most skills, and the glide that takes them there.
// Only their own scripts include this.

namespace game {

struct enemy;
struct ob_bu2;

namespace flame {

inline constexpr double kLeftPost = 150, kRightPost = 570;

// The clock of a casting slot.
double clock(const enemy& self, int slot);
void set_clock(enemy& self, int slot, double t);
// The bullet pattern `pattern` fires, or null when it made none.
ob_bu2* bullet(enemy& self, double pattern);

// The spirits' standard shot: their own pattern with its crackle.
void standard_shot(enemy& self);

// Notes which side the lord stood on as a skill starts: the skill-over glide goes to the
// other post.
void note_side(enemy& self);
// One glide step toward (x, y + hover) when `hover`; the hover bobs 10 px with the lord's
// fight clock.
void glide_to(enemy& self, double x, double y, bool hover);
// Within `reach` px of (x, y), the hover left out.
bool near(const enemy& self, double x, double y, double reach);
// The point every fireball and orb of these lords starts from.
double muzzle_y(const enemy& self);
// A weak point above the body, as both lords place them.
void weak_point(enemy& self, double mp_re, double life, double delay);
// The skill-over glide back to the post, snapping within `snap` px, then the shared rule.
void back_to_post(enemy& self, double snap);

}  // namespace flame
}  // namespace game
