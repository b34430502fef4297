/*
 * Decides where a run goes after a cleared map and puts the choice on screen. choose_map() reads
 * global.GAME_MAP, gets a row from map_route(), and either starts an ending sequence or sets the
 * stage base and boss tier and fills a ui_pass with destinations. A pick reaches user_event(1),
 * which starts a scene change or asks about the return. The dialog closes through pp 10: step()
 * fades it out, and destroy() then calls pass_level(1).
 */
#include "run/ui_pass.h"

#include <cmath>

#include "achievements/medal_run.h"
#include "art/art.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/readable.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "effects/bbg.h"
#include "engine/gfx/draw.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "objects/ef_ani.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/end_of_run.h"
#include "run/map_entry.h"
#include "run/map_route.h"

namespace game {

namespace {

constexpr double kReturn = -1;
constexpr int kSettleAnswer = 23;

void pass_level(double kind) { s_pass_level(kind); }

// Temples 6 to 9 use the keys el0 to el3, so map 8 reads el2. Other maps have no such key, so
// callers test for a temple first.
double orb_key(double temple) { return SC_INI_R(kSaveSection, "el" + std::to_string(static_cast<int>(temple) - 6), 0); }

// The temple's statue lets its orb go: it flies into the hero, whose light column ends the run
// and stores the element.
void temple_orb(double temple) {
    bool statue = false;
    for (int m = 6; m <= 9; ++m) {
        const int spr = sprite_of("bbg_" + std::to_string(m) + "_5");
        eng::with<bbg>([&](bbg& piece) {
            if (piece.sprite_index != spr || spr < 0) return;
            piece.image_alpha = 0;
            temple_ending_ball(piece.x, piece.y - 230, piece.depth - 1, temple - 6);
            statue = true;
        });
    }
    // Without a statue in the scene the ball still comes, over the middle of the arena, so the
    // run does not wait for ever.
    if (!statue) temple_ending_ball(360, 520, -3, temple - 6);
}

void last_map_exit() {
    player* p = eng::first<player>();
    if (!p) {
        pass_level(2);
        return;
    }
    // The column needs the hero's spot, so it is made before the hero is moved off to x -3000.
    last_map_column(p->x, p->y + p->digy);
    p->x = -3000;
}

}  // namespace

// The first matching row wins. Map 10 and a temple without its orb both give a row without a
// dialog, and choose_map() tells them apart by the map number. An unlisted number, such as 11 or
// 6.5, still opens the dialog but with no destinations, so the return is its one button, and the
// -1 values leave base and tier unchanged.
MapRoute map_route(double m, bool orb_won) {
    if (m == 0) return {{1, 2}, 100, 1, true};
    if (m == 1 || m == 2) return {{3, 4, 5}, 200, 2, true};
    if (m == 3) return {{6, 8, 9}, 300, 3, true};
    if (m == 4) return {{7, 8, 6}, 300, 3, true};
    if (m == 5) return {{7, 8, 9}, 300, 3, true};
    if (m >= 6 && m <= 9 && m == std::floor(m)) {
        if (orb_won) return {{10}, 400, 4, true};
        return {{}, -1, -1, false};
    }
    if (m == 10) return {{}, -1, -1, false};
    return {{}, -1, -1, true};
}

void choose_map() {
    const double m = global.GAME_MAP;
    const bool temple = m >= 6 && m <= 9 && m == std::floor(m);
    const MapRoute r = map_route(m, temple && orb_key(m) > 0);
    if (!r.dialog) {
        if (m == 10) last_map_exit();
        else temple_orb(m);
        return;
    }
    if (r.stage_base >= 0) set_v2s(v2s_stage_base, r.stage_base);
    if (r.tier >= 0) {
        if (system* s = eng::first<system>()) set_map_boss_id(*s, r.tier);
    }
    ui_pass* d = eng::instance_create<ui_pass>(360, 640);
    std::size_t k = 0;
    for (double dest : r.next) {
        d->sp.set(k, dest);
        d->text.set(k, eng::Value(s_get_str(21, dest)));
        ++k;
    }
    // k now counts the destinations, so the return takes the next slot: map 0 has two, the return
    // goes in slot 2, and btn_num becomes 3 in place of the 5 from create().
    d->sp.set(k, kReturn);
    d->text.set(k, eng::Value(std::string("返回星星剧场")));
    d->btn_num = static_cast<double>(k + 1);
}

// ---- the dialog -------------------------------------------------------------------------------------

void ui_pass::create() {
    ui_basic::create();
    global.G_UI_ISOPEN = 1;
    back_key_flag = 1;
    block_on<ui_info>();
    for (int k = 0; k < 5; ++k) {
        const auto i = static_cast<std::size_t>(k);
        text.set(i, eng::Value(std::string()));
        sp.set(i, 0);
        btn_s.set(i, 1);
        s_ui_btn_set(*this, k, 360, 640 + 80 * k, 0);
        btn_area_x.set(i, 1);
        btn_area_y.set(i, 1);
    }
    btn_num = 5;
    depth = -1000;
}

void ui_pass::step() {
    if (pp == 10) {
        view_v_set(*this);
        image_alpha -= 0.1;
        if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
        return;
    }
    ui_basic::step();
}

void ui_pass::user_event(int n) {
    if (n != 1) return;
    pp = 9;
    SC_Sound_n(kSndClick, 1.1);
    const double dest = sp.num(static_cast<std::size_t>(i));
    if (dest == kReturn) {
        ui_info* box = s_call_info(1, "是否返回星星剧场\n结算该局游戏");
        if (net* link = net_find()) box->myid = link->id();
        box->my_back_id = kSettleAnswer;
        box->depth = depth - 1;
        // Undoes the 9 set above: no scene change has been started, and the dialog stays open
        // while the question is up.
        pp = 0;
        return;
    }
    ef_change_scene* c = eng::instance_create<ef_change_scene>(0, 0);
    c->map_id = dest;
    system* s = eng::first<system>();
    const player* p = eng::first<player>();
    const bool snowy = dest == 6 && p && s_item_num(34) > 2;
    // Written for each destination, so a 1 from an earlier pick does not carry over. The 1 needs
    // map 6, a player in the scene and an s_item_num(34) above 2.
    if (s) s->scence_type = snowy ? 1 : 0;
    if (snowy) ac_aac(*this, 177);
}

void ui_pass::destroy() {
    ui_isopen_off(*this);
    if (pp == 10) pass_level(1);
}

void ui_pass::draw() {
    view_v_set(*this);
    const double a = std::max(0.0, image_alpha);
    // At a = 0.5 the whole dialog sits 50 above its place, so it slides up by 100 in all as it
    // fades out.
    allfix_y = (1 - a) * -100;
    auto at = [this](double dx, double dy) {
        set_s_xy_local(*this, dx, dy + allfix_y);
        return std::pair{s_x, s_y};
    };
    const int notice = sprite_of("spr_notice");
    auto [px, py] = at(360, 640);
    eng::draw_sprite_ext(notice, 0, px, py, 0.95 * sxs, 0.6 * a * sys * 4, 0, 0xFFFFFF, 0.8 * a);
    eng::draw_sprite_ext(notice, 0, px, py, 0.95 * sxs, 0.6 * a * sys * 4, 180, 0xFFFFFF, 0.8 * a);
    eng::draw_set_alpha(a);
    eng::draw_set_colour(0xFFFFFF);
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    if (t_font >= 0) eng::draw_set_font(static_cast<int>(t_font));
    auto [tx, ty] = at(360, 440);
    const double ts = readable_scale(1);
    // The wrap width applies before scaling, hence the division: at ts 1.5 the text wraps at 400
    // and is drawn up to 600 wide.
    eng::draw_text_ext_transformed(tx, ty, "接下来要前往？", -1, 600 / ts, ts * sxs, ts * sys, 0);
    const int btn = sprite_of("spr_ui_longbtn");
    // A label reads at the readable minimum unless that would run it past its button's face.
    const double face = btn >= 0 ? 0.75 * eng::sprite_get_width(btn) - 40 : 260;
    const int n = static_cast<int>(btn_num);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        auto [bx, by] = at(btn_x.num(i), btn_y.num(i));
        const double s = btn_s.num(i);
        eng::draw_sprite_ext(btn, 0, bx, by, 0.75 * s * sxs, 0.6 * s * sys, 0, static_cast<int>(btn_c), a);
        const double ls = readable_scale_in(text.get(i).str(), 0.8, face) * s;
        eng::draw_text_transformed(bx, by, text.get(i).str(), ls * sxs, ls * sys, 0);
    }
    eng::draw_set_alpha(1);
}

}  // namespace game
