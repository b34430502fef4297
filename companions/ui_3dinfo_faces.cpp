// The detail card's faces: what each kind of card says on its front and back, its figure and
// its colour. Every builder runs as the card and leaves the two faces laid out as text
// blocks; the card paints them into pictures (and again should the pictures be lost).
#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/badges.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "companions/pet_skills.h"
#include "core/ui_3dinfo.h"
#include "companions/ui_elf.h"
#include "core/global.h"
#include "core/heroes.h"
#include "core/markup.h"
#include "core/readable.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "effects/bbg.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "equipment/elf_items.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "equipment/outfits.h"
#include "growth/awakening.h"
#include "growth/rebirth.h"
#include "growth/sins.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "player/hero_records.h"

namespace game {

namespace {

using Block = ui_3dinfo::FaceBlock;
using Face = ui_3dinfo::Face;

std::string num(double v) { return eng::num_to_text(v); }

// A kind's id range: a card for anything outside it shows blank faces and no figure.
bool in_range(double id, double lo, double hi) { return id >= lo && id <= hi && id == std::floor(id); }

// The shared way out for an id beyond a kind's range. It clears both faces, the figure flag and
// the two pictures and nothing else, so a colour, scale or view setting made before the range test
// stays on the blank card.
void blank(ui_3dinfo& self) {
    self.face[0] = Face{};
    self.face[1] = Face{};
    self.show_obj = 0;
    self.sprb = self.sprh = -1;
}

// The figure's look from a body picture (and head picture), lifted so its foot rests on the floor.
void look(ui_3dinfo& self, int body, int head, double scale, double breath) {
    self.sprb = body;
    self.sprh = head;
    self.add_s = scale;
    self.bs_breath = breath;
    // Both widths are held at 1 or more, and a card without a head (-1) gets 1 outright, so
    // neither is ever zero.
    self.spr_w = std::max(1, eng::sprite_get_width(body));
    self.spr_w2 = head >= 0 ? std::max(1, eng::sprite_get_width(head)) : 1;
    // The lift grows with the scaled height: a body 200 high at scale 1.5 gives 300 - 113 = 187.
    // Outfits and heroes call look() too, but set add_y back to 0 afterwards.
    self.add_y = body >= 0 ? eng::sprite_get_height(body) * scale - 113 : 0;
}

// The card's colour is kept as a number in slot 0 of cc. A builder has to call colour() before it
// reads card_colour() for its titles, or they take whatever the slot held before.
void colour(ui_3dinfo& self, int c) { self.cc.set(0, c); }
int card_colour(const ui_3dinfo& self) { return static_cast<int>(self.cc.num(0)); }

Block title(std::string text, double scale, int c) { return {std::move(text), Block::centred, scale, c, 0}; }
Block plain(const std::string& text, double scale, double brk, int c = kWhite) {
    return {text, Block::centred, scale, c, brk};
}
Block marked(std::string text) { return {std::move(text), Block::markup, 0.8, kWhite, 0}; }

// Null when no system object exists. The builders take that to mean there is no run, and then
// leave out the live figures or show a formula in words, so the result must be tested before use.
system* run() { return eng::first<system>(); }

// A marked-up back text broken into lines (at 670, or narrower) that keep within the
// face's text width at the readable minimum. A line runs on past its break to the end of
// a number, so the break narrows a character at a time until every line keeps within.
std::string wrap_back(const std::string& text) {
    // The break width is in unscaled units, so the face's width is divided by the smallest
    // readable scale. One wide character's width serves as the step for narrowing.
    const double least = readable_scale(0), step = eng::string_width("字");
    double width = std::min(670.0, ui_3dinfo::kMarkupWidth / least);
    std::string out = s_strbreak(text, width, "#", 1);
    // Four narrowings at most, so a long unbreakable run cannot keep the loop going; after the
    // fourth the last attempt is returned as it stands.
    for (int k = 0; k < 4 && measure_text_custom(out, least).width > ui_3dinfo::kMarkupWidth; ++k) {
        width -= step;
        // Breaks the untouched text again instead of the previous result, so that breaks from a
        // wider attempt don't remain in the narrower one.
        out = s_strbreak(text, width, "#", 1);
    }
    return out;
}
bool in_theatre() { return eng::exists<sys_level>(); }

// A line with every placeholder replaced.
std::string fill_in(std::string s, std::string_view key, const std::string& value) {
    return eng::string_replace_all(s, key, value);
}

}  // namespace

// ---- treasure ---------------------------------------------------------------------------

void ui_3dinfo_item_ini(ui_3dinfo& self) {
    const double t = self.type;
    if (!in_range(t, 1, 100)) return blank(self);
    look(self, sprite_of("spr_item"), -1, 1.5, 0.03);
    // All treasures share one picture with a frame each, counted from 0: treasure 1 shows frame 0
    // and treasure 100 shows frame 99.
    self.image_index = t - 1;
    if (t == 63) {
        self.sp_type = 3;
        // One imprint line per outfit awakened in this run, in rows just above the card.
        if (system* r = run()) {
            int i = 0;
            for (int k = 1; k <= 35; ++k) {
                if (r->ak_ok.num(static_cast<std::size_t>(k)) != 1) continue;
                // i counts only the outfits that passed the test, so the lines leave no gaps: x
                // runs 720, 1080, 1440 and so on, while i % 3 adds 0, 150 or 300 to a random
                // height. The fourth line is back in the first row.
                imprint_line_add(720 + 360 * i, scenery_rng().irand2(200, 300) + (i % 3) * 150, k, r->ak_times);
                ++i;
            }
        }
    }
    colour(self, get_item_cc(t));
    system* s = run();

    std::string line = s_get_str(14, t);
    // The bonus is a fraction shown as whole percent, rounded down: 0.257 becomes 25%.
    if (t == 59) line += num(std::floor(hero_soul_atk(hero_soul_num()) * 100)) + "%";
    // Names the outfit held in slot 0 of sp_item, from the same text table that titles the outfit
    // cards. Without a run, or with 0 in the slot, nothing is added.
    if (t == 60 && s && s->sp_item.num(0) > 0) line += "-[" + s_get_str(9, s->sp_item.num(0)) + "]";
    if (t == 62 && global.g_hero == 11) line += "  [进化点数:" + num(get_v2s(v2s_evo_point)) + "]";
    self.face[0] = {title("[" + s_get_str(13, t) + "]", 1.1, card_colour(self)), plain(line, 0.8, 530)};

    // Wrapping comes before the live lines are added. Each of those brings its own # break and
    // takes no part in the width search.
    std::string back = wrap_back(s_get_str(15, t));
    if (t == 57 && s) {
        back += "#当前额外恢复时间:[$=cc(4)]" + num(s->sys_player_value.num(2) * 15);
    } else if (t == 59) {
        back += hero_soul_lines(in_theatre());
    } else if (t == 64) {
        // A gain that flattens out: a count of 0 gives 0%, 50 gives 50% and 150 gives 75%, and it
        // approaches 100% without reaching it.
        back += "#当前伤害增加:[$=cc(4)]" + num((1 - 50 / (50 + get_aac(104))) * 100) + "%";
    } else if (t == 80) {
        const double runs = SC_INI_R("game_db", "gun_num", 0);
        // The same kind of curve with 100 as its half-way point, cut off at 80: a stored count of
        // 100 gives 50%, and from 400 on the card stays at 80%.
        back += "#当前伤害减免:[$=cc(4)]" + num(std::min(80.0, (1 - 100 / (100 + runs)) * 100)) + "%";
        // The pause deactivates the hero: from the pause menu's bag the piece is destroyed.
        if (s && !eng::exists<player>()) {
            self._delete = 8;
            self.btn_text.set(0, std::string("销毁"));
        }
    } else if (t == 88 && s) {
        back += "#当前复活次数:" + num(s->d_reborn_times) + "次" + "#剩余复活次数:" + num(get_v2s(v2s_tail_revive)) +
                "次";
    }
    self.face[1] = {marked(back)};
}

// ---- boss -------------------------------------------------------------------------------

void ui_3dinfo_boss_ini(ui_3dinfo& self) {
    const double t = self.type;
    if (!in_range(t, 1, 57)) return blank(self);
    // Ids 51 to 57 are the sins, numbered again from 1 for their pictures and colour: id 53 uses
    // s_sin_head3 and s_sin_body3. Names and descriptions are still looked up by the full id.
    const bool devil = t > 50;
    const std::string n = num(devil ? t - 50 : 0);
    // An ordinary boss owns two consecutive pictures, the head on the odd number and the body on
    // the even one: boss 7 uses s_boss_13 and s_boss_14.
    const int head = devil ? sprite_of("s_sin_head" + n) : sprite_of("s_boss_" + num(2 * t - 1));
    const int body = devil ? sprite_of("s_sin_body" + n) : sprite_of("s_boss_" + num(2 * t));
    look(self, body, head, 1.5, 0.03);
    // Ordinary bosses are coloured in groups of ten. The first ten are a fixed grey; after that 11
    // to 20 take colour 1, 21 to 30 colour 2, up to colour 4 for 41 to 50. Subtracting 1 keeps
    // boss 20 in the group of 11.
    if (devil) colour(self, static_cast<int>(get_sin_data(0, t - 50).num()));
    else if (t <= 10) colour(self, eng::make_colour_rgb(192, 192, 192));
    else colour(self, s_get_color(std::floor((t - 1) / 10)));
    const int c = card_colour(self);

    const std::string& name = s_get_str(5, t);
    const std::string& about = s_get_str(6, t);
    if (devil) {
        self.face[0] = {title("[" + name + "]", 1.1, c), plain(about, 0.8, 500)};
    } else if (IS_RB_OPEN() > 0 && StrCatalogue::has_table("awake_boss_name")) {
        // Reached only with rebirth open and the awakened names present, so text_get is not asked
        // for a table that isn't there. The awakened name and text stand beside the ordinary ones,
        // marked with an asterisk.
        self.face[0] = {title("[" + name + " | *" + text_get("awake_boss_name", t) + "]", 1.1, c),
                        plain(about + "\n*" + text_get("awake_boss_info", t), 0.8, 530)};
    } else {
        self.face[0] = {title("[" + name + "]", 1.1, c), plain(about, 0.8, 530)};
    }
    if (devil) {
        Block b = marked(wrap_back(s_get_str(16, t)));
        // Drawn smaller than the 0.8 that marked() gives. The wrapping doesn't depend on this
        // scale, since wrap_back measures at the readable minimum.
        b.scale = 0.7;
        self.face[1] = {b};
    } else {
        self.face[1] = {plain(s_get_str(16, t), 0.6, 0)};
    }
}

// ---- outfit -----------------------------------------------------------------------------

namespace {

// The awakening condition with its targets, and in a run each counter's progress.
std::string awakening_condition(double t) {
    std::string text = ak_text_get(1, t, 6).text();
    // A text of "0" stands for no condition, and is emptied so the card doesn't print a zero.
    if (text == "0") text.clear();
    const eng::Value targets = ak_text_get(0, t, 6);
    system* s = run();
    // Gives the target alone outside a run. In a run the progress goes in front, in colour 1 once
    // the target is reached and colour 5 before that: 3 of 10 reads "[$=cc(5)]3/[$=cc(4)]10[$=/]".
    auto shown = [&](double target, int k) {
        const std::string tail = "[$=cc(4)]" + num(target) + "[$=/]";
        if (!s) return tail;
        // The counters lie two to an outfit, so outfit 5 reads slots 10 and 11. A k above 1 would
        // land on the next outfit's counters.
        const double progress = s->ak_avv.num(static_cast<std::size_t>(t * 2 + k));
        return std::string(progress >= target ? "[$=cc(1)]" : "[$=cc(5)]") + num(progress) + "/" + tail;
    };
    // The targets cell holds either a list or one number, and the text's placeholders differ
    // accordingly: vv0, vv1 and so on for a list, a bare vv for a single target.
    if (targets.is_array()) {
        const eng::GArray& list = targets.arr();
        for (std::size_t k = 0; k < list.size(); ++k)
            text = fill_in(text, "vv" + std::to_string(k), shown(list.num(k), static_cast<int>(k)));
    } else {
        text = fill_in(text, "vv", shown(targets.num(), 0));
    }
    return text;
}

}  // namespace

void ui_3dinfo_out_ini(ui_3dinfo& self) {
    const double t = self.type;
    if (!in_range(t, 1, 35)) return blank(self);
    // The pieces come head first, so index 1 is the body and index 0 the head, the reverse of the
    // order look() takes them in.
    const eng::GArray pieces = get_of_spr(t, 0);
    look(self, static_cast<int>(pieces.num(1)), static_cast<int>(pieces.num(0)), 1, t == 22 || t == 35 ? 0.005 : 0.03);
    self.add_y = 0;
    self.sp_type = 2;
    colour(self, s_get_color(get_out_rank(t) + 1));
    self.hero_ability_text = awakening_condition(t);
    self.spak_text = "";
    // Shown only once some forced progress exists. The goal is 100 for each rank, counting from
    // rank 0: an outfit of rank 2 needs 300.
    if (system* s = run(); s && s->force_ak.num(static_cast<std::size_t>(t)) > 0)
        self.spak_text = "\n(强制觉醒:" + num(s->force_ak.num(static_cast<std::size_t>(t))) + "/" +
                         num((get_out_rank(t) + 1) * 100) + ")";
    const int c = card_colour(self);
    self.face[0] = {plain("[" + s_get_str(9, t) + "]", 1.1, 420, c), plain("头:" + s_get_str(2, t), 0.7, 500),
                    plain("衣:" + s_get_str(3, t), 0.7, 500), plain(s_get_str(4, t), 0.8, 470)};
    self.face[1] = {plain(s_get_str(12, t), 0.6, 690)};
}

// ---- hero -------------------------------------------------------------------------------

void ui_3dinfo_hero_ini(ui_3dinfo& self) {
    const double t = self.type;
    if (!in_range(t, 0, kHeroCount - 1)) return blank(self);
    const HeroSprites own = hero_sprites(t);
    look(self, static_cast<int>(own.body), static_cast<int>(own.head), 1, 0.03);
    self.add_y = 0;
    if (t == 9) {
        // The twin sister waits behind the brother's pictures for the card's secret.
        const HeroSprites sister = hero_sprites(13);
        self.sprb2 = sister.body;
        self.sprh2 = sister.head;
    }
    colour(self, kWhite);
    self.face[0] = {plain(get_hero_sp(t, 0), 0.8, 470)};
    Block back = plain(get_hero_sp(t, 1), 0.5, 800);
    // These heroes' long texts are set from the left; the others keep the centring that plain()
    // gives.
    for (int left : {2, 4, 5, 6, 7, 11, 12})
        if (t == left) back.align = Block::left;
    self.face[1] = {back};
    // ishero goes up once for a run and once more in the theatre, so with both it rises by two and
    // the theatre's text replaces the run's. Both texts describe the hero being played,
    // global.g_hero, not the hero on the card.
    if (run()) {
        self.ishero += 1;
        self.hero_ability_text = get_hero_ablity_info_game(self, global.g_hero, 0);
    }
    if (in_theatre()) {
        self.ishero += 1;
        self.hero_ability_text = get_hero_ablity_info_game(self, global.g_hero, 1);
    }
}

// ---- element elf ------------------------------------------------------------------------

void ui_3dinfo_elf_ini(ui_3dinfo& self) {
    const double t = self.type;
    if (!in_range(t, 1, 49)) return blank(self);
    const bool large = (t >= 21 && t <= 29) || (t >= 40 && t <= 49);
    // Three sizes: ids 1 to 10 stand at 2, the large ones at 3, and 11 to 20 and 30 to 39 at 2.5.
    look(self, sprite_of("spr_elf"), -1, large ? 3 : t > 10 ? 2.5 : 2, 0.03);
    self.image_index = t > 10 ? 1 : 0;
    colour(self, elf_color(t));
    const int c = card_colour(self);
    self.face[0] = {title("[" + s_get_str(26, t) + "]", 1.2, c), title("[" + s_get_str(28, t) + "]", 1, c)};
    self.face[1] = {marked(s_get_str(27, t))};
}

// ---- pet --------------------------------------------------------------------------------

void ui_3dinfo_pet_ini(ui_3dinfo& self) {
    const double t = self.type;
    // -9 is the super pet, the one id let through outside the hero range.
    if (!(t == -9 || in_range(t, 0, kHeroCount - 1))) return blank(self);
    self.bs_breath = 0.03;
    self.add_s = 2;
    self.add_y = 0;
    // A pet has no body or head picture here, which is why the scale, breath and lift are set by
    // hand instead of through look().
    self.sprb = self.sprh = -1;
    colour(self, elf_color(t));
    const int hc = get_hero_color(t);
    self.face[0] = {title("[" + get_spelf_name(t) + "]", 1.2, hc), title("[" + get_hero_name(t) + "]", 1, hc)};
    std::string back = get_spelf_info(t);
    if (system* s = run()) {
        // The live lines work out the pet's present bonus from the run. Here a combo of 10 at
        // difficulty 3 shows 2 * 10 * 3 = 60.
        if (t == 1) back += "#当前增加[$=cc(4)]" + num(2 * get_v2s(v2s_combo) * get_v2s(v2s_difficulty)) + "[$=/]";
        if (t == 4) back += "#当前增加[$=cc(4)]" + num(10 * s->elf_jh_item) + "%[$=/]";
        if (t == 8) back += "#当前增加[$=cc(4)]0~" + num(get_v2s(v2s_floor) / 2) + "%[$=/]";
        if (t == 9)
            back += "#当前受伤减少[$=cc(4)]" + num(s->outre_num) + "%[$=/]" + "#当前伤害增加[$=cc(4)]" +
                    num(5 * s->gunre_num) + "%[$=/]";
    }
    self.face[1] = {marked(back)};
    // The faces take the hero's colour, while the card's own colour slot keeps the one from
    // elf_color.
    self.face[1].colour = hc;
    self.face[0].colour = hc;
}

// ---- pet skill --------------------------------------------------------------------------

namespace {

// The sum of the five levels on the open enchantment screen, 0 without it.
double open_screen_levels() {
    // Reads the shown levels, not the targets, so during an enhancement the sum follows the count.
    // Levels of 1 to 5 add up to 15.
    const ui_elf* screen = eng::first<ui_elf>();
    if (!screen) return 0;
    double sum = 0;
    for (std::size_t k = 0; k < 5; ++k) sum += screen->elflv.num(k);
    return sum;
}

// Grades 0 to 4 read C, B, A, S, X. A fraction or a value outside that range falls back to C.
std::string grade_letter(double v) {
    static const char* letters[] = {"C", "B", "A", "S", "X"};
    const int k = static_cast<int>(v);
    return v == k && k >= 0 && k <= 4 ? letters[k] : "C";
}

// Takes the skill's text and fills its placeholders from the value pair for this level. Most of
// the special cases then add a live line when a run exists, starting with # so that it stands on
// its own line.
std::string spelf_card_back(double skill, double level) {
    std::string text = s_get_str(31, skill);
    const PetSkillValue pv = get_elf_spskill_v(skill, level);
    const double v = pv.first;
    system* s = run();
    auto put = [&](std::string_view key, const std::string& value) { text = fill_in(text, key, value); };
    // Despite its name it tests for a run, not for the theatre: with a run it gives the number
    // from protect_enemy, otherwise the words passed in.
    auto theatre_or = [&](const char* words, double k) {
        return s ? num(protect_enemy(-k)) : std::string(words);
    };
    switch (static_cast<int>(skill)) {
        case 9: case 11: case 19: case 27: case 31: case 34: case 39: case 49: case 51: case 68: case 70:
        case 72: case 73: case 74: case 77: case 88: case 90: case 91:
            // The order is swapped for this group: vv1 takes the pair's second value and vv2 the
            // first. Skills 38, 71 and 92 do the same.
            put("vv1", num(pv.second));
            put("vv2", num(v));
            break;
        case 7:
            put("vv1", num(v));
            // Floor 10 at difficulty 2 with rebirth level 2 gives 10 * 4 * 2 * (1 + 1) = 160.
            // Outside a run the formula itself is printed.
            put("vv2", s ? num(std::floor(get_v2s(v2s_floor) * 4 * get_v2s(v2s_difficulty) * (1 + get_v2s(v2s_rblv) * 0.5)))
                         : std::string("杀敌数*难度*4*(1+轮回*0.5)"));
            put("vv3", theatre_or("动态伤害限制/10", 10));
            break;
        case 12:
            put("vv1", num(v));
            if (s) text += "#当前可充能次数:[$=cc(4)]" + num(s->elf_energy_max) + "[$=/]";
            break;
        case 14:
            put("vv1", num(100 - v));
            // The value is the share taken off, so v = 80 leaves 20%: with a maximum of 300 the
            // line shows 60. It never shows less than 10, so a maximum of 40 gives 10 instead of
            // 8.
            if (s) text += "#当前数值:[$=cc(4)]" + num(std::max(10.0, std::floor((100 - v) / 100 * s->bhp_max))) + "[$=/]";
            break;
        case 16:
            put("vv1", grade_letter(v));
            break;
        case 37:
            put("vv1", num(v));
            if (s) text += "#当前总伤害增加:[$=cc(4)]" + num(s->elf_de_item * v) + "%[$=/]";
            break;
        case 38:
            put("vv1", num(pv.second));
            put("vv2", num(v));
            if (s) {
                // The threshold is read from the first enemy found, so between enemies the line is
                // left out.
                if (const enemy* e = eng::first<enemy>())
                    text += "#当前触发需要生命低于:[$=cc(4)]" + num(e->elf_together2) + "[$=/]";
            }
            break;
        case 46:
            put("vv1", num(v));
            // The second and third effects are a half and a third of the first, rounded down: 20
            // gives 20, 10 and 6.
            put("vv2", num(std::floor(v / 2)));
            put("vv3", num(std::floor(v / 3)));
            break;
        case 52:
            put("vv1", num(v));
            // Depends on the enchantment screen being open behind the card: levels adding up to 15
            // with v = 2 show 30, and without the screen the figure is 0.
            put("vv2", num(open_screen_levels() * v));
            put("vv3", theatre_or("动态伤害限制/3", 3));
            break;
        case 53:
            put("vv1", num(v));
            if (s) text += "#当前可增加:[$=cc(4)]" + num(std::floor(s->outre_num * v)) + "[$=/]";
            break;
        case 54:
            put("vv1", num(v));
            if (s) text += "#当前伤害总增加:[$=cc(4)]" + num(s->gunre_num * v) + "%[$=/]";
            break;
        case 71:
            put("vv1", num(pv.second));
            put("vv2", num(v));
            put("vv3", theatre_or("动态伤害限制/2", 2));
            break;
        case 89:
            put("vv1", num(v));
            if (s) text += "#当前总伤害增加:[$=cc(4)]" + num(v * get_item_mnum()) + "%[$=/]";
            break;
        case 92:
            put("vv1", num(pv.second));
            put("vv2", num(v));
            // Counts down what is still to be collected: a need of 10 with 4 gathered shows 6.
            if (s) text += "#当前还需宝物数量:[$=cc(4)]" + num(v - s->elf_collect) + "[$=/]";
            break;
        case 95:
            // One value serves three strengths, a tenth, the whole and ten times it: 25 gives 2,
            // 25 and 250.
            put("vv1", num(std::floor(v / 10)));
            put("vv2", num(std::floor(v)));
            put("vv3", num(std::floor(v * 10)));
            break;
        default:
            put("vv1", num(v));
            break;
    }
    return text;
}

}  // namespace

void ui_3dinfo_spelf_ini(ui_3dinfo& self) {
    const double t = self.type;
    self.show_type = 1;
    self.show_floor = 0;
    self.show_obj = 0;
    self.bs_breath = 0.03;
    self.add_s = 2;
    self.image_index = 0;
    colour(self, static_cast<int>(self.pre_cc));
    // The opener passes the slot's text colour in pre_cc; a negative one means none was given, and
    // white replaces it before card_colour() is read below.
    if (self.pre_cc < 0) colour(self, kWhite);
    if (!in_range(t, 0, 99)) return blank(self);
    const int c = card_colour(self);
    Block line{text_tag(s_get_str(30, t)), Block::centred, 0.8, kWhite, 0};
    // This line gets a width to fit, 410, where plain() would take a break width.
    line.fit_w = 410;
    line.is_markup = true;
    self.face[0] = {title("[" + s_get_str(29, t) + "]", 1.2, c), line};
    self.face[1] = {marked(spelf_card_back(t, self.level))};
}

}  // namespace game
