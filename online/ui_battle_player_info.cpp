/*
 * Turns a tagged text record into the fields of a viewer object and runs that viewer's pages,
 * touch and buttons. The record text is put in base_str first; event 0 then has read_record()
 * check it, unpack it and set net_ok, and until that flag is 1 there are no touch spots and no
 * page turning. spots() works out where the current page's items sit, and the hit test and the
 * drawing both take their positions from it. step() follows the finger over those spots and opens
 * a detail card when it lifts.
 */
#include "online/ui_battle_player_info.h"

#include <algorithm>
#include <cmath>

#include "achievements/medal_eval.h"
#include "core/heroes.h"
#include "companions/pet_skills.h"
#include "core/ui_3dinfo.h"
#include "core/app_services.h"
#include "core/digit_string.h"
#include "core/markup.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "equipment/goods.h"
#include "equipment/outfits.h"
#include "growth/evolution.h"
#include "core/panel_kit.h"

namespace game {

namespace {

constexpr int kPaper = 0xFFFFFF;
constexpr double kButtonY = 640 + 450;

double number(const std::string& text) { return eng::text_to_num(text, 0); }

// A negative table colour means no colour of its own and becomes white, so callers can store the
// result and draw with it directly.
int grade_colour(double kind, double id) {
    const double c = s_get_cc(kind, id);
    return c < 0 ? kPaper : static_cast<int>(c);
}

// The special companion pet's fixed skill names.
constexpr const char* kMascotSkills[5] = {"真正的看心情炸裂攻击", "死了花点星星让你原地复活", "没事儿给你加亿丢丢属性",
                                          "这开官方挂的感觉它不香吗", "做好准备开始嗨皮了吗"};

}  // namespace

// For tag "v3", the record "[v3]12[/v3]" gives start 4 and end 6, hence "12". The closing tag is
// searched from the beginning of the record, so one that stands before the opening tag gives "".
// An absent tag and an empty one look the same to the caller.
std::string analysis_info(const std::string& record, const std::string& tag) {
    const std::string open = "[" + tag + "]", close = "[/" + tag + "]";
    const std::size_t from = record.find(open);
    if (from == std::string::npos) return "";
    const std::size_t start = from + open.size();
    const std::size_t end = record.find(close);
    if (end == std::string::npos || end < start) return "";
    return record.substr(start, end - start);
}

// Tests the text and not its value: "0" counts as present. Callers use this to tell a recorded
// zero from a field that was not sent.
double ck_btinfo(const std::string& value) { return value.empty() ? 0 : 1; }

void ui_battle_player_info::create() {
    ui_basic::create();   // plays the opening sound
    depth = -4100;
    de_str = "加载中..";
    net_ok = 0;
    page = 0;
    main_ccr = -1;
    elf_show = spelf_show = mt_show = 0;
    s_ui_btn_set(*this, 0, 360, kButtonY, 80);
    s_ui_btn_set(*this, 1, 160, kButtonY, 80);
    s_ui_btn_set(*this, 2, 560, kButtonY, 80);
    btn_num = 3;
    for (std::size_t k = 0; k < 3; ++k) btn_s.set(k, 1);
    block_on<par_info>();
    for (std::size_t k = 0; k < 2; ++k) {
        gun_spr.set(k, -1);
        gun_str.set(k, std::string());
        gun_cc.set(k, kPaper);
        atk_str.set(k, std::string());
    }
}

// Unpacks base_str in one pass. Both early returns leave net_ok alone and put their reason in
// de_str, which draw() shows while net_ok is not 1. Optional parts are reset before they are read,
// so a second record does not inherit the first one's elves, pet or medal.
void ui_battle_player_info::read_record() {
    const std::string& r = base_str;
    auto field = [&](const char* tag) { return analysis_info(r, tag); };
    // 1. The record must be the asked player's.
    if (field("v0") != base_id || base_id.empty()) {
        // An empty base_id has to be refused separately, because a record without v0 also yields
        // "" and the two would compare equal.
        de_str = "无法获取该玩家的信息";
        return;
    }
    // 2. A newer build's record may hold what this one cannot read.
    const std::string ver = field("v17");
    // A record without a version is accepted. show_ver is filled before the comparison, so a
    // refused record still shows its version: 6003 is read, 6004 stops here.
    if (ck_btinfo(ver) == 1) {
        show_ver = "ver." + ver;
        if (number(ver) > kVersion) {
            de_str = "需要更新版本才能查看";
            return;
        }
    }
    // 3. The run.
    main_ccr = ck_btinfo(field("v2")) == 1 ? number(field("v2")) : -1;
    p_name = field("v1");
    floor_str = field("v3");
    result_str = field("v4");
    star_str = field("v6");
    mode_str = field("v7");
    time_str = field("v5");
    boss_str = field("v8");
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k);
        c_get.set(k, number(analysis_info(r, "c" + n)));
        q_get.set(k, number(analysis_info(r, "q" + n)));
        const std::string rank = analysis_info(r, "r" + n);
        // Rank 0 is a real rank, so a missing one needs -1; draw_header() tells them apart with >=
        // 0.
        re_rank.set(k, ck_btinfo(rank) == 1 ? number(rank) : -1);
    }
    // 4. The hero and its own pictures.
    const double hero = number(field("v16"));
    hero_name = get_hero_name(hero);
    get_hero_spr(*this, hero);
    // 5. The pieces worn; a missing one is the hero's own, and the figure shrinks.
    const double head = number(field("v9")), body = number(field("v10"));
    // The scale is assigned and not multiplied, so two missing pieces give 0.8 just as one does.
    // The hero's own pictures must already be loaded, since they stand in for missing pieces.
    ss_fix = 1;
    if (body > 0) sprb = get_of_spr(body).num(1);
    else {
        sprb = hero_sprb;
        ss_fix = 0.8;
    }
    if (head > 0) sprh = get_of_spr(head).num(0);
    else {
        sprh = hero_sprh;
        ss_fix = 0.8;
    }
    out_set = 0;
    out_str.clear();
    out_cc = kPaper;
    // The same id on head and body means a complete set, named once and coloured by its grade.
    // Otherwise the head's text ends in "#", which the drawing turns into a line break, so the
    // body's text lands on a second row.
    if (head > 0 && head == body) {
        out_str = "[" + s_get_str(9, head) + "]";
        out_cc = grade_colour(2, head);
        out_set = 1;
    } else {
        if (head > 0) out_str = "头:" + s_get_str(2, head) + "#";
        if (body > 0) out_str += "衣:" + s_get_str(3, body);
    }
    // 6. The guns: above 100 the evolved gun.
    const char* gun_tags[2] = {"v12", "v14"};
    for (std::size_t k = 0; k < 2; ++k) {
        const double v = number(field(gun_tags[k]));
        gun_spr.set(k, -1);
        gun_str.set(k, std::string());
        if (!(v > 0)) continue;
        // 103 means evolved gun 3, looked up under 3; 100 itself still belongs to the ordinary
        // guns.
        if (v > 100) {
            gun_spr.set(k, get_evo_qq_spr(v - 100));
            gun_str.set(k, "[" + text_get("evo_name", v - 100) + "]");
            gun_cc.set(k, s_get_color(8));
        } else {
            gun_spr.set(k, s_getpic(3, v));
            gun_str.set(k, "[" + s_get_str(10, v) + "]");
            gun_cc.set(k, grade_colour(1, v));
        }
    }
    // 7. The texts.
    hp_str = field("v11");
    atk_str.set(0, field("v13"));
    atk_str.set(1, field("v15"));
    // 8. The star medal, evaluated with the contestant's own id.
    const std::string medal = field("v20");
    mt_show = 0;
    if (ck_btinfo(medal) == 1) {
        const MedalEval ex = medal_eval(str_extract_list(medal, 28), base_id);
        mt_names = ex.names;
        mt_lines = eng::GArray{};
        // Blank lines are dropped because draw_medal() fills two columns by index, and a blank
        // would leave a hole there.
        for (const std::string& line : ex.lines)
            if (!line.empty()) mt_lines.push(line);
        mt_num = ex.count;
        mt_text = ex.text;
        mt_cc = ex.colour;
        mt_code = ex.code;
        mt_show = 1;
    }
    // 9. The element elves: one digit per kind.
    const std::string elves = field("v19");
    elf_show = 0;
    // Slot 0 is cleared but never filled, so that a kind can index the list directly from 1 to 49.
    for (std::size_t k = 0; k <= 49; ++k) db_elf.set(k, 0);
    if (ck_btinfo(elves) == 1) {
        for (int kind = 1; kind <= 49; ++kind) db_elf.set(static_cast<std::size_t>(kind), get_str_i(elves, kind));
        elf_show = 1;
    }
    // 10. The pet.
    spelf_show = 0;
    spelf_name.clear();
    for (std::size_t k = 0; k < 5; ++k) {
        sk_id.set(k, 0);
        sk_lv.set(k, 0);
        sk_cc.set(k, -1);
        sk_name.set(k, std::string());
    }
    const double pet = number(field("v18"));
    // This pet's names come from the fixed table, and its skill ids and levels stay 0 unless the
    // record also carries skill fields, which are read next and overwrite them.
    if (ck_btinfo(field("v18")) == 1 && pet == -9) {
        spelf_show = 1;
        spelf_name = get_spelf_name(-9);
        for (std::size_t k = 0; k < 5; ++k) {
            sk_name.set(k, std::string(kMascotSkills[k]));
            sk_cc.set(k, s_get_color(3));
        }
    }
    // The first skill's id decides whether the skills are read at all. After that each slot stands
    // alone: a missing id leaves the name empty and the colour at -1.
    if (ck_btinfo(field("p0")) == 1) {
        spelf_show = 1;
        spelf_name = get_spelf_name(pet);
        for (std::size_t k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            const std::string id = analysis_info(r, "p" + n), lv = analysis_info(r, "l" + n);
            if (ck_btinfo(id) == 1) {
                const double skill = number(id);
                sk_id.set(k, skill);
                sk_name.set(k, s_get_str(29, skill));
                sk_cc.set(k, get_elf_spskillcc(skill, pet));
            }
            if (ck_btinfo(lv) == 1) sk_lv.set(k, number(lv));
        }
    }
    // 11. The treasures.
    item_num = 0;
    // Missing counts become 0 and negative ones are raised to 0, so item_num cannot shrink. That
    // total decides between single pieces and grouped icons.
    for (std::size_t id = 0; id <= 100; ++id) {
        const std::string n = analysis_info(r, "i" + std::to_string(id));
        const double count = ck_btinfo(n) == 1 ? std::max(0.0, number(n)) : 0;
        db_item.set(id, count);
        item_num += count;
    }
    // 12.
    net_ok = 1;
    page = 0;
}

// Tries the pages after the current one, wrapping at 4. With only the medal present, page 0 skips
// 1 and 2 and lands on 3, and the next press returns to 0. The run page is always available, so
// the search ends.
void ui_battle_player_info::next_page() {
    const double shown[4] = {1, elf_show, spelf_show, mt_show};
    for (int k = 1; k <= 4; ++k) {
        const int p = (static_cast<int>(page) + k) % 4;
        if (shown[p] == 1) {
            page = p;
            return;
        }
    }
}

void ui_battle_player_info::open_card(double id) {
    ui_3dinfo* card = eng::instance_create<ui_3dinfo>(0, 0);
    card->depth = depth - 1;
    if (page == 0) {
        card->type = id;
        card->isitem = 1;
    } else if (page == 1) {
        card->type = id;
        card->iself = 1;
    } else {
        // On the pet page the id is a slot from 0 to 4, not a skill, so it is translated through
        // the sk_ lists. The other pages pass a treasure id or elf kind straight on.
        const auto k = static_cast<std::size_t>(id);
        card->type = sk_id.num(k);
        card->level = sk_lv.num(k);
        card->pre_cc = sk_cc.num(k);
        card->istype = 1;
    }
}

void ui_battle_player_info::user_event(int n) {
    if (n == 0) {
        read_record();
        return;
    }
    if (n != 1) return;
    SC_Sound_n(kSndClick, 1.1);
    // Closing works even while the record is loading or was refused; turning pages needs a record
    // that has been read.
    if (i == 0) pp = 9;
    else if (i == 2 && net_ok == 1) next_page();
}

std::vector<ui_battle_player_info::Spot> ui_battle_player_info::spots() const {
    std::vector<Spot> out;
    if (net_ok != 1) return out;
    if (page == 0) {
        // Treasures in id order; past 96 pieces each is drawn once with its count.
        const bool grouped = item_num > 96;
        // The half widths stay just under half the step, so neighbours do not overlap. Single
        // pieces start at x 65 and run to 640, 24 to a row, so 96 pieces fill exactly four rows.
        const double step = grouped ? 35 : 25, hw = grouped ? 17 : 12;
        double x = 40, y = kTreasureTop;
        for (std::size_t id = 1; id <= 100; ++id) {
            const double n = db_item.num(id);
            const double pieces = grouped ? (n > 0 ? 1 : 0) : n;
            for (double k = 0; k < pieces; ++k) {
                x += step;
                if (x >= 660) {
                    x = 65;
                    y += 43;
                }
                out.push_back({static_cast<double>(id), x, y, hw, 21});
            }
        }
    } else if (page == 1) {
        double x = 30, y = kElfTop;
        for (std::size_t kind = 1; kind <= 49; ++kind) {
            // Kinds with no elf take no place, so the rest close up, nine to a row: 96 to 624 in
            // the first, 90 to 618 in later ones.
            if (!(db_elf.num(kind) > 0)) continue;
            x += 66;
            if (x >= 660) {
                x = 90;
                y += 80;
            }
            out.push_back({static_cast<double>(kind), x, y, 33, 40});
        }
    } else if (page == 2) {
        for (int k = 0; k < 5; ++k) out.push_back({static_cast<double>(k), 360, kSkillTop + 85.0 * k, 330, 42});
    }
    return out;
}

// The first matching spot wins. This matters for elves, whose boxes share their edges: 66 apart
// with a half width of 33.
double ui_battle_player_info::item_at(double px, double py) const {
    for (const Spot& s : spots())
        if (std::fabs(px - s.x) <= s.hw && std::fabs(py - s.y) <= s.hh) return s.id;
    return -1;
}

void ui_battle_player_info::step() {
    // The viewer belongs to the league screen and goes with it.
    if (pp != 9 && !first_named("ui_high")) pp = 9;
    // The base step may end this object, hence the alive() test before any field is touched again.
    ui_basic::step();
    if (!alive()) return;
    atime += 1;
    btn_rise = std::min(1.0, btn_rise + 0.05);
    // Dropping the touch here keeps a finger that was down when the viewer closed or lost input
    // from opening a card later.
    if (pp == 9 || !takes_input()) {
        mb_state = 0;
        mb_id = -1;
        return;
    }
    const panel_kit::Point p = panel_kit::pointer();
    if (pointer_pressed()) mb_state = 1;
    if (mb_state == 1) {
        mb_x = p.x;
        mb_y = p.y;
        // Looked up again on each step while held, so the choice follows a sliding finger and the
        // card opens for the item under it at release. The medal page has nothing to touch.
        mb_id = page <= 2 ? item_at(mb_x, mb_y) : -1;
    }
    if (pointer_released()) {
        // A release counts only if the press began while this viewer took input. The id is copied
        // out before the touch state is cleared, and 0 is valid because it is the first skill
        // slot.
        const double under = mb_state == 1 ? mb_id : -1;
        mb_state = 0;
        mb_id = -1;
        if (under >= 0) open_card(under);
    }
}

}  // namespace game
