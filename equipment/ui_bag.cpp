/*
 * Runs the bag screen, which shows the hero's summary with the treasures in one view and the elves
 * with the gun collection in the other. create sets up the buttons and starts an alarm that lays
 * out one ui_item per icon; a change of view or order destroys the icons and lays them out again.
 * step fades the screen and takes the answer of the recycle question, while step_end reads the
 * pointer after the icons have had it and passes a released button through user_event to
 * press_button. Bag and icons each hold recycle_state, so both must be changed together.
 */
#include "equipment/goods.h"
#include "art/gun_count.h"
#include "equipment/elf_items.h"
#include "equipment/ui_bag.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "achievements/badges.h"
#include "achievements/ui_medal_view.h"
#include "art/art.h"
#include "core/draw_state.h"
#include "core/ui_3dinfo.h"
#include "companions/ui_elf.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/readable.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_basic.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/floor_shop.h"
#include "equipment/items.h"
#include "equipment/ui_item.h"
#include "core/ui_qqinfo.h"
#include "growth/awakening.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/hp.h"
#include "player/status_card.h"
#include "run/result_screen.h"

namespace game {

namespace {

constexpr double kSummaryScale = 0.5;

constexpr int kSndOpen = 14;
constexpr int kSndRecycle = 38;
// Button scales: step grows the buttons up to kRest, and a pressed one jumps to kPressed until the
// release.
constexpr double kRest = 0.7, kPressed = 0.8;
// Tag put on the recycle question; step acts on an answer only if it carries this tag.
constexpr double kAnswerRecycle = 1;
constexpr double kStarGlowSlot = v2s_star_glow;

// Negative numbers become index 0 instead of wrapping round to a huge unsigned value; fractions
// are cut off.
std::size_t at(double i) { return static_cast<std::size_t>(std::max(0.0, i)); }
std::string num(double v) { return eng::num_to_text(v); }

// The counts the bag shows: the hero's, or while it sleeps the run controller's copy.
const eng::GArray* treasure_counts() {
    // The hero comes first and the run controller is the fallback. With neither the result is
    // null, which lay_out has to check.
    if (const player* p = eng::first<player>()) return &p->db_item;
    if (const system* s = eng::first<system>()) return &s->db_item;
    return nullptr;
}
const eng::GArray* gun_collection() {
    if (const player* p = eng::first<player>()) return &p->gunre;
    if (const system* s = eng::first<system>()) return &s->gunre;
    return nullptr;
}

double elf_held(double id) {
    // Elf counts are packed by id in a string on the run controller, so without a controller
    // nothing is held.
    const system* s = eng::first<system>();
    return s ? get_str_i(s->elf, id) : 0;
}

std::vector<ui_item*> icons() {
    // Collects the pointers first, so that callers can destroy icons without doing so in the
    // middle of the engine's own walk over them.
    std::vector<ui_item*> out;
    eng::with<ui_item>([&](ui_item& it) { out.push_back(&it); });
    return out;
}

// A fifth of the cost, rounded down, for one piece; start_recycling uses it for the sum it quotes.
double recycle_price(double id) { return std::floor(s_getcost(8, id, 0).num() / 5); }

}  // namespace

// Refreshes the bag's copy of the hero's summary. It has to run again after a sale, since draw
// reads just these copies; without a run controller the old values stay.
void player_info_ini(ui_bag& bag) {
    if (!eng::first<system>()) return;
    const HeroSummary h = player_info_card();
    bag.out1 = h.out1;
    bag.out2 = h.out2;
    bag.gun1 = h.gun1;
    bag.gun2 = h.gun2;
    bag.sprb = h.sprb;
    bag.sprh = h.sprh;
    bag.sprg = h.sprg;
    bag.sprg2 = h.sprg2;
    bag.ss_fix = h.ss_fix;
    bag.txt_flag = h.txt_flag;
    // Slots 0 to 2 are the lines under the centre picture, the left gun and the right gun; 3 to 5
    // are the lines above them in the same order. The colours in tcc share the index.
    for (std::size_t k = 0; k < 6; ++k) {
        bag.txt.set(k, h.txt[k]);
        bag.tcc.set(k, h.tcc[k]);
    }
}

void ui_bag::create() {
    depth = -9995;
    view_v_set(*this);
    // -1 stands for no icon being shown; presses and releases in step_end set it back to this.
    global.g_item_show = -1;
    image_alpha = 0;
    // Despite its name elf_get holds the gun collection's marks by gun number. lay_out fills it
    // for the second view and draw reads it for the stars. Numbers run up to kGunCount itself,
    // hence the <=.
    for (std::size_t k = 0; k <= kGunCount; ++k) elf_get.set(k, 0);
    for (std::size_t k = 0; k < 5; ++k) row_alpha.set(k, 0);
    s_get_db_item(*this);
    // A stored value other than 1 counts as the scattered layout.
    sort_flag = SC_INI_R("game_db", "_sort", 0) == 1 ? 1 : 0;
    // Recycling is offered only while the shop is open: this switches button 7 and picks the hint
    // texts.
    shop_open = eng::exists<sys_choose>() ? 1 : 0;

    // Hero 10 alone gets button 5, which changes the view. Its button 6 moves from 570 to 630,
    // because with radii of 50 it would otherwise overlap button 5 at 510.
    const bool hero10 = global.g_hero == 10;
    s_ui_btn_set(*this, 0, 360, 1230, 60);
    // Buttons 1 to 3 have no face in draw. They are touch areas over the centre picture and the
    // two guns, which come to rest at y 1050.
    s_ui_btn_set(*this, 1, 360, 1050, 100);
    s_ui_btn_set(*this, 2, 150, 1050, 100);
    s_ui_btn_set(*this, 3, 570, 1050, 100);
    s_ui_btn_set(*this, 4, 90, 1230, 60);
    s_ui_btn_set(*this, 5, 510, 1230, 50);
    s_ui_btn_set(*this, 6, hero10 ? 630 : 570, 1230, 50);
    s_ui_btn_set(*this, 7, 70, 800, 50);
    s_ui_btn_set(*this, 8, 650, 800, 50);
    s_ui_btn_set(*this, 9, 210, 1230, 50);
    for (std::size_t k = 0; k < 10; ++k) {
        // Scale 0 keeps the faces hidden until step starts growing them.
        btn_s.set(k, 0);
        btn_on.set(k, 1);
    }
    btn_on.set(5, hero10 ? 1 : 0);
    btn_on.set(6, s_item_have(61) > 0 ? 1 : 0);
    btn_on.set(7, shop_open);

    if (shop_open == 1) {
        txt_info = "(点击图标查看详情)\n(长按宝物 查看详情/回收宝物)";
        txt_info2 = "(点击精灵查看详情)\n(长按精灵 查看详情/回收精灵)";
    } else {
        txt_info = "(点击图标查看详情)\n(长按宝物查看详情)";
        txt_info2 = "(点击精灵查看数量)\n(长按精灵查看详情)";
    }
    SC_Sound_n(kSndOpen, 1);
    player_info_ini(*this);
    elf_num = "X " + num(get_v2s(kStarGlowSlot));
    // The icons come a few steps after the screen itself.
    alarms[kLayoutAlarm] = 8;
}

// Only ever hides the button, for when the last treasure 61 is gone; create is what turns it on.
void ui_bag::hide_pet_button() {
    if (s_item_num(61) <= 0) btn_on.set(6, 0);
}

void ui_bag::lay_out() {
    const DesignMap m = DesignMap::now();
    eng::Rng& rng = eng::cosmetic_rng();
    auto make = [&](double id, double kind, double count, double dx, double dy) {
        ui_item* it = eng::instance_create<ui_item>(m.room_x(dx), m.room_y(dy));
        it->type = id;
        it->mtype = kind;
        it->mynum = count;
        // Icons made while the player is choosing join that mode at once.
        it->recycle_state = recycle_state;
        it->initial = 1;
        if (sort_flag == 1) it->alarms[ui_item::kSettleAlarm] = 0;
    };
    auto scattered = [&](double id, double kind) {
        // Icons fall within 200 points of (360, 500), the middle of the rings that draw paints.
        make(id, kind, 1, 360 + rng.irand2(-200, 200), 500 + rng.irand2(-200, 200));
    };
    if (bag_type == 0) {
        const eng::GArray* counts = treasure_counts();
        int placed = 0;
        // A null list ends the loop before its first pass, so no icons are made.
        for (double id = 1; id <= 100 && counts; ++id) {
            const double n = std::floor(counts->num(at(id)));
            if (n <= 0) continue;
            if (sort_flag == 1) {
                // Nine to a row, one icon per kind with its count: the eleventh kind has placed 10
                // and stands at x 69 + 72 = 141, y 200 + 60 = 260.
                make(id, 0, n, 69 + 72 * (placed % 9), 200 + 60 * (placed / 9));
                ++placed;
            } else {
                // Each copy gets an icon of its own, except treasure 72, which shows once however
                // many are held. recycle relies on this when it decides whether that icon stays.
                const double copies = id == 72 ? 1 : n;
                for (double k = 0; k < copies; ++k) scattered(id, 0);
            }
        }
    } else {
        if (const eng::GArray* guns = gun_collection())
            for (std::size_t g = 0; g <= kGunCount; ++g) elf_get.set(g, guns->num(g));
        elf_num = "X " + num(get_v2s(kStarGlowSlot));
        int row = -1, column = 0;
        for (double id = 1; id <= 49; ++id) {
            const double c = elf_held(id);
            if (c <= 0) continue;
            if (sort_flag == 1) {
                // The tens of the id choose the row, and columns count only the elves held, so
                // gaps close up. With 21 and 23 held, 23 stands at x 63 + 66 = 129, y 280 + 200 =
                // 480. Starting at row -1 makes the first elf open its row.
                const int r = static_cast<int>(id / 10);
                if (r != row) {
                    row = r;
                    column = 0;
                }
                make(id, 1, c, 63 + 66 * column, 280 + 100 * r);
                ++column;
            } else {
                // One icon per kind with a count of 1, whatever the number held; this is why the
                // question in this layout speaks of one elf of each kind at a time.
                scattered(id, 1);
            }
        }
    }
    hide_pet_button();
}

void ui_bag::alarm(int n) {
    if (n == kLayoutAlarm) {
        lay_out();
    } else if (n == kRebuildAlarm) {
        // A card recycled something: the hero's summary and the icons are made anew.
        player_info_ini(*this);
        eng::world().destroy_all<ui_item>();
        // The new icons come from the layout alarm, not from this step, in which the old ones are
        // being destroyed.
        alarms[kLayoutAlarm] = 1;
    }
}

void ui_bag::close() {
    // Only starts the fade: step destroys the bag once it is invisible. The icons are told to
    // leave as well, since the bag's own end does not remove them.
    pp = 9;
    for (ui_item* it : icons()) it->pp = 9;
    SC_Sound_n(kSndClick, 0.8);
}

bool ui_bag::input_held() const {
    // While one of these screens is open the bag ignores both pointer and back key, so one press
    // cannot act on two screens. The match is by object name, so a renamed class has to be renamed
    // here too.
    static constexpr std::string_view kHolds[] = {"par_info", "ui_elf", "ui_info", "ui_medal_view"};
    return exists_named(kHolds);
}

void ui_bag::start_recycling() {
    // The same button has three outcomes. The first press turns choosing on; a later one asks the
    // question if something is chosen, and turns choosing off if nothing is.
    if (recycle_state == 0) {
        recycle_state = 1;
        for (ui_item* it : icons()) it->recycle_state = 1;
        return;
    }
    double total = 0, chosen = 0;
    for (const ui_item* it : icons()) {
        if (it->select_me != 1) continue;
        ++chosen;
        // Elves are priced by elf_delete and treasures by recycle_price, each times the icon's
        // count. Nothing is taken from the bag's stock until the answer arrives.
        total += (it->mtype == 1 ? elf_delete(it->type) : recycle_price(it->type)) * it->mynum;
    }
    if (chosen == 0) {
        recycle_state = 0;
        for (ui_item* it : icons()) {
            it->recycle_state = 0;
            it->select_me = 0;
        }
        return;
    }
    std::string text;
    if (bag_type == 0) {
        const double b = ako_symbol(13);
        // Symbol 13 adds b percent, rounded down, and for treasures only: 255 gold at 10 percent
        // gains 25 and makes 280.
        if (b > 0) total += std::floor(total * b / 100);
        text = "是否回收所选宝物？#(可以获得[" + num(total) + "]金币)";
        if (sort_flag == 1) text += "#(<重叠整理>直接回收所有相同宝物)";
    } else if (sort_flag == 1) {
        text = "是否回收所选精灵？#(可以获得[" + num(total) + "]星辉)#(<重叠整理>直接回收所有相同精灵)";
    } else {
        text = "是否回收所选精灵？#一次只会回收1个同类型精灵#(可以获得[" + num(total) + "]星辉)";
    }
    ui_info* box = s_call_info(1, text);
    // take_answer in step looks for this bag's id, and the tag tells it which question was
    // answered.
    box->myid = id();
    box->my_back_id = kAnswerRecycle;
    // Lower depths lie in front, so the box covers the bag at -9995.
    box->depth = -10010;
}

void ui_bag::recycle() {
    // Chosen icons are gathered before anything is sold, because the loop below destroys most of
    // them or resets their flags.
    std::vector<ui_item*> chosen;
    for (ui_item* it : icons())
        if (it->select_me == 1) chosen.push_back(it);
    player* hero = eng::first<player>();
    system* run = eng::first<system>();
    const ParticleHandles& p = parts();
    bool kept_elf = false;
    for (ui_item* it : chosen) {
        const double id = it->type, count = it->mynum;
        if (it->mtype == 0) {
            // sell_item runs once per piece, so a stack of three in the grid calls it three times.
            for (double k = 0; k < count; ++k) sell_item(*this, id);
            double gold = std::floor(s_getcost(8, id, 0).num() * count / 5);
            const double b = ako_symbol(13);
            if (b > 0) gold += std::floor(gold * b / 100);
            set_v2s(v2s_coins, get_v2s(v2s_coins) + gold);
            // The gold is paid with or without a hero on the field; only the hero's own tallies
            // need one.
            if (hero) {
                hero->evo_29_count2 += gold;
                if (global.g_hero == 7) {
                    // Grows by one per icon, not per piece, and before its use: from 4 it becomes
                    // 5, and with ability 7 at 3 q_pcure gets 15.
                    hero->item_sp.set(39, hero->item_sp.num(39) + 1);
                    q_pcure(hero, hero->item_sp.num(39) * hero->ability.num(7));
                }
            }
            // Takes the icon's position, so it must come before the icon can be destroyed.
            q_ppc(p._p_ui, it->x, it->y, p._p_recycle, 20);
            // The single icon of treasure 72 stands for all copies. While some are left after the
            // sale it stays, unselected and ready for another choice.
            if (id == 72 && s_item_num(72) > 0) {
                it->initial = 1;
                it->select_me = 0;
            } else {
                eng::instance_destroy(*it);
            }
            continue;
        }
        // The elf string lives on the run controller, so elves cannot be recycled without one.
        if (!run) continue;
        const double c = get_str_i(run->elf, id);
        if (c <= 0) continue;
        // Never more than is held: a card may have recycled some since the icon was laid out.
        const double taken = std::min(count, c);
        // An icon laid out with 3 while only 2 are left takes 2 and writes 0, and the refund below
        // is paid for those 2.
        run->elf = set_str_i(run->elf, c - taken, id);
        const double refund = elf_delete(id);
        if (refund > 0) set_v2s(kStarGlowSlot, get_v2s(kStarGlowSlot) + refund * taken);
        q_ppc(p._p_ui, it->x, it->y, p._p_recycle, 20);
        if (get_v2s(kStarGlowSlot) > 19) ac_player(*this, 0, 147, 2, -99);
        // An icon goes when it was the last elf of its kind or stood for a whole stack. With 3
        // held and a count of 1 it stays for the other 2.
        if (c == 1 || count > 1) {
            eng::instance_destroy(*it);
        } else {
            it->initial = 1;
            it->click = 0;
            kept_elf = true;
        }
    }
    SC_Sound_n(kSndRecycle, 1);
    hide_pet_button();
    player_info_ini(*this);
    // An elf icon that stayed keeps the choosing mode on, so the next one can be recycled without
    // starting over; otherwise the mode ends for the bag and the icons alike.
    if (!kept_elf) {
        recycle_state = 0;
        for (ui_item* it : icons()) it->recycle_state = 0;
    }
    elf_num = "X " + num(get_v2s(kStarGlowSlot));
    // Comes last, when stock, coins and star glow are already settled.
    if (sys_choose* shop = eng::first<sys_choose>()) shop->user_event(5);
}

void ui_bag::press_button(int b) {
    // Cards opened from the bag are placed relative to its depth, so they stay in front if that
    // changes.
    auto front = [&](eng::Instance& screen) { screen.depth = depth - kFront; };
    switch (b) {
        case 0:
            close();
            break;
        case 1:
            // Touch areas 1 to 3 stay switched on in the elf view, where their pictures are not
            // drawn, so the view is checked here and for the guns below.
            if (bag_type == 0 && txt_flag == 1) {
                ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
                card->type = out1;
                front(*card);
                SC_Sound_n(kSndClick, 1.1);
            }
            break;
        case 2:
        case 3: {
            if (bag_type != 0) break;
            const system* s = eng::first<system>();
            const double gno = s ? s->gno : 0;
            const double gun = b == 2 ? gun1 : gun2;
            const DesignMap m = DesignMap::now();
            ui_qqinfo* card = eng::instance_create<ui_qqinfo>(m.room_x(160), m.room_y(640));
            card->spr_gun = b == 2 ? sprg : sprg2;
            card->initial = 1;
            card->gunid = gun;
            // Left and right are 1 and 2, shifted by gno: with gno 2 they become 3 and 4.
            card->wid = (b == 2 ? 1 : 2) + gno;
            front(*card);
            snd_play(gun, SndGroup::gun_reload);
            SC_Sound_n(kSndClick, 1.1);
            break;
        }
        case 4: {
            ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
            card->type = global.g_hero;
            card->ishero = 1;
            front(*card);
            break;
        }
        case 5:
            // The icons are rebuilt by alarm, and setting pro to 0 plays the slide-in again for
            // the new view.
            alarms[kRebuildAlarm] = 1;
            pro = 0;
            if (bag_type == 0) {
                bag_type = 1;
                info_alpha = 0;
            } else {
                bag_type = 0;
                // Back in the treasure view the summary's fades start from nothing, or its lines
                // would stand there before the panel arrives.
                info_alpha = info_alpha2 = info_alpha3 = info_alpha4 = 0;
            }
            break;
        case 6: {
            ui_elf* e = eng::instance_create<ui_elf>(0, 0);
            const system* s = eng::first<system>();
            e->type = s ? s->spelf_type : 0;
            e->mtype = 1;
            front(*e);
            break;
        }
        case 7:
            start_recycling();
            break;
        case 8:
            sort_flag = sort_flag == 1 ? 0 : 1;
            alarms[kRebuildAlarm] = 1;
            pro = 0;
            // create reads this back, so the order chosen lasts into the next opening of the bag.
            SC_INI_W("game_db", "_sort", sort_flag);
            break;
        case 9: {
            ui_medal_view* v = eng::instance_create<ui_medal_view>(0, 0);
            v->type = 1;
            front(*v);
            break;
        }
        default:
            break;
    }
}

void ui_bag::user_event(int n) {
    // step_end stores the released button in i before it raises event 1.
    if (n == 1) press_button(static_cast<int>(i));
}

void ui_bag::step() {
    view_v_set(*this);
    if (eng::rge(image_alpha, 1)) atime += 0.03;
    // Closing takes about 17 steps at 0.06 each. pro falls along with it, which slides the panel
    // back out, and the early return keeps an answer from being taken during the fade.
    if (pp == 9) {
        image_alpha -= 0.06;
        pro -= 0.06;
        if (eng::rle(image_alpha, 0)) eng::instance_destroy(*this);
        return;
    }
    image_alpha = std::min(1.0, image_alpha + 0.05);
    if (eng::rge(image_alpha, 1)) {
        image_alpha = 1;
        // All ten start at 0 together, so button 0 speaks for the rest. Once it has reached kRest
        // the loop stops, and a pressed button can keep its larger size until release.
        if (eng::rlt(btn_s.num(0), kRest))
            for (std::size_t k = 0; k < 10; ++k) btn_s.set(k, std::min(kRest, btn_s.num(k) + 0.1));
    }
    const auto taken = take_answer(*this);
    // Any other choice sells nothing and leaves the mode and the chosen icons as they are.
    if (taken && taken->box == kAnswerRecycle && taken->choice == 1) recycle();
}

// The icons take a press in their Step; the bag reads what they claimed afterwards.
void ui_bag::step_end() {
    if (pp == 9 || input_held()) return;
    // Stands before the fade check, so the back key closes the bag even while it is still
    // appearing; the pointer has to wait.
    if (eng::back_pressed()) {
        close();
        return;
    }
    if (!eng::rge(image_alpha, 1)) return;
    const DesignMap m = DesignMap::now();
    const double mx = pointer_room_x(m), my = pointer_room_y(m);
    auto present = [&](int b) { return btn_on.num(at(b)) == 1; };
    if (pointer_pressed()) {
        btnid = -1;
        global.g_item_show = -1;
        for (ui_item* it : icons()) {
            // A click of 2 marks the icon to show. The count then drops by one with each press and
            // stops at 0, so an icon at 1 is no longer shown by the next press.
            if (it->click == 2) global.g_item_show = it->type;
            it->click = std::max(0.0, it->click - 1);
        }
        // The loop does not stop at a hit: where areas overlap, the highest number wins.
        for (int b = 0; b < 10; ++b)
            if (present(b) && ui_btn_hit(*this, b, mx, my, m)) btnid = b;
        if (btnid >= 0) btn_s.set(at(btnid), kPressed);
    }
    if (pointer_released()) {
        global.g_item_show = -1;
        const int b = static_cast<int>(btnid);
        // The release must land on the button that was pressed; sliding off it cancels the press.
        if (b >= 0 && present(b) && ui_btn_hit(*this, b, mx, my, m)) {
            i = b;
            user_event(1);
        }
        btnid = -1;
        for (std::size_t k = 0; k < 10; ++k) btn_s.set(k, kRest);
    }
}

}  // namespace game

namespace game {

namespace {

constexpr int kInk = 0xFFFFFF, kGrey = 0x808080;

void label(double x, double y, const std::string& s, double scale, int colour, double alpha) {
    eng::draw_set_colour(colour);
    eng::draw_set_alpha(alpha);
    eng::draw_text_transformed(x, y, s, scale, scale, 0);
}

// A button's name on a dark band across its lower face: the bottom row has no room under
// its buttons, and a name on the face reads at the size of the screen's other lines.
void caption(double x, double y, const std::string& s, double scale, double alpha) {
    constexpr double kSize = 0.7, kPad = 6;
    // The band is sized from the text, with padding at the sides only: a string 100 wide at scale
    // 1 gets 70 + 12 = 82. Box and text share their middle, so centred alignment must already be
    // set.
    const double w = eng::string_width(s) * kSize * scale, h = eng::string_height(s) * kSize * scale;
    eng::draw_set_colour(eng::rgb(24, 24, 32));
    eng::draw_set_alpha(0.8 * alpha);
    eng::draw_rectangle(x - w / 2 - kPad * scale, y - h / 2, x + w / 2 + kPad * scale, y + h / 2, false);
    label(x, y, s, kSize * scale, kInk, alpha);
}

// "#" breaks the summary lines.
std::string lines(std::string s) {
    for (std::size_t p = s.find('#'); p != std::string::npos; p = s.find('#', p)) s.replace(p, 1, "\n");
    return s;
}

// Raises the caller's field by 0.05 for each frame that on holds and never lowers it; the field
// keeps the progress and the return value is its eased form.
double ease_in(double& fade, bool on) {
    if (on) fade = std::min(1.0, fade + 0.05);
    return sinpro(fade);
}

// Grade rows of the run's gun collection: first gun, count.
struct GradeRow {
    int first, count;
};
// The rows join without gaps and cover guns 1 to 56. A changed count moves the first gun of every
// later row.
constexpr GradeRow kGradeRows[5] = {{1, 8}, {9, 8}, {17, 8}, {25, 16}, {41, 16}};

}  // namespace

void ui_bag::draw() {
    view_v_set(*this);
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    const auto X = [&](double x) { return sxx + x * sxs; };
    const auto Y = [&](double y) { return syy + y * sys; };
    const double s = sxs;
    const system* run = eng::first<system>();
    // The backdrop's three layers move with the HUD's three parallax layers.
    const double lx[3] = {run ? 30 * run->ui_tx1 : 0, run ? 30 * run->ui_tx2 : 0, run ? 30 * run->ui_tx3 : 0};
    const double ly[3] = {run ? 30 * run->ui_ty1 : 0, run ? 30 * run->ui_ty2 : 0, run ? 30 * run->ui_ty3 : 0};
    // The fixed 0.03 carries pro all the way to 1, which the shrinking share alone would only
    // approach: 0, 0.13, then about 0.25. It advances here, per drawn frame, not in step.
    if (pp != 9) pro += (1 - pro) * 0.1 + 0.03;
    pro = std::clamp(pro, 0.0, 1.0);
    angle += std::fabs(std::sin(atime));

    // The veil.
    eng::draw_set_colour(eng::rgb(8, 8, 12));
    eng::draw_set_alpha(0.9 * a);
    // Past every edge of the design screen, tall screens included.
    eng::draw_rectangle(X(-20), Y(-kTallBand - 20), X(kDesignWidth + 20), Y(kDesignHeight + 20), false);

    // The backdrop round the icons: rings in the scattered layout, a frame in the grid.
    const double cx = X(360), cy = Y(500);
    if (sort_flag == 0) {
        const double grow = sinpro(pro);
        // One extra full turn is added while the view opens, on top of the slow rotation.
        const double turn = (angle + 360 * pro) * std::numbers::pi / 180;
        const double pulse = 1 + 0.05 * std::sin(atime * 3);
        const double radii[3] = {290 * grow, 230 * grow * pulse, 170 * grow};
        const double speeds[3] = {1, -1.3, 0.7};
        eng::draw_set_colour(kInk);
        for (int k = 0; k < 3; ++k) {
            const double rx = cx + lx[k] * s, ry = cy + ly[k] * s, r = radii[k] * s;
            eng::draw_set_alpha((k == 1 ? 0.16 : 0.1) * a);
            eng::draw_circle(rx, ry, r, true);
            // Marks round each ring show it turning.
            for (int m = 0; m < 6; ++m) {
                const double t = turn * speeds[k] + m * std::numbers::pi / 3;
                eng::draw_circle(rx + r * std::cos(t), ry + r * std::sin(t), 4 * s, false);
            }
        }
    } else {
        // The frame opens sideways from its middle. It spans y 170 to 750, ending where the touch
        // areas of the side buttons at 800 begin.
        const double w = 330 * sinpro(pro), h = 330;
        eng::draw_set_colour(kInk);
        eng::draw_set_alpha(0.2 * a);
        eng::draw_rectangle(cx - w * s, cy - h * s, cx + w * s, cy + (h - 80) * s, true);
        eng::draw_rectangle(cx - w * s - 4, cy - h * s - 4, cx + w * s + 4, cy + (h - 80) * s + 4, true);
    }

    text_font();
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);

    // Title and the view's hint.
    const double ty = -60 + 160 * sinpro(pro) + 5 * std::sin(atime);
    label(X(360), Y(ty), s_get_str(8, bag_type == 0 ? 40 : 50), 0.9 * s, kInk, a);
    label(X(360), Y(ty + 55), bag_type == 0 ? txt_info : txt_info2, readable_scale(0.4) * s, kGrey, a);

    if (bag_type == 0) {
        // The summary panel slides up from the bottom.
        const double ref = 1300 - 450 * pro + 5 * std::sin(atime * 0.7);
        const bool settled = eng::rge(pro, 1);
        // The parts follow one another: the centre waits for the panel to settle, and the guns
        // start when the centre is half way, ten frames later.
        const double c0 = ease_in(info_alpha, settled);
        const double c1 = ease_in(info_alpha2, info_alpha >= 0.5);
        const double held1 = btnid == 1 ? 1.15 : 1;
        // The pictures are painted large; half size keeps the figure between its lines.
        const double pic = kSummaryScale * ss_fix * held1;
        const double pic_a = btnid == 1 ? 0.6 : 1;
        // A negative sprite means there is no picture for this part, and it is skipped.
        if (sprb >= 0)
            eng::draw_sprite_ext(static_cast<int>(sprb), 0, X(360), Y(ref + 200), pic * s, pic * s, 0, kInk, a * pic_a);
        if (sprh >= 0)
            eng::draw_sprite_ext(static_cast<int>(sprh), 0, X(360), Y(ref + 200 - 3 * std::fabs(std::sin(atime))),
                                 pic * s, pic * s, 0, kInk, a * pic_a);
        // The summary's lines as large as a player reads.
        const double ls = readable_scale(0.45) * s;
        label(X(360), Y(ref + 320 - 20 * (1 - c0)), lines(txt.get(0).text()),
              readable_scale((txt_flag == 1 ? 0.9 : 0.6) * 0.5) * s, static_cast<int>(tcc.num(0)), a * c0);
        label(X(360), Y(ref + 70 + 20 * (1 - c0)), lines(txt.get(3).text()), ls, kInk, a * c0);
        // Opposite turns and a negative x scale make the left gun the mirror image of the right
        // one, both pointing the same way.
        for (int side = 0; side < 2; ++side) {
            const double gx = side == 0 ? 150 : 570;
            const double spr = side == 0 ? sprg : sprg2;
            const int b = side == 0 ? 2 : 3;
            const double big = btnid == b ? 1.2 : 1;
            if (spr >= 0)
                eng::draw_sprite_ext(static_cast<int>(spr), 0, X(gx), Y(ref + 200),
                                     (side == 0 ? -1 : 1) * kSummaryScale * big * s, kSummaryScale * big * s,
                                     side == 0 ? 90 : 270, kInk, a * c1);
            label(X(gx), Y(ref + 320 - 30 * (1 - c1)), lines(txt.get(1 + side).text()), ls,
                  static_cast<int>(tcc.num(1 + side)), a * c1);
            label(X(gx), Y(ref + 70 + 30 * (1 - c1)), lines(txt.get(4 + side).text()), ls, kInk, a * c1);
        }
    } else {
        // Star glow, then the run's gun collection by grade.
        const int star = sprite_of("spr_star");
        const double sy = 800;
        eng::draw_sprite_ext(star, 0, X(300), Y(sy), (0.6 + 0.1 * std::sin(atime * 4)) * s,
                             (0.6 + 0.1 * std::sin(atime * 4)) * s, atime * 90, eng::rgb(106, 206, 255), a);
        eng::draw_set_halign(eng::HAlign::left);
        label(X(330), Y(sy), elf_num, readable_scale(0.6) * s, kInk, a);
        eng::draw_set_halign(eng::HAlign::centre);
        const int rank = sprite_of("spr_rank");
        for (std::size_t r = 0; r < 5; ++r) {
            // Counts to 3 rather than 1 because mark k starts 0.1 * k later: the last of 16 needs
            // 2.5 to be fully visible. The marks appear two frames apart.
            row_alpha.set(r, std::min(3.0, row_alpha.num(r) + 0.05));
            const GradeRow& g = kGradeRows[r];
            const double y = 880 + 58 * static_cast<double>(r);
            eng::draw_sprite_ext(rank, static_cast<double>(r), X(50), Y(y), 0.6 * s, 0.6 * s, 0, kInk, a);
            // Both spacings keep a row on the 720-wide screen: eight marks end at x 614 and
            // sixteen at 680.
            const double step = g.count == 8 ? 72 : 38;
            for (int k = 0; k < g.count; ++k) {
                const double mark_a = std::clamp(row_alpha.num(r) - 0.1 * k, 0.0, 1.0) * a;
                const int gun = g.first + k;
                const bool got = elf_get.num(at(gun)) == 1;
                const double mx = 110 + step * k;
                eng::draw_sprite_ext(star, 0, X(mx), Y(y), 0.45 * s, 0.45 * s, 0,
                                     got ? s_get_color(static_cast<double>(r) + 1) : kGrey, mark_a);
                // A grey star's number as large as a player reads, kept clear of its neighbours'.
                if (!got) label(X(mx), Y(y), num(gun), readable_scale_in(num(gun), 0.3, step - 6) * s, kInk, mark_a);
            }
        }
    }

    // The round buttons along the bottom and at the sides.
    const int btn = sprite_of("spr_ui_btn");
    struct Face {
        int button, frame;
        const char* text;
    };
    const std::string sort_text = sort_flag == 0 ? "重叠整理" : "自由排列";
    const std::string recycle_text = recycle_state == 1 ? "确认回收" : "批量回收";
    const Face faces[] = {{0, 0, ""},          {4, 4, "星座技能"}, {5, 5, "装备/精灵"}, {6, 6, "星座精灵"},
                          {7, 7, ""},          {8, 8, ""},       {9, 9, "星星徽章"}};
    for (const Face& f : faces) {
        const std::size_t b = at(f.button);
        if (btn_on.num(b) != 1) continue;
        const double bs = btn_s.num(b);
        if (bs <= 0) continue;
        const bool choosing = f.button == 7 && recycle_state == 1;
        // The button number shifts the phase, so the buttons do not bob in step; the recycle
        // button swings wider and blinks red while choosing.
        const double bob = (choosing ? 8 : 3) * std::sin(atime * 2 + f.button);
        const int tint = choosing ? eng::merge_colour(kInk, eng::rgb(255, 95, 90), std::fabs(std::sin(atime * 4)))
                                  : kInk;
        const double bx = X(btn_x.num(b)), by = Y(btn_y.num(b) + bob);
        const double r = btn_area.num(b) * bs;
        // Radius 60 at rest is 42 and draws at 42 / 54, about 0.78; pressed it is 48, about 0.89.
        eng::draw_sprite_ext(btn, f.frame, bx, by, r / 54 * s, r / 54 * s, 0, tint, a);
        if (f.button == 0) {
            eng::draw_set_colour(eng::rgb(60, 60, 70));
            eng::draw_set_alpha(a);
            const double d = 0.35 * r * s;
            eng::draw_line_width(bx - d, by - d, bx + d, by + d, 5 * s);
            eng::draw_line_width(bx - d, by + d, bx + d, by - d, 5 * s);
        }
        std::string text = f.text;
        if (f.button == 7) text = recycle_text;
        if (f.button == 8) text = sort_text;
        if (!text.empty()) caption(bx, by + 0.6 * r * s, text, s, a);
        if (choosing) {
            eng::draw_set_halign(eng::HAlign::left);
            label(bx + 60 * s, by, "点击图标选择回收对象", 0.4 * s, eng::rgb(255, 95, 90), a);
            eng::draw_set_halign(eng::HAlign::centre);
        }
    }
    // label and caption leave their colour and alpha behind, and the alignment was changed too.
    reset_draw_state();
}

}  // namespace game
