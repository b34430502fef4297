/*
 * Runs a shop that sells outfits, guns and treasures into the current run. create loads the
 * collection and the badge unlocks, then step fades the screen in and turns a press and release on
 * one button into user_event(1), which reads the button number from i. Events 3 and 4 refresh what
 * draw shows: 3 the pictures and name, 4 the counts and then the price. The price kind from
 * price_refresh (gold, tickets or locked) decides how buying pays, so it must be current before a
 * click. Closing sets pp to 9, which fades the screen out and destroys it.
 */
#include "equipment/network_shop.h"

#include <algorithm>
#include <cmath>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "achievements/ui_flag.h"
#include "bosses/roster.h"
#include "core/pet_hooks.h"
#include "core/ui_3dinfo.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/casings.h"
#include "effects/effects.h"
#include "effects/screen_fx.h"
#include "effects/theme.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "equipment/ui_bag.h"
#include "core/ui_qqinfo.h"
#include "growth/awakening.h"
#include "growth/evolution.h"
#include "guide/guide.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/spbtn.h"
#include "skills/summon.h"

namespace game {

namespace {

// Turns a double id into an array index. Negative values and NaN come out as 0, because casting a
// negative double to an unsigned type is undefined.
std::size_t at(double v) { return static_cast<std::size_t>(std::max(0.0, v)); }

constexpr double kRest = 1, kPressed = 1.1;
constexpr int kInkWhite = 0xFFFFFF, kInkGrey = 0x808080;

struct Btn {
    double x, y, r;
};
// 3 is the long buy bar; the others are circles.
constexpr Btn kBtns[kCcButtons] = {{360, 1020, 60}, {120, 980, 60}, {600, 980, 60}, {360, 870, -1}, {120, 650, 65},
                                   {600, 650, 65},  {120, 780, 60}, {600, 780, 60}, {360, 650, 100}, {120, 510, 50}};
// First id of each grade. The outfit and gun rows are indexed by crank, the treasure row by crank
// - 1: outfit crank 2 and treasure crank 2 both give id 11, from entries 2 and 1.
constexpr double kOutfitGradeStart[] = {1, 6, 11, 16, 26};
constexpr double kGunGradeStart[] = {2, 9, 17, 25, 41};
constexpr double kItemGradeStart[] = {1, 11, 21, 31, 41};   // grades 1-5

// s_get_rank numbers its tables differently from type: outfits 0 become 2, guns stay 1, treasures
// 2 become 3.
double rank_kind(double type) { return type == kCcOutfits ? 2 : type == kCcGuns ? 1 : 3; }

// Centre and reach are both scaled to the room, so the target follows the screen size. The test
// ignores the pressed scale in btn_s, so a button that swells while held keeps the same target.
bool hit(const ui_cc& s, int k, double mx, double my, const DesignMap& m) {
    const std::size_t i = at(k);
    const double bx = m.room_x(s.btn_x.num(i)), by = m.room_y(s.btn_y.num(i)), r = s.btn_area.num(i);
    if (r > 0) return std::hypot(mx - bx, my - by) < r * m.sxs;
    return point_in_rec(mx, my, bx - 150 * m.sxs, by - 30 * m.sxs, bx + 150 * m.sxs, by + 30 * m.sxs) == 1;
}

// While one of these exists, step goes no further than the fade and atime, so a click on the upper
// screen cannot also buy something here.
bool held_by_other_screens() {
    return eng::exists<par_info>() || eng::exists<ui_bag>() || eng::exists<ui_info>() || eng::exists<ui_flag>();
}

bool unlocked(const ui_cc& s, double id) { return s.ac_item.num(at(id)) == 1; }

// The goods on show are locked: a treasure not unlocked, or ticket goods not in the collection.
bool locked(const ui_cc& s) { return s.cost_type == kCcLocked; }

}  // namespace

// Above f = 1 a surcharge is added that shrinks as more of the range is had. An outfit with base
// 100, f 2 and 5 had costs 400 + 30 * 5 * 2 / 2 = 550; a gun with base 100, f 4 and 6 had costs
// 400 + 50 * 2 * 4 / 2 = 600.
double cc_gold_price(double kind, double base, double f, double had) {
    double price = 0;
    if (kind == kCcOutfits) price = f == 1 ? 2 * base : 2 * base * f + (35 - had) * 5 * f / 2;
    else price = f == 1 ? base : base * f + (56 - had) * 2 * f / 2;
    return std::min(price, 99999.0);
}

// The order matters: the collection and the unlocks must be in place before user_event(4) prices
// the first goods, and type, cid and v2s_reroll must be set before the events read them.
void ui_cc::create() {
    // 1.
    global.G_UI_ISOPEN = 1;
    view_v_set(*this);
    s_get_db_item(*this);
    // price_refresh locks outfits and guns only on a value below 0, so the zeros written here keep
    // the collection from locking them in mode 3.
    if (global.g_mode == 3) {
        for (std::size_t k = 0; k < kCollectionSize; ++k) {
            db_gun.set(k, 0.0);
            db_out.set(k, 0.0);
        }
    }
    for (std::size_t k = 0; k <= 100; ++k) {
        ac_item.set(k, 0.0);
        ac_spflag.set(k, 0.0);
    }
    item_lock = 0;
    // A badge value of 5 or more unlocks the treasure that ac2item ties to it. One unlock is
    // enough to set item_lock, which lets button 7 reach the treasure page.
    for (int b = 1; b <= 80; ++b) {
        const double t = ac2item(b);
        if (get_ac(b) >= 5 && t > 0) {
            ac_item.set(at(t), 1.0);
            item_lock = 1;
        }
    }
    // 2.
    const char* labels[kCcButtons] = {"离开", "敌人", "装备", "购买", "", "", "切换等级", "切换类型", "", "选择"};
    for (int k = 0; k < kCcButtons; ++k) {
        const auto kk = at(k);
        btn_x.set(kk, kBtns[k].x);
        btn_y.set(kk, kBtns[k].y);
        btn_area.set(kk, kBtns[k].r);
        btn_s.set(kk, kRest);
        text.set(kk, std::string(labels[k]));
    }
    text.set(0, s_get_str(7, 41));
    text.set(1, s_get_str(7, 43));
    text.set(2, s_get_str(7, 44));
    type = kCcOutfits;
    cid = 1;
    crank = 0;
    set_v2s(v2s_reroll, 1);   // each opening starts the gold factor afresh
    tiknum = s_item_num(kStarTicket);
    enemynum = get_v2s(v2s_floor);
    if (const sys_ALL* app = eng::first<sys_ALL>()) {
        const double c = get_main_ccr(app->main_cc);
        main_ccr = c < 0 ? kInkWhite : c;
    }
    snd_play(3, SndGroup::ui);
    depth = -1000;
    image_alpha = 0;
    // 3.
    user_event(3);
    user_event(4);
}

void ui_cc::destroy() { ui_isopen_off(*this); }

void ui_cc::step() {
    view_v_set(*this);
    player* hero = eng::first<player>();
    // 1.
    if (pp == 9) {
        // Closing loses 0.1 a step, twice the speed of the opening. The return keeps a closing
        // shop from raising G_UI_ISOPEN again, setting the camera back to 7 or taking clicks.
        image_alpha -= 0.1;
        if (eng::rle(image_alpha, 0)) {
            if (hero) hero->camara_type = 3;
            eng::instance_destroy(*this);
        }
        return;
    }
    // The event wheel clears the flag as it goes; the shop holds the run while it is open.
    global.G_UI_ISOPEN = 1;
    if (hero) hero->camara_type = 7;
    image_alpha = std::min(1.0, image_alpha + 0.05);
    atime += 0.1;
    // 2.
    if (held_by_other_screens()) return;
    // 4. The picker's answer.
    const auto taken = take_answer(*this);
    if (taken && taken->box <= 2 && taken->choice > 0) {
        cid = std::floor(taken->choice);
        crank = s_get_rank(rank_kind(type), cid);
        user_event(3);
        user_event(4);
    }
    // 3.
    if (image_alpha < 1) return;
    // Reached only after the fade-in, about twenty steps at 0.05 each, so clicks on the sliding
    // panel do nothing.
    const DesignMap m = DesignMap::now();
    const double mx = pointer_room_x(m), my = pointer_room_y(m);
    if (pointer_pressed()) {
        // A press only marks the button; the action waits for the release. Starting from -1 makes
        // a press on empty space followed by a release over a button do nothing.
        btnid = -1;
        for (int k = 0; k < kCcButtons; ++k) {
            if (!hit(*this, k, mx, my, m)) continue;
            btn_s.set(at(k), kPressed);
            btnid = k;
        }
        check_spbtn_press(mx, my, 0);
        check_spbtn_press(mx, my, 1);
    }
    if (pointer_released()) {
        const int b = static_cast<int>(btnid);
        // The release has to fall on the button that was pressed, so sliding off it cancels. i
        // hands the number to user_event(1).
        if (b >= 0 && hit(*this, b, mx, my, m)) {
            i = b;
            user_event(1);
        }
        btnid = -1;
        for (int k = 0; k < kCcButtons; ++k) btn_s.set(at(k), kRest);
    }
}

// Outfits and guns already had in this run are priced in gold, the rest in tickets. out_num and
// qq_num must be up to date, so user_event(4) counts before calling this. Without a hero nothing
// counts as had and the ticket branch applies.
void ui_cc::price_refresh() {
    player* hero = eng::first<player>();
    const double f = get_v2s(v2s_reroll);
    const double rank = s_get_rank(rank_kind(type), cid);
    if (type == kCcOutfits) {
        if (hero && hero->outre.num(at(cid)) == 1) {
            cost_type = kCcGold;
            cost = cc_gold_price(kCcOutfits, s_getofcost(cid), f, out_num);
        } else {
            // A new outfit costs 3 tickets at grade 3, 4 at grade 4 and 2 below. Locked goods get
            // a cost too, but cost_type keeps it from being charged.
            cost = rank == 3 ? 3 : rank == 4 ? 4 : 2;
            cost_type = db_out.num(at(cid)) < 0 ? kCcLocked : kCcTickets;
        }
    } else if (type == kCcGuns) {
        if (hero && hero->gunre.num(at(cid)) == 1) {
            cost_type = kCcGold;
            cost = cc_gold_price(kCcGuns, s_getqqcost(cid), f, qq_num);
        } else {
            cost = rank == 4 ? 2 : 1;
            cost_type = db_gun.num(at(cid)) < 0 ? kCcLocked : kCcTickets;
        }
    } else {
        cost = get_item_cost(cid);
        cost_type = unlocked(*this, cid) ? kCcTickets : kCcLocked;
    }
    cost_txt = "x" + eng::num_to_text(cost);
}

// n picks the job and other numbers are ignored. Events 3, 4 and 6 return early; if event 4 ran on
// to the refresh at the bottom, it would call itself without end.
void ui_cc::user_event(int n) {
    player* hero = eng::first<player>();
    if (n == 3) {
        // The pictures and the name line of the goods on show.
        if (type == kCcTreasures) {
            sprtxt = "[" + s_get_str(13, cid) + "]";
        } else if (type == kCcGuns) {
            sprg = s_getpic(3, cid);
            sprtxt = "[" + (get_gunevo(cid) == 1 ? text_get("evo_name", cid) : s_get_str(10, cid)) + "]";
        } else {
            sprb = s_getpic(4, cid);
            sprh = s_getpic(4, cid + 100);
            sprtxt = "[" + s_get_str(9, cid) + "]";
        }
        return;
    }
    if (n == 4) {
        // The totals are summed before price_refresh runs, since the gold surcharge depends on
        // them. Treasures need no total, as their price does not use one.
        const eng::GArray c = get_out_rank_num(), q = get_qq_rank_num(), it = get_item_rank_num();
        out_num = qq_num = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            cloth_get.set(k, c.num(k));
            qq_get.set(k, q.num(k));
            item_get.set(k, it.num(k));
            out_num += c.num(k);
            qq_num += q.num(k);
        }
        price_refresh();
        tiknum = s_item_num(kStarTicket);
        return;
    }
    if (n == 6) {
        const DesignMap m = DesignMap::now();
        ef_cancel(m.room_x(btn_x.num(3)), m.room_y(btn_y.num(3)));
        return;
    }
    if (n != 1) return;
    const int b = static_cast<int>(i);
    SC_Sound_n(kSndClick, 2.2);
    switch (b) {
        case 0:
            SC_Sound_n(kSndClick, 1.1);
            pp = 9;
            break;
        case 1:
            snd_play(4, SndGroup::ui);
            guide_show(11);
            bossline = bossline == 1 ? 0 : 1;
            break;
        case 2: eng::instance_create<ui_bag>(0, 0); break;
        case 3: {
            // 1. Locked goods: the refusal and nothing more, not even the price refresh.
            if (locked(*this)) {
                user_event(6);
                return;
            }
            // 2. and 3.
            const bool gold = cost_type == kCcGold;
            // Holding exactly the price is enough. A refusal here breaks rather than returns, so
            // the price is still refreshed.
            const bool affordable = gold ? get_v2s(v2s_coins) >= cost : s_item_num(kStarTicket) >= cost;
            if (!affordable) {
                user_event(6);
                break;
            }
            // 4.
            SC_Sound_n(kSndClick, 0.8);
            if (gold) {
                set_v2s(v2s_coins, get_v2s(v2s_coins) - cost);
                // Doubled after the payment, so this purchase used the old factor and the next
                // uses the new one: 1, 2, 4 and so on within one opening. Ticket purchases leave
                // it alone.
                set_v2s(v2s_reroll, get_v2s(v2s_reroll) * 2);
            } else {
                for (int k = 0; k < static_cast<int>(cost); ++k) s_lose_item(kStarTicket);
            }
            if (!hero) break;
            if (type == kCcTreasures) {
                s_choose_outre(cid);
                // Only the first copy of a treasure bought in this opening goes on to the badge
                // call. The loop stops at the lowest badge number tied to it.
                if (ac_spflag.num(at(cid)) == 0) {
                    ac_spflag.set(at(cid), 1.0);
                    for (int badge = 1; badge < 100; ++badge) {
                        if (ac2item(badge) != cid) continue;
                        ac_eneny(3, badge, 5);
                        break;
                    }
                }
            } else if (type == kCcGuns) {
                // Uses the old gun id and its ammunition, so it must come before g_gunid changes.
                // The sprite is saved for the same reason: the thrown gun shows the old picture.
                s_player_summon(global.g_gunid, get_v2s(v2s_ammo), irand(360), irand2(5, 16));
                const double old_sprite = hero->sprg;
                global.g_gunid = cid;
                // Guns 8 and 44 also become the base gun, but never replace a higher id: with base
                // 44, buying 8 leaves 44. The next line overrides this with 1 when gun 1 is
                // evolved.
                if ((cid == 8 || cid == 44) && hero->base_gunid < cid) hero->base_gunid = cid;
                if (get_gunevo(1) == 1) hero->base_gunid = 1;
                s_gunre(*hero, cid);
                if (o_qq* thrown = c_ef_qq(*hero, hero->x, hero->y, hero->shotangle, 0.25, old_sprite))
                    thrown->local_y = 1280;
                s_set_atr(*hero, 0);
                change_qq_spr(*hero, cid);
                s_set_gnum(*hero);
            } else {
                // Both pieces go on first, because s_of_byshop adds its set gain only when head
                // and body match. Outfit 1 thus pays 5 + 20 = 25 attack, before any awakened part
                // or hero 9's share.
                hero->body_id = cid;
                hero->head_id = cid;
                s_of_byshop(*hero, cid);
                s_set_atr(*hero, 0);
                // A repeat purchase still pays the gains above; the treasures and s_outre belong
                // to the first time only. The check must precede s_outre, which sets this very
                // mark.
                if (hero->outre.num(at(cid)) != 1) {
                    if (get_cab(59) > irand(99)) s_choose_outre(s_choose_item(get_out_rank(cid)));
                    s_choose_outre(s_choose_item(get_out_rank(cid)));
                    s_outre(*hero, cid);
                    spelf_do(53);
                }
                spelf_do(46);
                spelf_do(46);
                if (global.g_mode == 9) {
                    if (game::system* run = eng::first<game::system>();
                        run && run->sp_ako > 0 && run->ak_ok.num(at(cid)) == 0) {
                        ako_do(cid);
                        run->sp_ako -= 19;
                    }
                }
            }
            break;
        }
        case 4:
        case 5: {
            // The arrows walk a ring: outfits 1-35, guns 2-56, treasures 1-90. Forward from outfit
            // 35 gives 36, which wraps to 1; back from gun 2 gives 1, which wraps to 56.
            const double step = b == 4 ? -1 : 1;
            cid += step;
            if (type == kCcOutfits) {
                if (cid < 1) cid = 35;
                if (cid > 35) cid = 1;
            } else if (type == kCcGuns) {
                if (cid < 2) cid = 56;
                if (cid > 56) cid = 2;
            } else {
                if (cid < 1) cid = 90;
                if (cid > 90) cid = 1;
                // Treasures past 50 show only when unlocked; the search goes on until it finds one.
                if (cid > 50 && !unlocked(*this, cid)) {
                    // The ring has 90 ids, so 100 tries pass them all and the loop cannot hang.
                    // Once the search runs, locked ids up to 50 are skipped too: back from 1 with
                    // only 10 unlocked ends at 10.
                    for (int guard = 0; guard < 100; ++guard) {
                        cid += step;
                        if (cid < 1) cid = 90;
                        if (cid > 90) cid = 1;
                        if (unlocked(*this, cid)) break;
                    }
                }
            }
            crank = s_get_rank(rank_kind(type), cid);
            user_event(3);
            break;
        }
        case 6:
            if (type == kCcTreasures) {
                // Treasure grades run 1-5, so from 3 the button goes to 4 and id 31, and from 5
                // back to 1 and id 1. The starts stay within 50, so no search for an unlocked
                // treasure is needed.
                crank = crank >= 5 ? 1 : crank + 1;
                cid = kItemGradeStart[at(crank - 1)];
            } else {
                crank = crank >= 4 ? 0 : crank + 1;
                cid = (type == kCcOutfits ? kOutfitGradeStart : kGunGradeStart)[at(crank)];
            }
            user_event(3);
            break;
        case 7:
            // Cycles outfits, guns, treasures, with the treasures left out while item_lock is 0.
            // cid and crank restart together because the ranges differ: guns begin at id 2,
            // treasure grades at 1.
            if (type == kCcOutfits) {
                type = kCcGuns;
                cid = 2;
                crank = 0;
            } else if (type == kCcGuns && item_lock == 1) {
                type = kCcTreasures;
                cid = 1;
                crank = 1;
            } else {
                type = kCcOutfits;
                cid = 1;
                crank = 0;
            }
            user_event(3);
            break;
        case 8:
            if (type == kCcGuns) {
                ui_qqinfo* card = eng::instance_create<ui_qqinfo>(160, 640);
                card->spr_gun = sprg;
                card->initial = 1;
                card->gunid = cid;
                snd_play(cid, SndGroup::gun_reload);
            } else {
                ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
                card->type = cid;
                if (type == kCcTreasures) card->isitem = 1;
            }
            break;
        case 9: {
            // The picker answers with the id under the page's callback number (read above).
            ui_flag* picker = eng::instance_create<ui_flag>(0, 0);
            picker->type = type == kCcOutfits ? 5 : type == kCcGuns ? 4 : 6;
            picker->sp_type = type == kCcOutfits ? 5 : 0;
            picker->myid = id();
            picker->my_back_id = type;
            picker->user_event(2);
            break;
        }
        default: break;
    }
    // Refreshes the counts, tickets and price after a button's action, so a doubled factor or
    // goods that turned from tickets to gold show at once.
    user_event(4);
}

void ui_cc::draw() {
    const DesignMap m = DesignMap::now();
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    // While fading, the panel sits up to 100 design units above its place. hit does not know this
    // shift; it need not, as step reads input only at full alpha, when the shift is 0.
    const double drop = 100 * (1 - a);
    const auto X = [&](double x) { return m.room_x(x); };
    const auto Y = [&](double y) { return m.room_y(y - drop); };
    const double s = m.sxs;
    const int theme = static_cast<int>(main_ccr);
    if (const sys_ALL* app = eng::first<sys_ALL>(); app && eng::font_exists(static_cast<int>(app->t_font)))
        eng::draw_set_font(static_cast<int>(app->t_font));
    // The text font is small: every caption is drawn at this many times its nominal scale.
    constexpr double kText = 1.8;
    auto label = [&](double x, double y, const std::string& t, double nominal, int colour, double alpha) {
        const double scale = nominal * kText;
        eng::draw_set_colour(colour);
        eng::draw_set_alpha(alpha * a);
        eng::draw_text_transformed(X(x), Y(y), t, scale * s, scale * s, 0);
    };
    auto sprite = [&](double spr, double frame, double x, double y, double scale, double rot, int colour, double alpha) {
        if (spr < 0) return;
        eng::draw_sprite_ext(static_cast<int>(spr), frame, X(x), Y(y), scale * s, scale * s, rot, colour, alpha * a);
    };
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);

    // 1. The panel: two layers of the theme colour and a slow pulse.
    // Dark enough that the zoomed-in hero behind does not show through the goods.
    eng::draw_set_colour(0x141018);
    eng::draw_set_alpha(0.93 * a);
    eng::draw_rectangle(X(20), Y(140), X(700), Y(1110), false);
    eng::draw_set_colour(theme);
    eng::draw_set_alpha(0.1 * a * (0.8 + 0.2 * std::sin(atime * 0.5)));
    eng::draw_rectangle(X(30), Y(150), X(690), Y(1100), false);
    eng::draw_set_alpha(0.8 * a);
    eng::draw_rectangle(X(20), Y(140), X(700), Y(1110), true);

    // 2. Title, tickets and floors.
    label(360, 200 + 3 * std::sin(atime), "网络", 1.3, kInkWhite, 1);
    const double ticket_spr = s_getpic(8, kStarTicket);
    sprite(ticket_spr, kStarTicket - 1, 80, 200, 0.5, 0, kInkWhite, 1);
    eng::draw_set_halign(eng::HAlign::left);
    label(110, 200, "x" + eng::num_to_text(tiknum), 0.8, kInkWhite, 1);
    eng::draw_set_halign(eng::HAlign::right);
    label(680, 200, "敌人x" + eng::num_to_text(enemynum), 0.8, kInkWhite, 1);
    eng::draw_set_halign(eng::HAlign::centre);

    // 3. The grade row with its counts.
    const char* grades[] = {"C", "B", "A", "S", "X"};
    const char* bands[] = {"1-10", "11-20", "21-30", "31-40", "41+"};
    for (std::size_t k = 0; k < 5; ++k) {
        const double gx = 160 + 100 * static_cast<double>(k);
        const double count = type == kCcOutfits ? cloth_get.num(k) : type == kCcGuns ? qq_get.num(k) : item_get.num(k);
        eng::draw_set_colour(static_cast<int>(s_get_color(static_cast<int>(k) + 1)));
        eng::draw_set_alpha(0.9 * a);
        eng::draw_circle(X(gx), Y(300), 28 * s, false);
        label(gx, 300, type == kCcTreasures ? bands[k] : grades[k], type == kCcTreasures ? 0.45 : 0.8, kInkWhite, 1);
        label(gx, 352, eng::num_to_text(count), 0.7, kInkWhite, 0.9);
    }

    // 4. The goods, grey with a lock while locked.
    const bool lock = locked(*this);
    const int tint = lock ? 0x606060 : kInkWhite;
    const double ps = btn_s.num(8);
    if (type == kCcTreasures) {
        sprite(s_getpic(8, cid), cid - 1, 360, 650, 2 * ps, 0, tint, lock ? 0.7 : 1);
    } else if (type == kCcGuns) {
        sprite(sprg, 0, 360, 650, ps, -90, tint, 1);
    } else {
        // The outfit pictures hang from the neck: drawn a little high to sit in the circle.
        const double breathe = 0.8 * ps * (1 + 0.02 * std::sin(atime));
        sprite(sprb, 0, 360, 600, breathe, 0, tint, 1);
        sprite(sprh, 0, 360, 600, breathe, 0, tint, 1);
    }
    if (lock) {
        // Greyed under a veil (a tint alone leaves bright art bright), then a padlock.
        eng::draw_set_colour(0x303030);
        eng::draw_set_alpha(0.55 * a);
        eng::draw_circle(X(360), Y(640), 110 * s, false);
        // A padlock over the goods: shackle, body and keyhole.
        eng::draw_set_colour(0xE0E0E0);
        eng::draw_set_alpha(0.95 * a);
        eng::draw_circle(X(360), Y(630), 26 * s, true);
        eng::draw_circle(X(360), Y(630), 22 * s, true);
        eng::draw_rectangle(X(326), Y(635), X(394), Y(690), false);
        eng::draw_set_colour(0x202020);
        eng::draw_circle(X(360), Y(656), 8 * s, false);
        eng::draw_rectangle(X(357), Y(658), X(363), Y(676), false);
    }
    label(360, 740, sprtxt, 1.0, kInkWhite, 1);
    eng::draw_set_halign(eng::HAlign::left);
    label(500, 545, "NO." + eng::num_to_text(cid), 0.7, 0xC0C0C0, 1);
    eng::draw_set_halign(eng::HAlign::centre);
    label(360, 790, "(点击图像查看详情)", 0.5, 0xC0C0C0, 1);

    // 5. The buttons.
    for (int k = 0; k < kCcButtons; ++k) {
        if (k == 3 || k == 8) continue;
        const auto kk = at(k);
        // Circles are drawn at 0.8 of their radius, so a 60 button shows at 48 and its touch area
        // reaches past the edge.
        const double bx = btn_x.num(kk), by = btn_y.num(kk), r = btn_area.num(kk) * btn_s.num(kk);
        double wob = 0;
        if (k == 4) wob = -6 * std::fabs(std::sin(atime));
        if (k == 5) wob = 6 * std::fabs(std::sin(atime));
        eng::draw_set_colour(0x3A3440);
        eng::draw_set_alpha(0.95 * a);
        eng::draw_circle(X(bx + wob), Y(by), r * 0.8 * s, false);
        eng::draw_set_colour(theme);
        eng::draw_circle(X(bx + wob), Y(by), r * 0.8 * s, true);
        std::string caption = text.get(kk).text();
        if (k == 4) caption = "<";
        if (k == 5) caption = ">";
        // crank starts at 1 for treasures and at 0 for the rest: crank 2 reads 11-20 on the
        // treasure page and A on the others.
        if (k == 6) caption = type == kCcTreasures ? bands[at(crank - 1)] : grades[at(crank)];
        if (k == 7) caption = type == kCcOutfits ? "服装" : type == kCcGuns ? "武器" : "宝物";
        label(bx + wob, by, caption, k == 4 || k == 5 ? 1.4 : 0.75, kInkWhite, 1);
        if (k == 6) label(bx, by + 66, "切换等级", 0.5, kInkWhite, 0.9);
        if (k == 7) label(bx, by + 66, "切换类型", 0.5, kInkWhite, 0.9);
    }
    // The buy bar glows unless locked.
    const double bs = btn_s.num(3);
    const double glow = lock ? 0 : std::fabs(std::sin(atime));
    eng::draw_set_colour(lock ? 0x404040 : theme);
    eng::draw_set_alpha((0.6 + 0.3 * glow) * a);
    eng::draw_rectangle(X(360 - 150 * bs), Y(870 - 30 * bs), X(360 + 150 * bs), Y(870 + 30 * bs), false);
    eng::draw_set_colour(kInkWhite);
    eng::draw_set_alpha(a);
    eng::draw_rectangle(X(360 - 150 * bs), Y(870 - 30 * bs), X(360 + 150 * bs), Y(870 + 30 * bs), true);
    if (cost_type == kCcLocked) {
        label(360, 870, "未解锁", 0.9, kInkWhite, 1);
    } else {
        if (cost_type == kCcGold) {
            eng::draw_set_colour(0x3CC8F0);
            eng::draw_set_alpha(a);
            eng::draw_circle(X(250), Y(870), 16 * s, false);
        } else {
            sprite(ticket_spr, kStarTicket - 1, 250, 870, 0.4, 0, kInkWhite, 1);
        }
        label(320, 870, cost_txt, 0.8, kInkWhite, 1);
        label(430, 870, "购买", 0.9, kInkWhite, 1);
    }

    // 6. The boss line, springing open.
    if (bossline == 1) {
        // A damped spring toward 1, advanced once per draw: from rest alpha goes 0.1, 0.27, about
        // 0.48, and passes 1 before settling. Closing keeps 0.8 of the value per draw and snaps to
        // 0 below 0.001, which ends the drawing.
        bossline_spring += ((1 - bossline_alpha) / 2 - bossline_spring) * 0.2;
        bossline_alpha += bossline_spring;
    } else {
        bossline_alpha += (0 - bossline_alpha) * 0.2;
        if (std::fabs(bossline_alpha) < 0.001) bossline_alpha = 0;
    }
    if (bossline_alpha != 0) s_draw_bossline(150 * bossline_alpha, bossline_alpha * a, 0, 0, 0);
    // Alpha and alignment are shared drawing state, so they are put back for whatever draws next.
    eng::draw_set_alpha(1);
    eng::draw_set_halign(eng::HAlign::left);
    eng::draw_set_valign(eng::VAlign::top);
}

}  // namespace game
