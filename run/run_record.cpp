/*
 * Turns a finished run into one string of tagged fields, taken from the controller, the globals,
 * the run values and the save. run_record strings the fields together through record_field, which
 * cleans each value with plain. The controller's summary must be filled in beforehand, as this
 * code only reads it. result_mode_text also serves the result screen's mode label.
 */
#include "run/run_record.h"

#include "bosses/scaling.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"
#include "growth/evolution.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr double kDataVersion = 6003;

// Square brackets become full-width ones, so a player's name such as a[b] cannot be mistaken for a
// tag. The tags themselves do not pass through here.
std::string plain(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '[') out += "［";
        else if (c == ']') out += "］";
        else out += c;
    }
    return out;
}

// An evolved gun is recorded as its number plus 100, so gun 7 becomes 107.
double evolved(double gun) { return get_gunevo(gun) > 0 ? gun + 100 : gun; }

}  // namespace

// Tag v3 with value 12 gives [v3]12[/v3].
std::string record_field(std::string_view tag, std::string_view value) {
    std::string out = "[";
    out += tag;
    out += "]";
    out += plain(value);
    out += "[/";
    out += tag;
    out += "]";
    return out;
}

std::string record_field(std::string_view tag, double value) { return record_field(tag, eng::num_to_text(value)); }

// The # stands for a line break, which the result screen's text_at turns into a real one; in the
// record it stays as it is. An unlisted mode gives an empty text.
std::string result_mode_text(double mode, double difficulty, double rebirth_level) {
    std::string text;
    if (mode == 0) text = "常规";
    else if (mode == 1) text = "竞速";
    else if (mode == 2) text = "挑战";
    else if (mode == 3) text = "街机";
    else if (mode == 9) text = "练习";
    if (mode == 0 || mode == 3 || mode == 9) text += "(" + get_hard_str(difficulty) + ")";
    if (mode == 0 && rebirth_level > 0) text += "#轮回:" + eng::num_to_text(rebirth_level);
    return text;
}

// Some fields are left out when they do not apply (v19, v20, the p and l groups, treasures with no
// count), so a field has to be found by its tag and not by its position.
std::string run_record(const system& s) {
    auto text_of = [&](std::size_t k) { return s.txt.get(k).text(); };
    std::string r;
    r += record_field("v0", SC_INI_STR_R(kSaveSection, "d_net_id", ""));
    r += record_field("v1", SC_INI_STR_R(kSaveSection, "d_name", "null"));
    r += record_field("v2", s.main_ccr);
    r += record_field("v3", s.gn);
    r += record_field("v4", s.highs.text());
    r += record_field("v5", s.play_time.text());
    r += record_field("v6", s.starget);
    r += record_field("v7", result_mode_text(global.g_mode, get_v2s(v2s_difficulty), get_v2s(v2s_rblv)));
    r += record_field("v8", s.bosstxt);
    r += record_field("v9", s.out2);
    r += record_field("v10", s.out1);
    r += record_field("v11", text_of(3));
    r += record_field("v12", evolved(s.gun1));
    r += record_field("v13", text_of(4));
    r += record_field("v14", evolved(s.gun2));
    r += record_field("v15", text_of(5));
    r += record_field("v16", global.g_hero);
    r += record_field("v17", kDataVersion);
    r += record_field("v18", s.spelf_type);
    if (global.g_hero == 10) r += record_field("v19", s.elf);
    if (global.g_mode == 0 && !s.starmedal_str.empty()) r += record_field("v20", s.starmedal_str);
    if (s.elf_live == 1 && s.spelf_id.num(0) != 0) {
        for (std::size_t k = 0; k < 5; ++k) r += record_field("p" + std::to_string(k), s.spelf_id.num(k));
        for (std::size_t k = 0; k < 5; ++k) r += record_field("l" + std::to_string(k), s.spelf_lv.num(k));
    }
    for (std::size_t k = 0; k < 5; ++k) r += record_field("r" + std::to_string(k), s.re_rank.num(k));
    for (std::size_t k = 0; k < 5; ++k) r += record_field("c" + std::to_string(k), s.cloth_get.num(k));
    for (std::size_t k = 0; k < 5; ++k) r += record_field("q" + std::to_string(k), s.qq_get.num(k));
    const player* hero = eng::first<player>();
    const eng::GArray& items = hero ? hero->db_item : s.db_item;
    for (std::size_t id = 0; id <= 100; ++id)
        if (items.num(id) > 0) r += record_field("i" + std::to_string(id), items.num(id));
    return r;
}

}  // namespace game
