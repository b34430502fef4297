#include "online/offers.h"

#include "core/message_box.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "growth/revive.h"
#include "hub/star_shows.h"
#include "hub/sys_level.h"
#include "player/player.h"

namespace game {

double show_ad(const std::string& label, double code) {
    (void)label;
    ad_rewards(code);
    return 1;
}

void ad_rewards(double code) {
    // The free draw of the theatre's arena.
    if (code == 6) {
        if (sys_level* lv = eng::first<sys_level>()) free_draw_reward(*lv);
        return;
    }
    // The free gold of the floor shops.
    if (code == 1) {
        const bool hero = eng::exists<player>();
        eng::with<sys_choose>([&](sys_choose& shop) {
            if (hero) set_v2s(5, get_v2s(5) + shop.ad_gold);
            shop.ad_show = 0;
        });
        s_call_info(0, "成功领取广告奖励");
        return;
    }
    // stand-in: the other rewards arrive with the reward offers.
    if (code == 3) revive_free();
}

double ad_isopen() {
    const sys_ALL* app = eng::first<sys_ALL>();
    return app && app->noad != 0 ? 1 : 0;
}

}  // namespace game
