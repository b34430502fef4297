/*
 * Slides a panel up at the end of a run, reveals photo, ratings, gear and treasures in stages, and
 * answers its buttons. result_screen_frame runs result_screen_init while end_ini_flag is 0, then
 * refreshes the shared layout g_at, advances the timers in animate and paints from back to front.
 * Timers, summary values and button positions live in the controller, system, and the drawing
 * helpers read them from there. g_at must be refreshed before those helpers run, since they map
 * their positions through it. Button releases arrive through result_button, which opens a question
 * box or raises an event on the controller.
 */
#include "run/result_screen.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/goods.h"
#include "growth/rebirth.h"
#include "growth/revive.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"
#include "online/league.h"
#include "online/offers.h"
#include "player/status_card.h"
#include "run/hud_common.h"
#include "run/run_record.h"

namespace game {

namespace {

using hud::rgb;

constexpr int kLightGrey = 0xC0C0C0;
constexpr int kYellow = rgb(255, 230, 40);

double save_num(const char* key, double fallback = 0) { return SC_INI_R(kSaveSection, key, fallback); }

// Ties the box to the net object through myid, while my_back_id holds a number that differs by
// question: 10, 11 and 14 for uploads, 15 for reviving, 32 and 33 for going home. Returns null
// when no box was opened, so a caller that changes the box further must check first.
ui_info* ask_net(double kind, const std::string& text, double answer) {
    ui_info* box = s_call_info(kind, text);
    if (!box) return nullptr;
    if (net* n = net_find()) {
        // A stale answer of an earlier box must not be taken for this one.
        n->call_c_id = -1;
        box->myid = n->id();
    }
    box->my_back_id = answer;
    return box;
}

bool league_mode(double m) { return m == 0 || m == 1 || m == 3; }

// Returns a reference into the hero while one exists, otherwise into the controller, so the result
// must not be kept beyond the life of that object.
const eng::GArray& treasure_counts(const system& s) {
    const player* hero = eng::first<player>();
    return hero ? hero->db_item : s.db_item;
}

// Does nothing unless autoup is 1. Each mode has its own save key, and the numbers do not follow
// the mode: mode 1 looks at battle_id_3 and mode 3 at battle_id_2. Mode 1 posts a time and also
// needs pass_level 1, while modes 0 and 3 post the score.
void submit_automatically(system& s) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (!app || app->autoup != 1) return;
    const double m = global.g_mode;
    if (m == 0 && save_num("battle_id_1") > 0) net_post_score(get_v2s(v2s_score));
    else if (m == 1 && save_num("battle_id_3") > 0 && app->pass_level == 1)
        net_post_score2(net_find() ? net_find()->this_TIME : 0);
    else if (m == 3 && save_num("battle_id_2") > 0) net_post_score3(get_v2s(v2s_score));
    (void)s;
}

// ---- drawing ------------------------------------------------------------------------------

// The screen is laid out in design space; the view may still be zoomed on the fallen hero,
// so every position goes through the view's design mapping.
struct Layout {
    // The origin and the scale of each axis. With a view 360 wide and GWV 720, kx is 0.5, so
    // design x 200 lands 100 to the right of ox.
    double ox = 0, oy = 0, kx = 1, ky = 1;
    double x(double dx) const { return ox + dx * kx; }
    double y(double dy) const { return oy + dy * ky; }
};
Layout g_at;

void layout_from_view() {
    const eng::ViewRect v = eng::view_get();
    g_at = {v.x, v.y + global.dpi_fix_y, v.w / global.GWV, v.h / global.GHV};
}

void spr(int sprite, double frame, double x, double y, double xs, double ys, double rot, int colour, double alpha) {
    eng::draw_sprite_ext(sprite, frame, g_at.x(x), g_at.y(y), xs * g_at.kx, ys * g_at.ky, rot, colour, alpha);
}

void rect(double x1, double y1, double x2, double y2) {
    eng::draw_rectangle(g_at.x(x1), g_at.y(y1), g_at.x(x2), g_at.y(y2), false);
}

void text_at(double x, double y, const std::string& t, double scale, int colour, double alpha) {
    // Alignment is set on each call, so a caller need not care what was drawn before.
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    // "#" breaks lines on this screen as in the markup texts.
    std::string shown = t;
    std::replace(shown.begin(), shown.end(), '#', '\n');
    eng::draw_text_transformed_colour(g_at.x(x), g_at.y(y), shown, scale * g_at.kx, scale * g_at.ky, 0, colour,
                                      colour, colour, colour, alpha);
}

// The photo's place (600 x 300 round (360, 200)).
constexpr double kPhotoLeft = 60, kPhotoTop = 50, kPhotoRight = 660, kPhotoBottom = 350;

// Zooms the photo in from double size while it fades in. At ui_time3 1.5 the alpha is 0.5, the
// white frame 602 x 302 and the picture 1.5 times its final scale; at 1 the frame is 604 x 304,
// which leaves a rim of 2 round the 600 x 300 plate.
void draw_photo(const system& s, double dy) {
    const double k = s.ui_time3;   // 2 -> 1
    const double a = std::clamp(2 - k, 0.0, 1.0);
    const double fw = 600 + 4 * a, fh = 300 + 4 * a;
    eng::draw_set_alpha(a);
    eng::draw_set_colour(0xFFFFFF);
    rect(360 - fw / 2, 200 + dy - fh / 2, 360 + fw / 2, 200 + dy + fh / 2);
    eng::draw_set_colour(rgb(20, 20, 28));
    rect(kPhotoLeft, kPhotoTop + dy, kPhotoRight, kPhotoBottom + dy);
    // With no usable end picture the dark plate painted above stays visible in its place.
    if (s.end_pic >= 0 && eng::sprite_exists(static_cast<int>(s.end_pic))) {
        spr(static_cast<int>(s.end_pic), 0, 360, 200 + dy, s.pic_sx * k, s.pic_sy * k, 0,
                             0xFFFFFF, a);
    }
    eng::draw_set_alpha(1);
}

void draw_banners(const system& s, double dy) {
    for (double y : {360.0, 606.0}) {
        // The bands grow outwards from the middle: ui_time 0.5 covers 180 to 540, and 1 covers the
        // full 0 to 720.
        const double half = 360 * s.ui_time;
        eng::draw_set_alpha(0.45);
        eng::draw_set_colour(s.main_ccr < 0 ? rgb(70, 80, 110) : static_cast<int>(s.main_ccr));
        rect(360 - half, y + dy - 26, 360 + half, y + dy + 26);
    }
    eng::draw_set_alpha(1);
}

void draw_headline(const system& s, double dy, double a) {
    const double m = global.g_mode;
    const double r = get_v2s(v2s_rblv);
    if (m == 2) {
        for (int i = 0; i < 10; ++i) {
            // The comparison is strict, so gn 35 lights three stars, gn 10 none, and the tenth
            // needs more than 100. Stars stand in two rows of five: i = 7 falls at x 360 in the
            // lower row.
            const bool lit = s.gn > 10 + 10 * i;
            const double x = 280 + 40 * (i % 5), y = (i < 5 ? 465 : 500) + dy;
            const double pulse = lit ? 0.5 + 0.05 * std::sin(s.ui_time4 * 0.1 + i) : 0.45;
            spr(sprite_of("s_star"), 0, x, y, pulse, pulse, 0, lit ? kYellow : hud::kGrey, a);
        }
        return;
    }
    text_at(360, 410 + dy, s.highs.text(), 1.6, 0xFFFFFF, a);
    // The bonus shown is two percent per rebirth level, so level 3 reads (+6%).
    if (r > 0) text_at(520, 410 + dy, "(+" + eng::num_to_text(2 * r) + "%)", 0.7, kYellow, a);
}

void draw_ratings(const system& s, double dy, double a) {
    const double m = global.g_mode;
    if (m == 1 || m == 9) return;
    const int rank = sprite_of("spr_rank");
    if (m == 2 || m == 3) {
        // Modes 2 and 3 have a single rating, in slot 0, and a rating of 0 draws nothing. In the
        // five-badge row below, 0 is a real badge and a negative value is the one left out.
        const double r = s.re_rank.num(0);
        if (r > 0) {
            spr(sprite_of("s_star"), 0, 360, 320 + dy, 1.6, 1.6, s.ui_time4 * 2, 0xFFFFFF, 0.4 * a);
            spr(rank, r, 360, 320 + dy, 1, 1, 0, s_get_color(r + 1), a);
        }
        return;
    }
    // The strip lies on the photo's lower left, inside its frame: a caption band on the
    // picture rather than a bar across the frame's lines.
    const double strip = std::clamp((s.ui_time4 - 100) / 30, 0.0, 1.0);
    eng::draw_set_alpha(0.6 * strip * a);
    eng::draw_set_colour(0);
    rect(kPhotoLeft, 292 + dy, 360, kPhotoBottom + dy);
    eng::draw_set_alpha(1);
    for (std::size_t i = 0; i < 5; ++i) {
        const double r = s.re_rank.num(i);
        if (r < 0 || s.re_rank.size() <= i) continue;
        // Badges appear one after another, 30 frames apart, the first together with the strip. The
        // third (i = 2) starts at ui_time4 160 and is fully shown at 190.
        const double fade = std::clamp((s.ui_time4 - 100 - 30.0 * static_cast<double>(i)) / 30, 0.0, 1.0);
        spr(rank, r, 90 + 60 * static_cast<double>(i), 320 + dy, 0.7, 0.7, 0,
                             s_get_color(r + 1), fade * a);
    }
}

void draw_treasures(const system& s, double dy, double a) {
    const eng::GArray& items = treasure_counts(s);
    const int icon = sprite_of("spr_item");
    double x = 40, y = 980 + dy;
    // Up to 96 treasures are drawn one icon apiece, 25 to a row, so they fill at most four rows.
    // Beyond that each kind gets one icon with its count, which bounds the space at 100 icons
    // however many were collected.
    if (s.item_num > 96) {
        for (std::size_t id = 1; id <= 100; ++id) {
            const double n = items.num(id);
            if (n <= 0) continue;
            // Ids start at 1 and sprite frames at 0, hence the shift by one.
            spr(icon, static_cast<double>(id) - 1, x, y, 0.45, 0.45, 0, 0xFFFFFF, a);
            text_at(x + 10, y + 12, eng::num_to_text(n), 0.5, 0xFFFFFF, a);
            x += 35;
            if (x > 660) {
                x = 65;
                y += 43;
            }
        }
        return;
    }
    for (std::size_t id = 1; id <= 100; ++id) {
        const double n = items.num(id);
        // The fade is staggered by id, not by position: id 40 starts at ui_time4 40 and is
        // complete at 100, and copies of one treasure appear together.
        const double fade = std::clamp((s.ui_time4 - static_cast<double>(id)) / 60, 0.0, 1.0);
        for (double k = 0; k < n; ++k) {
            spr(icon, static_cast<double>(id) - 1, x, y, 0.35, 0.35, 0, 0xFFFFFF, fade * a);
            x += 25;
            if (x > 660) {
                x = 40;
                y += 40;
            }
        }
    }
}

void draw_hero(const system& s, double dy, double a) {
    const double ss = 0.4 * s.ss_fix;
    // Body and head share one position and scale, so the head must be drawn second to lie on top.
    // A negative sprite means that there is nothing to draw.
    if (s.body_spr >= 0) spr(static_cast<int>(s.body_spr), 0, 360, 840 + dy, ss, ss, 0, 0xFFFFFF, a);
    if (s.head_spr >= 0) spr(static_cast<int>(s.head_spr), 0, 360, 840 + dy, ss, ss, 0, 0xFFFFFF, a);
    // The guns in their own colours; the light silhouette frame is for tinted boxes.
    if (s.gun_spr1 >= 0) spr(static_cast<int>(s.gun_spr1), 0, 200, 840 + dy, 0.5, 0.5, 0, 0xFFFFFF, a);
    if (s.gun_spr2 >= 0) spr(static_cast<int>(s.gun_spr2), 0, 520, 840 + dy, 0.5, 0.5, 0, 0xFFFFFF, a);
    auto colour = [&](std::size_t k) { return hud::tint(s.tcc.num(k)); };
    text_at(360, 740 + dy, s.txt.get(3).text(), 0.6, 0xFFFFFF, a);
    text_at(160, 730 + dy, s.txt.get(4).text(), 0.6, 0xFFFFFF, a);
    text_at(560, 730 + dy, s.txt.get(5).text(), 0.6, 0xFFFFFF, a);
    text_at(160, 917 + dy, s.txt.get(1).text(), 0.6, colour(1), a);
    text_at(560, 917 + dy, s.txt.get(2).text(), 0.6, colour(2), a);
    text_at(360, 917 + dy, s.txt.get(0).text(), s.txt_flag == 1 ? 0.9 : 0.6, colour(0), a);
}

void draw_buttons(const system& s, double dy) {
    const double m = global.g_mode;
    sys_ALL* app = eng::first<sys_ALL>();
    const bool passed = app && app->pass_level == 1;
    const int btn = sprite_of("spr_ui_btn");
    // The index is the button number that result_button receives, and also the slot in btn_x,
    // btn_y and btn_s. Dimming changes only the look; the actions test their own conditions when
    // the button is released.
    struct Entry {
        std::size_t index;
        double frame;
        std::string label;
        bool dim;
    };
    const Entry entries[] = {
        // Icons: the theatre's star, the heart of time, the ranking crown, the duel sword.
        {20, 11, s_get_str(8, 21), false},
        {23, 12, s_get_str(8, s.free_reborn_num == 0 ? 43 : 41), get_player_die() != 1},
        {21, 7, s_get_str(8, 22), !(league_mode(m) && passed)},
        {22, 2, s_get_str(8, 23), !league_mode(m)},
    };
    for (const Entry& e : entries) {
        const double x = s.btn_x.num(e.index), y = s.btn_y.num(e.index) + dy;
        const double sc = s.btn_s.num(e.index) * (e.index == 20 ? 1.0 : 0.7);
        const double alpha = e.dim ? 0.5 : 1;
        spr(btn, e.frame, x, y, sc, sc, 0, hud::tint(s.main_ccr), alpha);
        // The big home button's label sits a little lower, but never past the screen's foot.
        text_at(x, y + 45 + (e.index == 20 ? 7 : 0), e.label, 0.8, 0xFFFFFF, alpha);
    }
}

void draw_content(system& s, double dy) {
    const double a = s.ui_time2;
    const double m = global.g_mode;
    draw_ratings(s, dy, a);
    draw_headline(s, dy, a);
    text_at(180, 450 + dy, eng::num_to_text(s.gn), 0.9, 0xFFFFFF, a);
    text_at(540, 450 + dy, s.play_time.text(), 0.9, 0xFFFFFF, a);
    std::string stars = eng::num_to_text(s.starget);
    const double r = get_v2s(v2s_rblv);
    if (m == 0 && r > 0) {
        // The bonus grows with gn and reaches its full value at 200: gn 50 shows a quarter of what
        // rbstar_cost returns.
        const double b = rbstar_cost(get_v2s(v2s_difficulty), r) * std::min(1.0, s.gn / 200);
        stars += "(+" + eng::num_to_text(b) + "%)";
    }
    text_at(140, 550 + dy, stars, 0.9, kYellow, a);
    text_at(580, 547 + dy, result_mode_text(m, get_v2s(v2s_difficulty), r), 0.7, 0xFFFFFF, a);
    text_at(360, 597 + dy, s.bosstxt, 0.8, 0xFFFFFF, a);
    sys_ALL* app = eng::first<sys_ALL>();
    if (app && app->seed_f == 0) {
        if (!s.rd_seed2_str.empty()) text_at(160, 1130 + dy, "敌人种子:\n" + s.rd_seed2_str, 0.5, kLightGrey, a);
        if (!s.rd_seed_str.empty()) text_at(560, 1130 + dy, "事件种子:\n" + s.rd_seed_str, 0.5, kLightGrey, a);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        const double x = 260 + 50 * static_cast<double>(i);
        spr(sprite_of("spr_qq_rank_" + std::to_string(i)), 0, x, 685 + dy, 0.45, 0.45, 0,
                             0xFFFFFF, a);
        // Tucked close under the icon: the hero's two-line HP text starts just below, and
        // a long count narrows to keep clear of its neighbours 50 pixels away.
        const std::string got = eng::num_to_text(s.qq_get.num(i)) + "-" + eng::num_to_text(s.cloth_get.num(i));
        // A text 96 wide gets scale 0.5 and so takes up 48; up to a width of 60 the scale stays
        // 0.8. The test for a positive width avoids dividing by zero.
        const double wide = eng::string_width(got);
        text_at(x, 706 + dy, got, wide > 0 ? std::min(0.8, 48 / wide) : 0.8, 0xFFFFFF, a);
    }
    draw_hero(s, dy, a);
    draw_treasures(s, dy, a);
}

// Runs the stages in order, each holding back the next: the panel slides up, then the bands grow
// and the photo shrinks into place, then particles burst, then the content fades in. ui_time4
// counts frames from the end of the slide and times the badges and treasures.
void animate(system& s) {
    ease(s.atime2, 1, 0.1);
    if (s.atime2 <= 0.9) return;
    ease(s.ui_time, 1, 0.05);
    s.ui_time4 += 1;
    if (s.ui_time3 > 1) {
        s.ui_time3 = std::max(1.0, s.ui_time3 - 0.1);
        // Leaving here keeps the burst and the content fade waiting until the photo has reached
        // its final size.
        return;
    }
    // burst_done makes the particles fire once, although this point is reached on every later
    // frame.
    if (s.burst_done == 0) {
        s.burst_done = 1;
        const ParticleHandles& p = parts();
        q_ppc(p._p_ui, 360, 200, p._p_gstar, 30);
        q_ppc(p._p_ui, 360, 200, p._p_circle_alpha, 1);
        q_ppc(p._p_ui, 360, 200, p._p_bomb_s, 8);
    }
    ease(s.ui_time2, 1, 0.05);
}

// ---- button actions ---------------------------------------------------------------------

void go_home(system& s) {
    if (save_num("Review") == 0) SC_INI_W(kSaveSection, "Review", 1);
    // The order matters when both conditions hold: the question about the score that was not
    // uploaded wins. With neither, the controller's event 3 is raised at once, without asking.
    if (global.G_UP_SCORE == 1) ask_net(1, "参加了联赛并未上传分数#确定要返回剧场?", 32);
    else if (get_player_die() == 1) ask_net(1, "已经无法击败敌人了吗？#确定要返回剧场?", 33);
    else s.user_event(3);
}

void upload(system&) {
    if (const net* link = net_find(); !link || link->netisok != 1) {
        s_call_info(0, "请检查网络,成功连接后才能使用");
        return;
    }
    const std::string ask = "是否上传分数？\n排行只会取你的最高分。";
    sys_ALL* app = eng::first<sys_ALL>();
    const double m = global.g_mode;
    // Modes outside these three, and mode 1 without pass_level 1, open no box at all.
    if (m == 0) ask_net(1, ask, 10);
    else if (m == 1 && app && app->pass_level == 1) ask_net(1, ask, 11);
    else if (m == 3) ask_net(1, ask, 14);
}

void revive(system&) {
    if (get_player_die() != 1) return;
    const double award = get_v2s(v2s_star_award);
    // The wallet already contains this run's award, so it is taken out to show the two apart: a
    // wallet of 120 with an award of 20 reads 100(+20).
    const double owned = get_v2s(v2s_star_wallet) - award;
    const double price = get_reborn_num();
    const std::string text = "<拥有星星:" + eng::num_to_text(owned) + "(+" + eng::num_to_text(award) +
                             ")>\n是否消耗[" + eng::num_to_text(price) + "]星星\n激活时间之心让时间倒流\n再次挑战当前敌人";
    // While the free revive is unused and ad_isopen gives 1, the box is of kind 5 with two
    // labelled choices; otherwise it is a plain question of kind 1. Both carry answer number 15.
    const bool free_left = ad_isopen() == 1 && save_num("free_ad_gift_num_2") == 0;
    ui_info* box = ask_net(free_left ? 5 : 1, text, 15);
    if (!box) return;
    if (free_left) box->btntext = eng::GArray{"免费复活", "星星复活"};
    box->sp_id = 999;   // the free-revive payout closes the box it belongs to
}

}  // namespace

std::string play_time_text(double seconds) {
    // Flooring first keeps fractions out of all three parts, so 59.9 gives 0:0:59, and a negative
    // time counts as 0.
    const double t = std::max(0.0, std::floor(seconds));
    const double h = std::floor(t / 3600), m = std::floor(std::fmod(t, 3600) / 60), sec = std::fmod(t, 60);
    return eng::num_to_text(h) + ":" + eng::num_to_text(m) + ":" + eng::num_to_text(sec);
}

// Must run before run_record, which reads the guns, out1, out2 and txt from the controller.
void player_info_ini(system& s) {
    const HeroSummary h = player_info_card();
    s.out1 = h.out1;
    s.out2 = h.out2;
    s.gun1 = h.gun1;
    s.gun2 = h.gun2;
    s.body_spr = h.sprb;
    s.head_spr = h.sprh;
    s.gun_spr1 = h.sprg;
    s.gun_spr2 = h.sprg2;
    s.ss_fix = h.ss_fix;
    s.txt_flag = h.txt_flag;
    for (std::size_t k = 0; k < 6; ++k) {
        s.txt.set(k, h.txt[k]);
        s.tcc.set(k, h.tcc[k]);
    }
}

void result_screen_init(system& s) {
    // Leaving 0 at once stops result_screen_frame from running this again, and with it a second
    // submission.
    s.end_ini_flag = 1;
    s.ui_time3 = 2;
    s.cloth_get = get_out_rank_num();
    s.qq_get = get_qq_rank_num();
    player_info_ini(s);
    const player* hero = eng::first<player>();
    if (hero) s.play_time = play_time_text(hero->play_time);
    else s.play_time = "异常";
    s.dbobj = hero ? hero->id() : s.id();
    const eng::GArray& items = treasure_counts(s);
    // This total decides between the two layouts in draw_treasures.
    double total = 0;
    for (std::size_t id = 0; id <= 100; ++id) total += items.num(id);
    s.item_num = total;

    // The record is built once the content is known, on the same frame.
    s.battle_data = run_record(s);
    // The record is handed over before submit_automatically posts anything, so the net object
    // already holds it by then.
    if (net* link = net_find()) link->n_info = s.battle_data;
    diagnostic_line(s.battle_data);
    s.end_ini_flag = 2;
    submit_automatically(s);
}

void result_screen_frame(system& s) {
    if (s.end_ini_flag == 0) result_screen_init(s);
    layout_from_view();
    animate(s);
    // The panel starts a full 1280 below its place and ends at 0; at atime2 0.9, where the next
    // stage begins, it is still 128 low.
    const double dy = 1280 * (1 - s.atime2);
    // A near-black veil, fading as the panel slides up.
    eng::draw_set_alpha(std::max(0.7 * (1 - s.atime2), 0.0));
    eng::draw_set_colour(0);
    rect(0, 0, 720, global.GHV);
    eng::draw_set_alpha(1);
    eng::draw_set_colour(rgb(16, 18, 26));
    rect(0, dy, 720, 1280 + dy);
    eng::draw_set_alpha(1);
    hud::text_font();
    // The content shakes by up to 5 either way during the first part of its fade. Only
    // draw_content gets the offset, so photo, bands and buttons stay still.
    const double jitter = s.ui_time2 > 0 && s.ui_time2 < 0.6 ? eng::cosmetic_rng().random(10) - 5 : 0;
    draw_banners(s, dy);
    draw_photo(s, dy);
    draw_content(s, dy + jitter);
    draw_buttons(s, dy);
    hud::reset_draw_state();
}

// Button numbers outside 20 to 23 are ignored, and 22 does nothing outside the league modes.
void result_button(system& s, int button) {
    if (button == 20) go_home(s);
    else if (button == 21) upload(s);
    else if (button == 22) {
        if (league_mode(global.g_mode)) s.user_event(2);
    } else if (button == 23) revive(s);
}

}  // namespace game
