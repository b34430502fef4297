#pragma once
// The string catalogue: every display text of the game's things, in tables indexed by the
// thing's id, read by table code (s_get_str) or by table name (text_get).
//
// The catalogue is a plain value: build_str_catalogue() fills one, and str_catalogue() is the
// one the game reads until the app controller owns it.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/value.h"

namespace game {

// One text per row. Rows never written (gaps, past the end, negative or fractional junk)
// read as "", so a stale id shows nothing instead of crashing.
class StrTable {
public:
    const std::string& at(double id) const;
    void set(int id, std::string text);
    std::size_t size() const { return rows_.size(); }

private:
    std::vector<std::string> rows_;
};

// Two indexes: row and column (the badge condition table: badge and level).
class StrGrid {
public:
    const std::string& at(double row, double col) const;
    void set(int row, int col, std::string text);
    std::size_t size() const { return rows_.size(); }

private:
    std::vector<StrTable> rows_;
};

// One small array per row (the outfit-awakening tables: values, templates, texts).
// A row never written reads as the number 0, as an absent list does.
class StrArrayTable {
public:
    const eng::Value& at(double id) const;
    void set(int id, eng::GArray row);
    std::size_t size() const { return rows_.size(); }

private:
    std::vector<eng::Value> rows_;
};

struct StrCatalogue {
    // Gear.
    StrTable gun_sp_str;        // 1   gun special, one line
    StrTable head_sp_str;       // 2   head piece bonus; row 0 "no piece"
    StrTable body_sp_str;       // 3   body piece bonus
    StrTable extra_sp_str;      // 4   set bonus
    StrTable name_sp_str;       // 9   outfit names
    StrTable gun_name;          // 10
    StrTable gun_detail;        // 11  newline-broken
    StrTable out_detail;        // 12  newline-broken, role tags last
    StrTable item_name;         // 13
    StrTable item_detail;       // 14
    StrTable item_info;         // 15  markup, "#" breaks (91-100: rule notes)
    // Opponents, shop and screens.
    StrTable boss_sp_str;       // 5   trait, sin and lord names
    StrTable boss_dec_str;      // 6   their descriptions / lord skill names
    StrTable shop_str;          // 7
    StrTable star_str;          // 8   theatre words 1-50, tips 99-140
    StrTable boss_info_str;     // 16  encyclopedia text of each enemy
    StrTable system_str;        // 20  mode screen and pause ring
    // Maps, music, glossary, quests.
    StrTable map_str;           // 21
    StrTable map_ss_str;        // 22  scene effects 0-89, scene elements 90-100
    StrTable music_name_str;    // 23
    StrTable music_ename_str;   // 24
    StrTable boss_skill_str;    // 25  lord skill cards, five per lord
    StrTable elf_name_str;      // 26
    StrTable elf_info_str;      // 27
    StrTable elf_cost_str;      // 28
    StrTable elf_spname_str;    // 29
    StrTable elf_spinfo_str;    // 30
    StrTable elf_spdec_str;     // 31  "vv1".."vv3"
    StrTable tag_str;           // 32  glossary keywords, event-kind names
    StrTable quest_str;         // 33  quest templates
    // Read by name only.
    StrGrid ac_text;            // badge 1-150 x level 0-8
    StrTable aac_text;          // special badges, row = badge - 150
    StrTable detail_tag_text;   // profile tag word per badge
    StrTable medal_tag_name;
    StrTable medal_tag_info;    // "vv" templates
    StrTable evo_name;
    StrTable evo_info;
    StrTable evo_detail;
    StrTable awake_boss_name;
    StrTable awake_boss_info;
    StrArrayTable ak_v;         // per outfit: seven awakening values
    StrArrayTable ak_str;       // per outfit: seven "vv" templates
    StrArrayTable ak_bstr;      // per outfit: title and four description lines

    // The table of a numeric code (1-16, 20-33); nullptr for 0, 17-19 and anything else.
    const StrTable* by_code(double code) const;
    // A one-index table by its name; nullptr when there is none of that name (or when the
    // name is a two-index or array table, which have their own readers).
    const StrTable* by_name(std::string_view name) const;
    // Whether the catalogue holds a table of that name, of any shape.
    static bool has_table(std::string_view name);

    const std::string& s_get_str(double code, double index) const;
    const std::string& text_get(std::string_view name, double index) const;
    const std::string& text_get(std::string_view name, double index, double level) const;
};

// Runs every initialiser in the start-up order; the result is complete before anyone reads it.
StrCatalogue build_str_catalogue();
void STR_INITIAL(StrCatalogue& c);

// The catalogue the game reads, built on first use.
const StrCatalogue& str_catalogue();

// Lookups on str_catalogue(). Results are references into the catalogue: copy before editing.
const std::string& s_get_str(double code, double index);
const std::string& text_get(std::string_view name, double index);
const std::string& text_get(std::string_view name, double index, double level);

// Scene effects of a map: row map x 3 + k - 1 of map_ss_str, row 0 from map 10 on.
// k is 1-3 for names, 31-33 for level-1 texts, 61-63 for level-2 texts.
const std::string& get_ss_name(double map, double k);

// Where text_get's diagnostic line for an unknown table name goes; the game's diagnostics by
// default.
// Returns the previous sink so a test can put it back.
using StrDiagnosticSink = std::function<void(const std::string&)>;
StrDiagnosticSink set_str_diagnostic_sink(StrDiagnosticSink sink);

// The initialisers, in start-up order. Each assigns only rows of its own tables.
void str_sys_str(StrCatalogue& c);       // gear lines, shop, theatre words, opponents
void str_gear_lines(StrCatalogue& c);    // str_sys_str's gear part: specials, piece and set lines
void str_qq_name(StrCatalogue& c);
void str_qq_detail(StrCatalogue& c);
void str_out_detail(StrCatalogue& c);
void str_item_name(StrCatalogue& c);
void str_item_detail(StrCatalogue& c);
void str_item_info(StrCatalogue& c);
void str_boss_info(StrCatalogue& c);    // opponents' details; each lord's info, name and skill names (bosses/)
void str_aboss_txt(StrCatalogue& c);
void str_system(StrCatalogue& c);
void str_map(StrCatalogue& c);
void str_ss_name(StrCatalogue& c);
void str_music_name(StrCatalogue& c);
void str_elf_ini(StrCatalogue& c);
void str_tag_ini(StrCatalogue& c);
void str_quest_ini(StrCatalogue& c);
void ac_text_ini(StrCatalogue& c);
// detail_tag_text_ini runs here; the badges own it (achievements/detail_tag_text.h).
void medal_tag_ini(StrCatalogue& c);
void evo_text_ini(StrCatalogue& c);
void ak_text_ini(StrCatalogue& c);

// A row of a table initialiser: the id and its text.
struct StrRow {
    int id;
    const char* text;
};
template <class Rows>
void fill_rows(StrTable& t, const Rows& rows) {
    for (const StrRow& r : rows) t.set(r.id, r.text);
}

}  // namespace game
