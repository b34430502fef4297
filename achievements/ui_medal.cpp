/*
 * Runs the editor for a medal put together from word tags, and a smaller view (type 1) that offers
 * only a close button. The medal is kept as one string of entry ids, each followed by "|", and
 * edits are saved as they are made. User event 3 then derives names, length, lines, rate and code
 * from that string through medal_eval(), and both draw() and the checks in add_entry() use the
 * results, so each change to the string must be followed by it. User event 2 rebuilds the tag list
 * and goes on to event 3. Presses arrive as user event 1 with the button in i: 0-19 tags, 20
 * close, 21-22 paging, 23-28 tools, 29-34 search.
 */
#include "achievements/ui_medal.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "achievements/badges.h"
#include "achievements/medal_eval.h"
#include "achievements/medal_tags.h"
#include "achievements/ui_acinfo.h"
#include "achievements/ui_medal_kit.h"
#include "achievements/ui_mtbook.h"
#include "art/art.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"

namespace game {

namespace kit = panel_kit;
namespace icon = panel_icons;

namespace {

constexpr std::string_view kDb = "game_db";
// Marks the message box that asks about raising the limit; answers() compares the returned value
// with it.
constexpr double kAnswerRaise = 1;
constexpr double kFar = -10000;
constexpr int kRed = 0x3030E0;
constexpr int kAccent = 0xA04A7A;   // (122, 74, 160)
constexpr double kGridTop = 870, kGridRow = 72, kGridLeft = 108, kGridCol = 126;

std::string num(double v) { return eng::num_to_text(v); }
std::string medal_read() { return SC_INI_STR_R(kDb, "starmedal_str", ""); }

// A tag's label: names longer than five characters go on two balanced lines.
std::string tag_label(const std::string& name) {
    const std::size_t n = eng::utf8_length(name);
    if (n <= 5) return name;
    // Rounded up, so an odd length puts the extra character on the first line: 7 splits into 4 and
    // 3.
    const std::size_t half = (n + 1) / 2;
    return eng::utf8_substr(name, 0, half) + "\n" + eng::utf8_substr(name, half);
}

}  // namespace

void ui_medal::create() {
    ui_basic::create();
    // Above the theatre's cards and the encyclopedia, under the message boxes.
    depth = -9000;
    btn_num = kButtons;
    place_buttons();
    block_on<ui_info>();
    block_on<ui_mtbook>();
    // 1.
    msort = SC_INI_R(kDb, "msort", 0);
    starmedal_star = SC_INI_R(kDb, "starmedal_star", 100);
    starmedal_str = medal_read();
    starmedal_len = SC_INI_R(kDb, "starmedal_len", 6);
    // The stardust cap follows the length limit: the default limit of 6 allows 4800. A saved
    // balance above the cap is cut down and written back.
    star_max = 800 * starmedal_len;
    if (starmedal_star > star_max) {
        starmedal_star = star_max;
        SC_INI_STR_W(kDb, "starmedal_star", num(starmedal_star));
    }
    // Starting level with the balance keeps the counter from running when the editor opens.
    star_show = starmedal_star;
    for (std::size_t k = 0; k < 20; ++k) grid_s.set(k, 0);
    ms.load();
    user_event(2);
}

// Lays out the editor form. step() moves the buttons again for type 1, and the search toggle swaps
// the tags with buttons 29 to 34, which begin off screen.
void ui_medal::place_buttons() {
    for (int k = 0; k < 20; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        s_ui_btn_set(*this, k, kGridLeft + kGridCol * (k % 5), kGridTop + kGridRow * (k / 5), 0);
        rect_w.set(kk, 120);
        rect_h.set(kk, 64);
    }
    s_ui_btn_set(*this, 20, 640, 75, 40);
    s_ui_btn_set(*this, 21, 48, kGridTop + 1.5 * kGridRow, 34);
    s_ui_btn_set(*this, 22, 672, kGridTop + 1.5 * kGridRow, 34);
    const double bx[3] = {140, 360, 580};
    for (int k = 23; k <= 28; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        // Two rows of three: button 26 gives (26 - 23) % 3 = 0, so it stands at x = 140 in the
        // lower row.
        s_ui_btn_set(*this, k, bx[(k - 23) % 3], k <= 25 ? 1150 : 1218, 0);
        rect_w.set(kk, 200);
        rect_h.set(kk, 56);
    }
    for (int k = 29; k <= 34; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        s_ui_btn_set(*this, k, kFar, kFar, 0);
        rect_w.set(kk, 300);
        rect_h.set(kk, 76);
    }
    for (std::size_t k = 0; k < kButtons; ++k) btn_s.set(k, 1);
}

// One depth less than the editor's puts the box in front of it.
void ui_medal::notice(const std::string& text) { s_call_info(0, text)->depth = depth - 1; }

// Rebuilds the tag list in the chosen sort order, corrects the page range and reports progress to
// badge 99. It does not fill the grid; user event 2 calls refresh() right after.
void ui_medal::build_entries() {
    // 1.
    db = medal_unlocked_array();
    const std::size_t n = db.size();
    item_num = static_cast<double>(n);
    std::vector<double> list(n);
    for (std::size_t k = 0; k < n; ++k) list[k] = db.num(k);
    const auto len = [](double e) { return static_cast<double>(eng::utf8_length(medal_tag_name_of(e))); };
    // 2. "自定义" stands among the one-character names short first and first of all long first.
    const auto key = [&](double e) { return e == 50 ? (msort == 1 ? 1.0 : 99.0) : len(e); };
    // 3.
    dbs = eng::GArray{};
    // dbs has its own length order, which does not change with msort.
    for (int e : medal_length_order(medal_unlocked())) dbs.push(e);
    // 4.
    if (msort == 1) std::stable_sort(list.begin(), list.end(), [&](double a, double b) { return key(a) < key(b); });
    if (msort == 2) std::stable_sort(list.begin(), list.end(), [&](double a, double b) { return key(a) > key(b); });
    db = eng::GArray{};
    for (double e : list) db.push(e);
    // 5.
    page_max = std::floor(item_num / 20) - (std::fmod(item_num, 20) == 0 ? 1 : 0);
    if (page_max < 0) page_max = 0;
    // The list may have become shorter since the page was chosen.
    page = std::clamp(page, 0.0, page_max);
    // 6.
    const auto feed = [this](double level) { ac_player(*this, 0, 99, level); };
    if (item_num >= 5) feed(0);
    if (starmedal_len >= 15) feed(1);
    if (item_num >= 10) feed(2);
    if (starmedal_len >= 20) feed(3);
    if (item_num >= 20) feed(4);
    if (item_num >= 30) feed(6);
    if (item_num >= 40) feed(7);
    if (starmedal_len >= 28) feed(8);
    // 7.
    eng::with<ui_acinfo>([&](ui_acinfo& card) { card.depth = depth - 2; });
}

// Fills the visible tags from db and derives everything shown about the medal from starmedal_str.
// An empty grid slot gets id 0, which add_entry() and draw() skip.
void ui_medal::refresh() {
    // 1.
    for (int k = 0; k < 20; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        // Slot 3 on page 2 is entry 2 * 20 + 3 = 43 of the sorted list.
        const std::size_t at = static_cast<std::size_t>(page) * 20 + kk;
        const double e = at < db.size() ? db.num(at) : 0;
        grid_id.set(kk, e);
        eng::draw_set_font(kit::font());
        grid_label.set(kk, e > 0 ? tag_label(medal_tag_name_of(e)) : std::string());
    }
    // 2.
    const MedalEval ex = medal_eval(medal_slots(starmedal_str, kMedalEditorSlots));
    ex_id = ex.id;
    ex_text = ex.text;
    ex_colour = ex.colour;
    entry_num = ex.count;
    names_line = ex.names;
    medal_text = ex.medal_text;
    medal_chars = static_cast<double>(eng::utf8_length(medal_text));
    save_code = ex.code;
    lines = eng::GArray{};
    for (const std::string& l : ex.lines)
        if (!l.empty()) lines.push(l);
    ex_rate = ex.rate;
    star_num = ex.stars;
}

// Buys the tag in the given grid slot and appends it to the medal, provided that stardust and
// length limit both allow it. Stardust is checked first, so when both fall short the player is
// told about the stardust.
void ui_medal::add_entry(int slot) {
    const double e = grid_id.num(static_cast<std::size_t>(slot));
    if (!(e > 0)) return;
    // 1.
    const double s = SC_INI_R(kDb, "starmedal_star", 100);
    // The price is the length of the whole medal after the addition, not just of the new tag:
    // adding 2 characters to a medal of 4 costs 6. The same number is then held against the limit.
    const double n = medal_chars + static_cast<double>(eng::utf8_length(medal_tag_name_of(e)));
    // 2.
    if (s >= n) {
        if (n <= starmedal_len) {
            starmedal_star = s - n;
            SC_INI_STR_W(kDb, "starmedal_star", num(starmedal_star));
            // The id goes onto the saved string, and event 3 below brings medal_chars up to date
            // before the next purchase is priced.
            starmedal_str = medal_read() + num(e) + "|";
            SC_INI_STR_W(kDb, "starmedal_str", starmedal_str);
            const ParticleHandles& p = parts();
            const kit::Map m = kit::map_now();
            q_ppc(p._p_ui, m.X(360), m.Y(655 + (type == 1 ? 200 : 0)), p._p_sflash, 12);
            SC_Sound_n(kSndClick, 1.3);
            user_event(3);
        } else {
            // Falls by 0.1 a step, so the warning stays for about 50 steps.
            len_flash = 5;
        }
        return;
    }
    // 3.
    star_flash = 5;
    fail_num += 1;
    if (fail_num >= 3) {
        notice("更改[星星徽章]词条需要消耗[星屑]\n[星屑]可以通过完成游戏后结算获得\n获得的数量等同于结算的星星数量");
        // The first explanation comes at the third failed try. Starting again from -3 means six
        // more failures before the next one, and a purchase in between does not reset the count.
        fail_num = -3;
    }
}

// Rewrites the saved string without its last entry: "12|7|50|" becomes "12|7|". Ids that are not
// positive are dropped on the way, and a medal of one entry or none ends up empty. The stardust
// spent is not given back.
void ui_medal::delete_last() {
    eng::GArray ids = str_extract_list(medal_read(), 30);
    std::string out;
    int count = 0;
    for (std::size_t k = 0; k < ids.size(); ++k) count += ids.num(k) > 0 ? 1 : 0;
    int kept = 0;
    for (std::size_t k = 0; k < ids.size() && kept < count - 1; ++k) {
        if (!(ids.num(k) > 0)) continue;
        out += num(ids.num(k)) + "|";
        ++kept;
    }
    starmedal_str = out;
    SC_INI_STR_W(kDb, "starmedal_str", out);
    user_event(3);
}

// Limit, price and wallet are read now rather than carried over from the question, since the box
// stays open for a while in between.
void ui_medal::raise_limit_confirmed() {
    const double limit = SC_INI_R(kDb, "starmedal_len", 6);
    const double cost = get_starmedal_cost(limit);
    const kit::Map m = kit::map_now();
    const double bx = m.X(btn_x.num(23)), by = m.Y(btn_y.num(23));
    if (limit < 28 && get_v2s(v2s_star_wallet) >= cost) {
        starmedal_len = limit + 1;
        SC_INI_STR_W(kDb, "starmedal_len", num(starmedal_len));
        // Same limits as in build_entries(), reported here as well because raising the limit does
        // not rebuild the list.
        if (starmedal_len >= 15) ac_player(*this, 0, 99, 1);
        if (starmedal_len >= 20) ac_player(*this, 0, 99, 3);
        if (starmedal_len >= 28) ac_player(*this, 0, 99, 8);
        // Must follow the new limit at once: going from 6 to 7 lifts the cap from 4800 to 5600.
        star_max = 800 * starmedal_len;
        set_star(-cost);
        ef_create_cost(bx, by);
        SC_Sound_n(9, 1.3);
    } else {
        ef_cancel(bx, by);
        notice("星星不足");
    }
}

void ui_medal::store_in_book() {
    // The code is empty while the medal has no entries, and then there is nothing to store.
    if (save_code.empty()) {
        notice("请先添加词条");
        return;
    }
    // A record is the code and the entry text joined by "|". The result tells saved (0), already
    // there (1) or book full (2).
    const double r = write_mt(save_code + "|" + ex_text);
    if (r == 0) notice("编号[" + save_code + "]#-" + ex_text + "-#保存成功");
    else if (r == 1) notice("已保存过相同的词条");
    else if (r == 2) notice("最多只能储存200条,请删减");
}

void ui_medal::step() {
    // The smaller view is laid out on the first step rather than in create(), by when the opener
    // has been able to set type. Only the close button stays on screen.
    if (set_up == 0) {
        set_up = 1;
        if (type == 1) {
            for (int k = 0; k < kButtons; ++k)
                if (k != 20) s_ui_btn_set(*this, k, kFar, kFar, 1);
            s_ui_btn_set(*this, 20, 360, 1010, 60);
        }
    }
    atime += 1;
    star_angle += 1;
    if (len_flash > 0) len_flash = std::max(0.0, len_flash - 0.1);
    if (star_flash > 0) star_flash = std::max(0.0, star_flash - 0.1);
    // The shown stardust moves toward the balance.
    if (star_show != starmedal_star) {
        const double gap = starmedal_star - star_show;
        // A tenth of the gap per step, but at least 1: from 100 down to 50 the first move is 5.
        // The last stretch jumps straight to the balance, so the counter cannot circle around it.
        const double move = std::max(1.0, std::fabs(gap) / 10);
        star_show = std::fabs(gap) <= move ? starmedal_star : std::floor(star_show + (gap > 0 ? move : -move));
        if (ms.running == 0 && static_cast<long>(atime) % 3 == 0) SC_Sound_n(16, 2);
        const ParticleHandles& p = parts();
        const kit::Map m = kit::map_now();
        const double by = m.Y(655 + (type == 1 ? 200 : 0));
        q_ppc(p._p_ui, m.X(240), by, p._p_drag_t, 1);
        q_ppc(p._p_ui, m.X(480), by, p._p_drag_t, 1);
    }
    // The tags pop in one after another once the editor is fully shown.
    if (image_alpha >= 1)
        for (std::size_t k = 0; k < 20; ++k)
            if (k < 2 || grid_s.num(k - 1) > 0.2) grid_s.set(k, std::min(1.0, grid_s.num(k) + 0.1));
    // While leaving, the editor only fades and takes no more input. Nothing needs saving here, as
    // edits were written when they were made.
    if (pp == 9) {
        image_alpha -= 0.06;
        if (image_alpha <= 0) eng::instance_destroy(*this);
        return;
    }
    search_step();
    // Counter, pop-in, fade and search go on while G_TAPING is set; buttons and answers wait.
    if (global.G_TAPING != 0) return;
    fit_rect_buttons(*this, rect_w, rect_h);
    ui_basic::step();
    // The base step may have ended this instance, and the code below still uses its fields.
    if (!alive()) return;
    answers();
    // Holding delete: past 30 steps the whole medal goes and the release deletes nothing.
    if (takes_input() && type == 0) {
        if (eng::touch_pressed(0)) hold = 0;
        if (btnid == 24 && eng::touch_held(0) && !eng::touch_pressed(0)) {
            hold += 1;
            if (hold > 30) {
                starmedal_str = "";
                SC_INI_STR_W(kDb, "starmedal_str", "");
                user_event(3);
                // Letting go of the button without this would run delete_last() on top of the full
                // wipe.
                btnid = -1;
                hold = 0;
            }
        }
        if (!eng::touch_held(0)) hold = 0;
    }
}

// Takes up a reply left by a message box. Only a yes (1) to the raise question has an effect.
void ui_medal::answers() {
    const auto taken = take_answer(*this);
    if (!taken) return;
    const auto [which, answer] = *taken;
    if (which == kAnswerRaise && answer == 1) raise_limit_confirmed();
}

void ui_medal::user_event(int n) {
    if (n == 2) {
        build_entries();
        user_event(3);
        return;
    }
    if (n == 3) {
        refresh();
        return;
    }
    if (n != 1) return;
    const int b = static_cast<int>(i);
    if (b == 20) {
        pp = 9;
        SC_Sound_n(kSndClick, 1.1);
        return;
    }
    // From here on the buttons belong to the editor; the smaller view has nothing but close.
    if (type == 1) return;
    if (b >= 0 && b < 20) {
        if (show_search == 0) add_entry(b);
    } else if (b == 21 || b == 22) {
        if (page_max < 1) return;
        // Wraps round at both ends, so back from page 0 leads to the last page.
        page = b == 21 ? (page <= 0 ? page_max : page - 1) : (page >= page_max ? 0 : page + 1);
        for (std::size_t k = 0; k < 20; ++k) grid_s.set(k, 0);
        user_event(3);
    } else if (b == 23) {
        const double limit = SC_INI_R(kDb, "starmedal_len", 6);
        if (limit >= 28) {
            notice("已经提升到最大啦！");
            return;
        }
        ui_info* box = s_call_info(1, "想要增加[星星徽章]词条字数上限?\n提升次数越多消耗越多\n当前需要消耗[" +
                                          num(get_starmedal_cost(limit)) + "]星星");
        // These two fields address the reply: it comes back to this instance marked as the raise
        // question, and answers() picks it up in a later step. Nothing is charged before that.
        box->myid = id();
        box->my_back_id = kAnswerRaise;
        box->depth = depth - 1;
    } else if (b == 24) {
        delete_last();
    } else if (b == 25) {
        store_in_book();
    } else if (b == 26) {
        ui_mtbook* book = eng::instance_create<ui_mtbook>(0, 0);
        book->depth = depth - 1;
    } else if (b == 27) {
        // Cycles 0, 1, 2 and back to 0. The order of db changes with it, hence the full rebuild
        // through event 2.
        msort = msort >= 2 ? 0 : msort + 1;
        SC_INI_W(kDb, "msort", msort);
        user_event(2);
    } else if (b >= 29 && b <= 34) {
        search_button(b);
    } else if (b == 28) {
        show_search = show_search == 1 ? 0 : 1;
        for (int k = 0; k < 20; ++k) {
            if (show_search == 1) s_ui_btn_set(*this, k, kFar, kFar, 0);
            else s_ui_btn_set(*this, k, kGridLeft + kGridCol * (k % 5), kGridTop + kGridRow * (k / 5), 0);
        }
        for (int k = 29; k <= 34; ++k) {
            const int j = k - 29;
            // Two columns and three rows: button 32 has j = 3, so it goes to x = 525, y = 860 + 90
            // = 950.
            if (show_search == 1) s_ui_btn_set(*this, k, j % 2 == 0 ? 195 : 525, 860 + 90 * (j / 2), 0);
            else s_ui_btn_set(*this, k, kFar, kFar, 0);
        }
    }
}

// Counterpart of ms.load() in create().
void ui_medal::destroy() { ms.close(); }

void ui_medal::draw() {
    const double a = std::clamp(image_alpha, 0.0, 1.0);
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    // The smaller view sits 200 lower, so the positions below are given for the editor and shifted
    // by this.
    const double top = type == 1 ? 200 : 0;
    draw_black_bg(*this, 0.6 * a);
    const double panel_bottom = type == 1 ? 1100 : 1258;
    kit::box(m, 24, 22 + top, 696, panel_bottom, 0x1a1420, a);
    kit::box(m, 24, 22 + top, 696, panel_bottom, theme, 0.9 * a, true);

    // Title, the medal's names and its length.
    kit::text(m, 360, 75 + top, "星星徽章", 2.2, 0xFFFFFF, a);
    // The widths below are measured with the current font, so it has to be set first.
    eng::draw_set_font(kit::font());
    const bool flash = len_flash > 0 && std::fmod(len_flash, 1.0) > 0.5;
    if (names_line.empty()) {
        kit::text(m, 360, 135 + top, "点击任意标签添加能力", 1.4, 0x808080, 0.8 * a);
    } else {
        const double w = eng::string_width(names_line) * 1.5;
        // Long names shrink to 600 wide: a natural width of 500 measures 750 at scale 1.5, so it
        // is drawn at 1.5 * 600 / 750 = 1.2.
        kit::text(m, 360, 135 + top, names_line, w > 600 ? 1.5 * 600 / w : 1.5, flash ? kRed : 0xFFE9A0, a);
    }
    const std::string counter = len_flash > 0 ? "当前词条字数最多" + num(starmedal_len) + "个"
                                              : "(" + num(medal_chars) + "/" + num(starmedal_len) + ")";
    kit::text(m, 360, 172 + top, counter, 1.15, len_flash > 0 ? kRed : 0xCCCCCC, a);

    // The entry lines in two columns.
    const int rows = std::max(1, static_cast<int>(std::ceil(static_cast<double>(lines.size()) / 2)));
    const double lines_top = 195 + top;
    if (!lines.empty()) kit::box(m, 50, lines_top, 670, lines_top + rows * 30 + 16, 0x000000, 0.35 * a);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string t = lines.get(k).text();
        const double w = eng::string_width(t) * 1.05;
        const double s = w > 295 ? 1.05 * 295 / w : 1.05;
        kit::text(m, k % 2 == 0 ? 62 : 366, lines_top + 23 + 30 * static_cast<double>(k / 2), t, s, 0xFFFFFF, a,
                  kit::Align::left);
    }

    // The mysterious entry, with the emblem of turning stars beside it.
    const double box_top = std::max(lines_top + rows * 30 + 30, 430 + top);
    kit::box(m, 50, box_top, 670, box_top + 150, 0x2a1f3a, 0.9 * a);
    kit::text(m, 360, box_top + 25, "<神秘词条>", 1.3, 0xD8B0FF, a);
    // The emblem: one star per entry but "★", turning round a larger one.
    const int star_spr = sprite_of("s_star");
    const int stars = static_cast<int>(entry_num - star_num);
    if (star_spr >= 0 && stars > 0) {
        const double cx = 600, cy = box_top + 88;
        eng::draw_sprite_ext(star_spr, 0, m.X(cx), m.Y(cy), 0.9 * m.d.sxs, 0.9 * m.d.sys, star_angle * 0.7, 0x50D8FF, a);
        for (int k = 0; k < stars; ++k) {
            // Spreads the stars evenly round the circle, a quarter turn apart when there are four.
            // The check for more than zero above also keeps this division valid.
            const double t = star_angle * 0.02 + k * 2 * M_PI / stars;
            eng::draw_sprite_ext(star_spr, 0, m.X(cx + std::cos(t) * 46), m.Y(cy + std::sin(t) * 46), 0.35 * m.d.sxs,
                                 0.35 * m.d.sys, star_angle * (1 + 0.1 * k), 0xA0F0FF, a);
        }
    }
    if (entry_num > 0) {
        kit::text(m, 75, box_top + 60, "编号:" + num(ex_id), 1.2, 0xFFFFFF, a, kit::Align::left);
        kit::text(m, 525, box_top + 60, "倍率:" + num(ex_rate), 1.2, medal_colour(ex_colour), a, kit::Align::right);
        const double w = eng::string_width(ex_text) * 1.45;
        kit::text(m, 300, box_top + 110, ex_text, w > 470 ? 1.45 * 470 / w : 1.45, medal_colour(ex_colour), a);
    } else {
        kit::text(m, 300, box_top + 90, "组合不同词条激活 神秘词条", 1.3, 0x9a8aa8, a);
    }

    // The stardust bar.
    const double bar_y = box_top + 190;
    kit::box(m, 110, bar_y - 24, 610, bar_y + 24, 0x000000, 0.5 * a);
    // Uses the moving counter rather than the balance, so the bar glides along with the number:
    // 2400 of 4800 gives 0.5, a fill 250 wide.
    const double fill = star_max > 0 ? std::clamp(star_show / star_max, 0.0, 1.0) : 0;
    if (fill > 0) kit::box(m, 110, bar_y - 24, 110 + 500 * fill, bar_y + 24, eng::make_colour_rgb(60, 100, 190), 0.7 * a);
    const bool short_flash = star_flash > 0;
    kit::text(m, 360, bar_y, short_flash ? "星屑不足" : num(star_show) + "/" + num(star_max), 1.3,
              short_flash ? kRed : 0xFFFFFF, a);
    if (star_spr >= 0) {
        // The stars at the two ends move outward as the bar fills, from 170 off centre when empty
        // to 270 when full.
        const double spread = 200 * fill / 2;
        for (double side : {-1.0, 1.0})
            eng::draw_sprite_ext(star_spr, 0, m.X(360 + side * (170 + spread)), m.Y(bar_y), 0.6 * m.d.sxs,
                                 0.6 * m.d.sys, star_angle * side, 0x60E0FF, a);
    }

    if (type == 0) {
        if (show_search == 0) {
            // The page indicator and the tags.
            if (item_num > 0) {
                kit::text(m, 360, kGridTop - 52, "(" + num(page + 1) + "/" + num(page_max + 1) + ")", 1.1, 0xCCCCCC, a);
            } else {
                kit::text(m, 360, kGridTop + 90, "暂无可选择的词条\n(完成相关徽章5级后解锁)", 1.35, 0x9a9a9a, a, kit::Align::centre, 28);
            }
            for (int k = 0; k < 20; ++k) {
                const auto kk = static_cast<std::size_t>(k);
                if (!(grid_id.num(kk) > 0)) continue;
                const double s = grid_s.num(kk) * btn_s.num(kk);
                if (!(s > 0)) continue;
                // The gentle bobbing is added to the drawing only; the button itself stays where
                // it was placed.
                const double bx = btn_x.num(kk), by = btn_y.num(kk) + 3 * std::sin(atime / 20 + k);
                kit::box(m, bx - 58 * s, by - 30 * s, bx + 58 * s, by + 30 * s, eng::merge_colour(0x3a3048, theme, 0.25), 0.95 * a);
                const std::string label = grid_label.get(kk).text();
                const double w = eng::string_width(label), h = eng::string_height(label);
                const double ts = get_text_auto_scale(1.25, w, h, 108, 54) * s;
                kit::text(m, bx, by, label, ts, 0xFFFFFF, a);
            }
            if (page_max >= 1) {
                icon::glyph(m, icon::Glyph::arrow_left, btn_x.num(21), btn_y.num(21), 0.7 * btn_s.num(21), 0xFFFFFF, a);
                icon::glyph(m, icon::Glyph::arrow_right, btn_x.num(22), btn_y.num(22), 0.7 * btn_s.num(22), 0xFFFFFF, a);
            }
        } else {
            draw_search(a, theme);
        }
        // The tool buttons.
        static const char* kSort[3] = {"排序:id", "排序:小", "排序:大"};
        // The order must match buttons 23 to 28, since the label is picked by k - 23.
        const std::string labels[6] = {"提升上限", "删除/长按全删", "保存词条", "词条本",
                                       kSort[std::clamp(static_cast<int>(msort), 0, 2)],
                                       show_search == 1 ? "手动组合" : "自动组合"};
        for (int k = 23; k <= 28; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            const double bx = btn_x.num(kk), by = btn_y.num(kk), s = btn_s.num(kk);
            kit::box(m, bx - 100 * s, by - 28 * s, bx + 100 * s, by + 28 * s, k == 28 ? kAccent : 0x4e4046, 0.95 * a);
            kit::text(m, bx, by, labels[k - 23], 1.3 * s, 0xFFFFFF, a);
        }
        // Holding delete shows how long is left.
        if (hold > 5) {
            const kit::Point p = kit::pointer();
            kit::box(m, p.x - 60, p.y - 90, p.x + 60, p.y - 74, 0x000000, 0.7 * a);
            kit::box(m, p.x - 60, p.y - 90, p.x - 60 + 120 * std::min(1.0, hold / 30), p.y - 74, kRed, 0.9 * a);
        }
        icon::close(m, btn_x.num(20), btn_y.num(20), 0.8 * btn_s.num(20), theme, a);
    } else {
        icon::close(m, btn_x.num(20), btn_y.num(20), 1.3 * btn_s.num(20), theme, a);
    }
}

}  // namespace game
