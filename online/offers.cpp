#include "engine/app/app.h"
#include "core/rooms.h"
#include "online/offers.h"

#include "core/app_services.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "growth/revive.h"
#include "growth/wallet.h"
#include "hub/star_shows.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"

#ifndef STAIRDUEL_STORE_URL
#error "the store page is a setting of the build"
#endif

namespace game {

namespace {
constexpr int kStarsAlarm = 10;   // the app controller's "成功领取额外...星星" notice
}  // namespace

double show_ad(const std::string& label, double code) {
    (void)label;
    ad_rewards(code);
    return 1;
}

void ad_rewards(double code) {
    if (code == 1) {
        // The free gold of the floor shops.
        const bool hero = eng::exists<player>();
        eng::with<sys_choose>([&](sys_choose& shop) {
            if (hero) set_v2s(v2s_coins, get_v2s(v2s_coins) + shop.ad_gold);
            shop.ad_show = 0;
        });
        s_call_info(0, "成功领取广告奖励");
    } else if (code == 3) {
        revive_free();
    } else if (code == 5) {
        set_star(1000);
        s_call_info(0, "成功领取广告奖励");
        SC_INI_W(kSaveSection, "free_ad_gift_num", SC_INI_R(kSaveSection, "free_ad_gift_num", 0) + 1);
    } else if (code == 6) {
        // The free draw of the theatre's arena.
        if (sys_level* lv = eng::first<sys_level>()) free_draw_reward(*lv);
    } else if (code == 8) {
        // The run's award once more, then back to the theatre.
        const double stars = get_v2s(v2s_star_award);
        set_star(stars);
        if (sys_ALL* app = eng::first<sys_ALL>()) {
            app->sttttt = stars;
            app->alarms[kStarsAlarm] = 2;
        }
        rm_to(kHubRoom);
    }
}

double ad_isopen() {
    const sys_ALL* app = eng::first<sys_ALL>();
    return app && app->noad != 0 ? 1 : 0;
}

void show_sp_ad() {}

bool platform_review_prompt() {
    // The desktop build has no store's review prompt of its own: none is shown, and the
    // caller opens the store page instead.
    return false;
}

void requestReview() {
    if (platform() != Platform::ios) return;
    if (!platform_review_prompt()) eng::open_url(STAIRDUEL_STORE_URL);
    s_call_info(0, "感谢您的游玩~\n希望您能抽空对游戏发表一下评价\n在此送你[300]星星~");
    set_star(300);
}

}  // namespace game
