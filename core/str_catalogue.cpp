/*
 * Turns a table code or a table name, plus a row number, into a text, and builds the tables that
 * answer. Both routes first pick a StrTable, by_code through a switch and by_name through a map of
 * member pointers, then read it with StrTable::at, which gives a shared empty string for an absent
 * row. The free functions near the end forward to one static catalogue that STR_INITIAL fills on
 * the first lookup and that stays constant afterwards. A replaceable sink receives the report when
 * text_get meets an unknown name.
 */
#include "core/str_catalogue.h"

#include <unordered_map>
#include <utility>

#include "achievements/detail_tag_text.h"
#include "core/utility.h"

namespace game {
namespace {

// Absent rows come back as a reference to this object, so it must outlive the call; a local or
// temporary string would dangle.
const std::string kEmpty;

// Ids come from fields and files as reals; anything that is not a sane row reads as absent.
bool row_index(double v, std::size_t& out) {
    // Converting a double that the integer type cannot hold is undefined, so both bounds are
    // tested before the cast.
    if (!(v >= 0) || v >= 1e9) return false;  // also rejects NaN
    // The cast drops the fraction: 2.7 reads row 2, while -0.5 has already been refused.
    out = static_cast<std::size_t>(v);
    return true;
}

StrDiagnosticSink& diagnostic_sink() {
    // Built on first use and handed out by reference, so set_str_diagnostic_sink replaces the very
    // object that diagnose calls.
    static StrDiagnosticSink sink = [](const std::string& line) { diagnostic_line(line); };
    return sink;
}

void diagnose(const std::string& line) {
    // An empty std::function tests false, so installing one silences the reports instead of
    // throwing on the call.
    if (const StrDiagnosticSink& sink = diagnostic_sink()) sink(line);
}

using TableMember = StrTable StrCatalogue::*;

const std::unordered_map<std::string_view, TableMember>& tables_by_name() {
    // Member pointers are tied to no object, so one map serves whichever catalogue by_name runs
    // on. The keys are views that own no characters; they must stay string literals, which last as
    // long as the program.
    static const std::unordered_map<std::string_view, TableMember> m = {
        {"gun_sp_str", &StrCatalogue::gun_sp_str},
        {"head_sp_str", &StrCatalogue::head_sp_str},
        {"body_sp_str", &StrCatalogue::body_sp_str},
        {"extra_sp_str", &StrCatalogue::extra_sp_str},
        {"name_sp_str", &StrCatalogue::name_sp_str},
        {"gun_name", &StrCatalogue::gun_name},
        {"gun_detail", &StrCatalogue::gun_detail},
        {"out_detail", &StrCatalogue::out_detail},
        {"item_name", &StrCatalogue::item_name},
        {"item_detail", &StrCatalogue::item_detail},
        {"item_info", &StrCatalogue::item_info},
        {"boss_sp_str", &StrCatalogue::boss_sp_str},
        {"boss_dec_str", &StrCatalogue::boss_dec_str},
        {"shop_str", &StrCatalogue::shop_str},
        {"star_str", &StrCatalogue::star_str},
        {"boss_info_str", &StrCatalogue::boss_info_str},
        {"system_str", &StrCatalogue::system_str},
        {"map_str", &StrCatalogue::map_str},
        {"map_ss_str", &StrCatalogue::map_ss_str},
        {"music_name_str", &StrCatalogue::music_name_str},
        {"music_ename_str", &StrCatalogue::music_ename_str},
        {"boss_skill_str", &StrCatalogue::boss_skill_str},
        {"elf_name_str", &StrCatalogue::elf_name_str},
        {"elf_info_str", &StrCatalogue::elf_info_str},
        {"elf_cost_str", &StrCatalogue::elf_cost_str},
        {"elf_spname_str", &StrCatalogue::elf_spname_str},
        {"elf_spinfo_str", &StrCatalogue::elf_spinfo_str},
        {"elf_spdec_str", &StrCatalogue::elf_spdec_str},
        {"tag_str", &StrCatalogue::tag_str},
        {"quest_str", &StrCatalogue::quest_str},
        {"aac_text", &StrCatalogue::aac_text},
        {"detail_tag_text", &StrCatalogue::detail_tag_text},
        {"medal_tag_name", &StrCatalogue::medal_tag_name},
        {"medal_tag_info", &StrCatalogue::medal_tag_info},
        {"evo_name", &StrCatalogue::evo_name},
        {"evo_info", &StrCatalogue::evo_info},
        {"evo_detail", &StrCatalogue::evo_detail},
        {"awake_boss_name", &StrCatalogue::awake_boss_name},
        {"awake_boss_info", &StrCatalogue::awake_boss_info},
    };
    return m;
}

// Tables whose rows are not single texts: text_get knows them but gives "" for a row.
bool is_shaped_table(std::string_view name) {
    return name == "ac_text" || name == "ak_v" || name == "ak_str" || name == "ak_bstr";
}

}  // namespace

const std::string& StrTable::at(double id) const {
    std::size_t i = 0;
    if (!row_index(id, i) || i >= rows_.size()) return kEmpty;
    return rows_[i];
}

void StrTable::set(int id, std::string text) {
    if (id < 0) return;
    const auto i = static_cast<std::size_t>(id);
    // Growing fills the gap with empty strings: set(5, ...) on an empty table makes six rows, and
    // 0-4 read as "". It can also move the rows, so a reference from at() may not survive a later
    // set().
    if (i >= rows_.size()) rows_.resize(i + 1);
    rows_[i] = std::move(text);
}

const std::string& StrGrid::at(double row, double col) const {
    std::size_t i = 0;
    if (!row_index(row, i) || i >= rows_.size()) return kEmpty;
    // Only the row is checked here; StrTable::at checks the column, so rows may differ in length.
    return rows_[i].at(col);
}

void StrGrid::set(int row, int col, std::string text) {
    if (row < 0) return;
    const auto i = static_cast<std::size_t>(row);
    if (i >= rows_.size()) rows_.resize(i + 1);
    rows_[i].set(col, std::move(text));
}

const eng::Value& StrArrayTable::at(double id) const {
    static const eng::Value zero{};
    std::size_t i = 0;
    if (!row_index(id, i) || i >= rows_.size()) return zero;
    return rows_[i];
}

void StrArrayTable::set(int id, eng::GArray row) {
    if (id < 0) return;
    const auto i = static_cast<std::size_t>(id);
    if (i >= rows_.size()) rows_.resize(i + 1);
    rows_[i] = eng::Value(std::move(row));
}

const StrTable* StrCatalogue::by_code(double code) const {
    std::size_t c = 0;
    if (!row_index(code, c)) return nullptr;
    // Callers pass these numbers as plain literals, such as 22 in get_ss_name, so renumbering a
    // case would silently show them another table's text.
    switch (c) {
        case 1: return &gun_sp_str;
        case 2: return &head_sp_str;
        case 3: return &body_sp_str;
        case 4: return &extra_sp_str;
        case 5: return &boss_sp_str;
        case 6: return &boss_dec_str;
        case 7: return &shop_str;
        case 8: return &star_str;
        case 9: return &name_sp_str;
        case 10: return &gun_name;
        case 11: return &gun_detail;
        case 12: return &out_detail;
        case 13: return &item_name;
        case 14: return &item_detail;
        case 15: return &item_info;
        case 16: return &boss_info_str;
        case 20: return &system_str;
        case 21: return &map_str;
        case 22: return &map_ss_str;
        case 23: return &music_name_str;
        case 24: return &music_ename_str;
        case 25: return &boss_skill_str;
        case 26: return &elf_name_str;
        case 27: return &elf_info_str;
        case 28: return &elf_cost_str;
        case 29: return &elf_spname_str;
        case 30: return &elf_spinfo_str;
        case 31: return &elf_spdec_str;
        case 32: return &tag_str;
        case 33: return &quest_str;
        default: return nullptr;  // 0, 17-19 and anything else hold nothing
    }
}

const StrTable* StrCatalogue::by_name(std::string_view name) const {
    const auto& m = tables_by_name();
    const auto it = m.find(name);
    return it == m.end() ? nullptr : &(this->*(it->second));
}

bool StrCatalogue::has_table(std::string_view name) {
    return is_shaped_table(name) || tables_by_name().count(name) > 0;
}

const std::string& StrCatalogue::s_get_str(double code, double index) const {
    const StrTable* t = by_code(code);
    // An unknown code gives "" without a report, unlike an unknown name in text_get.
    return t ? t->at(index) : kEmpty;
}

const std::string& StrCatalogue::text_get(std::string_view name, double index) const {
    if (const StrTable* t = by_name(name)) return t->at(index);
    if (!is_shaped_table(name)) diagnose("无效的字符");
    return kEmpty;
}

const std::string& StrCatalogue::text_get(std::string_view name, double index,
                                          double level) const {
    if (name == "ac_text") {
        // A badge at its last level has no further condition.
        if (level > 8) return kEmpty;
        return ac_text.at(index, level);
    }
    // A one-index table asked for with a level also ends here: its name is known, so it gives ""
    // unreported.
    if (!has_table(name)) diagnose("无效的字符");
    return kEmpty;  // only the badge table has a second index
}

// Nothing is cleared first, so rows already in the catalogue stay unless an initialiser overwrites
// them.
void STR_INITIAL(StrCatalogue& c) {
    str_sys_str(c);
    str_qq_name(c);
    str_qq_detail(c);
    str_out_detail(c);
    str_item_name(c);
    str_item_detail(c);
    str_item_info(c);
    str_boss_info(c);
    str_aboss_txt(c);
    str_system(c);
    str_map(c);
    str_ss_name(c);
    str_music_name(c);
    str_elf_ini(c);
    str_tag_ini(c);
    str_quest_ini(c);
    ac_text_ini(c);
    detail_tag_text_ini(c);
    medal_tag_ini(c);
    evo_text_ini(c);
    ak_text_ini(c);
}

StrCatalogue build_str_catalogue() {
    StrCatalogue c;
    STR_INITIAL(c);
    return c;
}

const StrCatalogue& str_catalogue() {
    // The initialisers run inside this static's construction, so they must not call the free
    // lookups: entering it again on the same thread is undefined.
    static const StrCatalogue c = build_str_catalogue();
    return c;
}

const std::string& s_get_str(double code, double index) {
    return str_catalogue().s_get_str(code, index);
}

const std::string& text_get(std::string_view name, double index) {
    return str_catalogue().text_get(name, index);
}

const std::string& text_get(std::string_view name, double index, double level) {
    return str_catalogue().text_get(name, index, level);
}

const std::string& get_ss_name(double map, double k) {
    // With k = 1, map 10 would compute row 30, which is the level-1 text of map 0, so such maps go
    // to row 0. The negated test sends NaN there too.
    if (!(map < 10)) return s_get_str(22, 0);
    // Map 2 reads row 6 for k = 1, row 36 for k = 31 and row 66 for k = 61.
    return s_get_str(22, map * 3 + k - 1);
}

StrDiagnosticSink set_str_diagnostic_sink(StrDiagnosticSink sink) {
    // Moving from a std::function leaves its state unspecified, so the new sink has to be assigned
    // straight after.
    StrDiagnosticSink old = std::move(diagnostic_sink());
    diagnostic_sink() = std::move(sink);
    return old;
}

}  // namespace game
