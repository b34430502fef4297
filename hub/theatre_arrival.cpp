/*
 * Runs the star theatre's checks around its opening and while it stays open. Each function reads
 * the save, the net client and sys_ALL, and leaves its results in sys_level for other code to
 * draw. theatre_windows copies the server's windows and notice and raises notice_ok once server
 * time is known; theatre_notices waits for that flag, clears it and shows one message. The save
 * key nGUNCODE links them: theatre_notices writes the build's mark and theatre_arrival compares it
 * at the next opening.
 */
#include "hub/theatre_arrival.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "bosses/floors.h"
#include "core/app_services.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/ui_notice.h"
#include "core/utility.h"
#include "engine/gfx/draw.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/goods.h"
#include "equipment/outfits.h"
#include "growth/wallet.h"
#include "guide/obj_sp_dialog.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "online/net_config.h"
#include "online/net_requests.h"
#include "online/offers.h"
#include "shell/app_overlays.h"

namespace game {

namespace {

std::string num(double v) { return eng::num_to_text(v); }

}  // namespace

double daily_moons(double paid, double reached, double tier) {
    // With paid 2, reached 5 and tier 3 the steps 3, 4 and 5 give 6 + 7 + 8 = 21. When reached is
    // not above paid the loop never runs and the sum is 0.
    double moons = 0;
    for (double step = paid + 1; step <= reached; ++step) moons += step + tier;
    return moons;
}

void theatre_config_refresh() {
    // A silent look at the server's configuration once its cool-down has run out.
    const sys_ALL* app = eng::first<sys_ALL>();
    net* client = net_find();
    if (app && app->get_center_time < 0 && client) net_get_center_hide(*client);
}

void theatre_arrival(sys_level& s) {
    net* client = net_find();
    // A save written by a newer build is refused: its message ends the app.
    if (SC_INI_R(kSaveSection, "nGUNCODE", 0) > kDataVersion && client) {
        ui_info* box = s_call_info(0, "游戏版本过低,无法使用来自高版本的存档#请更换到最新版本的游戏\n(不卸载游戏,不会丢失存档)\n" +
                                          get_str_playernfo());
        if (box) client->call_die = box->id();
        client->gameend = 4;
    }
    IDC_INI();
    ac_theatre_open(s);
    ac_theatre_secrets(s);
    // The moons of today's daily challenge not paid yet.
    const double reached = SC_INI_R(kSaveSection, "creward", -1), paid = SC_INI_R(kSaveSection, "GETCR", 0);
    if (reached > paid) {
        // Without a client, or with c_map still at -1, the tier counts as 0 and only the step
        // numbers are paid.
        const double tier = client && client->c_map > -1 ? get_game_level(0, client->c_map) : 0;
        const double moons = daily_moons(paid, reached, tier);
        set_moon(moons);
        s_call_info(0, "【每日挑战奖励】\n因为你出色的表现特此奖励\n星月：" + num(moons));
        // Recording the reached step makes the next opening pay only for steps above it; without
        // this the same moons would be granted again.
        SC_INI_W(kSaveSection, "GETCR", reached);
    }
    // The extras tray's red dots: a newer puzzle or developer log than the one last opened.
    if (client) {
        s.miti_tips = client->reward.num(18) > SC_INI_R(kSaveSection, "mitiV", 0) ? 1 : 0;
        s.glog_tips = client->reward.num(19) > SC_INI_R(kSaveSection, "glogV", 0) ? 1 : 0;
    }
}

void theatre_popup(sys_level& s) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (!app) return;
    const double t = app->runtime / 60;
    // When the draw succeeds the function returns even if the gift count has reached 5, so the
    // review ask below is not considered in that call.
    if (app->ad_flag == 1 && irand(1) == 1) {
        if (SC_INI_R(kSaveSection, "free_ad_gift_num", 0) < 5) {
            if (ui_info* box = s_call_info(4, "\n是否观看广告领取1000星星?\n(设置界面可以关闭该弹窗)")) {
                box->text_title = "-免费星星-";
                // The box carries this instance's id and answer id 30, which lets the reply be
                // matched to the offer.
                box->myid = s.id();
                box->my_back_id = kAnswerFreeStars;
            }
        }
        return;
    }
    if (t > 1000) {
        if (platform() == Platform::ios && irand(1) == 1) requestReview();
        // The count restarts whether or not the review was asked for, so another runtime above
        // 60000 must build up first.
        app->runtime = 0;
    }
}

void theatre_windows(sys_level& s) {
    // Cleared before anything can return, so a window that has closed, or a lost client, leaves no
    // old bonus showing.
    s.ac_outup = s.ac_gunup = s.ac_point_up = 0;
    s.ac_txt_gun = s.ac_txt_out = "";
    const net* client = eng::first<net>();
    double h = 0;
    if (client && client->nettime > 0) {
        s.notice_ok = 1;
        h = eng::utc_time(client->nettime).hour;
    }
    if (!client) return;
    s.upPointTimeS = client->actimeline.num(0);
    s.upPointTimeE = client->actimeline.num(1);
    s.upTimeS = client->upTimeS;
    s.upTimeE = client->upTimeE;
    if (s.upPointTimeS <= h && h < s.upPointTimeE) s.ac_point_up = client->actimeline.num(2);
    // The start hour is included and the end hour is not: 18 to 20 covers hours 18 and 19.
    if (s.upTimeS <= h && h < s.upTimeE) {
        s.ac_outup = client->OutfitsUP;
        s.ac_gunup = client->GunUP;
        const double gun = s.ac_gunup, out = s.ac_outup;
        if (sys_ALL* app = eng::first<sys_ALL>()) eng::draw_set_font(static_cast<int>(app->t_font));
        s.ac_txt_gun = s_strbreak("[" + num(gun) + "]\n<" + s_get_str(10, gun) + ">\n" + s_get_str(1, gun), 500);
        s.ac_txt_out = s_strbreak("[" + num(out) + "]\n<" + s_get_str(9, out) + ">\n" + "头:" + s_get_str(2, out) +
                                      "\n衣:" + s_get_str(3, out) + "\n套:" + s_get_str(4, out),
                                  460);
        if (s.ac_gunup > 0) {
            s.sprg = s_getpic(3, gun);
            // Outfit 1 stands in when no outfit is featured, so the lookup gets a positive number.
            const eng::GArray pics = get_of_spr(out > 0 ? out : 1);
            s.sprh = pics.num(0);
            s.sprb = pics.num(1);
        }
    }
    s.Notice = client->Notice;
}

void theatre_notices(sys_level& s) {
    if (s.notice_ok != 1 || eng::exists<par_ui>() || eng::exists<obj_sp_dialog>()) return;
    // Cleared before the choice below, so each raising of the flag shows at most one message;
    // patch notes take the turn from the server notice.
    s.notice_ok = 0;
    const double seen = SC_INI_R(kSaveSection, "nGUNCODE", 0);
    // A save from a newer build keeps its mark: writing ours over it would let this build
    // take the save on the next launch.
    if (seen > kDataVersion) return;
    if (seen != kDataVersion) {
        SC_INI_W(kSaveSection, "nGUNCODE", kDataVersion);
        const net* client = eng::first<net>();
        s_call_notice(0, client ? client->News : std::string());
        return;
    }
    if (s.Notice.empty() || s.Notice == "null") return;
    const auto [number, text] = xid_string(s.Notice);
    // The notice leads with a number, and it is shown only to builds whose data version is below
    // that number.
    if (!(number > kDataVersion)) return;
    const sys_ALL* app = eng::first<sys_ALL>();
    if (app && app->dpi_ratio > 0.1) {
        s.Notice_show = text;
        // The ticker runs on one line, so the # marks become spaces before the width is measured,
        // and the font is set first because the width depends on it.
        std::replace(s.Notice_show.begin(), s.Notice_show.end(), '#', ' ');
        eng::draw_set_font(static_cast<int>(app->t_font));
        s.Notice_w = string_width_s(1.8, s.Notice_show);
    } else {
        s_call_info(0, text);
    }
}

}  // namespace game
