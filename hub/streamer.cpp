/*
 * Keeps the roster of the viewer battle and turns names into puppets. A sign-up stores the name in
 * dm_pname and the puppet's instance id in dm_pid at the same index, with dm_pnum as the count,
 * and orders reach the puppets through that pair. The sign-up key empties the roster and schedules
 * a new arena; the fight key moves the level on to the contest, after which new names are refused.
 */
#include "hub/streamer.h"

#include "art/art.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "hub/star_arena.h"
#include "objects/sys_level.h"
#include "online/dm_sys.h"

namespace game {

namespace {

// The count as an index bound, whatever was written into it.
std::size_t signed_up_count(const sys_level& lv) {
    const double n = lv.dm_pnum;
    // Anything outside 1 to 100000, NaN included, reads as an empty roster.
    return n >= 1 && n <= 100000 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace

phy_item* streamer_avatar(const std::string& name) {
    phy_item* p = eng::instance_create<phy_item>(irand2(100, 620), 550 + irand2(-50, 50));
    p->type = 1;
    p->bodyn = 0;
    p->stype = 1;
    p->sprh = sprite_of("s_hero_0");
    p->sprb = sprite_of("s_hero_1");
    p->cc = eng::make_colour_hsv(eng::random(255), 230, 230);
    p->psize = 30;
    p->image_xscale = irand(1) == 0 ? -0.5 : 0.5;
    p->image_yscale = 0.5;
    p->image_angle = irand(180);
    p->name = name;
    return p;
}

bool streamer_sign_up(sys_level& lv, const std::string& name) {
    if (lv.starting != kSignUp || name.empty()) return false;
    const auto n = signed_up_count(lv);
    for (std::size_t k = 0; k < n; ++k)
        if (lv.dm_pname.get(k).is_string() && lv.dm_pname.get(k).text() == name) return false;
    // A flood of names must not bury the arena in bodies.
    if (n >= kDmAvatarsMax) return false;
    phy_item* p = streamer_avatar(name);
    lv.dm_pname.set(n, name);
    lv.dm_pid.set(n, p->id());
    // The count is raised last, once both arrays hold the new entry.
    lv.dm_pnum = static_cast<double>(n + 1);
    return true;
}

void streamer_order(sys_level& lv, const std::string& name, int order) {
    const auto n = signed_up_count(lv);
    for (std::size_t k = 0; k < n; ++k) {
        if (!lv.dm_pname.get(k).is_string() || lv.dm_pname.get(k).text() != name) continue;
        // The stored id can outlive its puppet, so it is looked up afresh and may yield nothing.
        eng::Instance* i = eng::find(lv.dm_pid.num(k));
        phy_item* p = i ? i->as<phy_item>() : nullptr;
        if (p && p->pp != 9) p->order_pp = order;
    }
}

void streamer_signup_key() {
    if (sys_level* lv = eng::first<sys_level>()) {
        const auto n = signed_up_count(*lv);
        for (std::size_t k = 0; k < n; ++k) lv->dm_pname.set(k, std::string());
        lv->dm_pnum = 0;
        lv->pp2 = 0;
        // show_start does the rebuild when this alarm fires, and only there does starting become
        // kSignUp.
        lv->alarms[0] = 40;
        lv->dotype = kBuildSignUp;
    }
    if (dm_sys* link = eng::first<dm_sys>()) link->dm_step_time = 120;
}

void streamer_fight_key() {
    eng::with<phy_item>([](phy_item& p) {
        p.battle_time = 0;
        p.user_event(9);
    });
    if (sys_level* lv = eng::first<sys_level>()) lv->starting = kContest;
    if (dm_sys* link = eng::first<dm_sys>()) link->dm_step_time = 60;
}

}  // namespace game
