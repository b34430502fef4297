#include "core/snapshot.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>

#include "achievements/o_ac.h"
#include "art/gun_count.h"
#include "bosses/floors.h"
#include "core/global.h"
#include "core/heroes.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/bg.h"
#include "effects/bg_part.h"
#include "effects/floor_strips.h"
#include "effects/scenery.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr std::size_t kRunValues = 22;

std::string snapshot_path() { return save_path(kSnapshotFile); }

// Every present instance of an object so named (or built on it), destroyed.
void destroy_named(std::string_view name) {
    eng::with<eng::Instance>([&](eng::Instance& inst) {
        for (const eng::TypeInfo* t : inst.object_type().chain)
            if (t->name == name) {
                eng::instance_destroy(inst);
                return;
            }
    });
}

std::optional<eng::GArray> read_list(const eng::IniStore& file, const std::string& section,
                                     std::string_view key) {
    if (!file.key_exists(section, key)) return std::nullopt;
    return eng::list_decode(file.read_string(section, key, ""));
}

eng::GArray run_values() {
    sys_ALL* app = eng::first<sys_ALL>();
    eng::GArray g;
    g.push(global.GAME_SPEED);
    g.push(global.GAME_STOP);
    g.push(global.gy);
    g.push(get_v2s(v2s_combo));
    g.push(get_v2s(v2s_floor));
    g.push(global.g_shop_save);
    g.push(global.g_mode);
    g.push(get_v2s(v2s_hp));
    g.push(get_v2s(v2s_attack));
    g.push(get_v2s(v2s_ammo));
    g.push(global.g_gunid);
    g.push(global.g_turn);
    g.push(get_v2s(v2s_coins));
    g.push(app ? app->pass_level : 0);
    g.push(get_v2s(v2s_score));
    g.push(get_v2s(v2s_clock));
    g.push(get_v2s(v2s_difficulty));
    g.push(app ? app->boss_time : 0);
    g.push(global.g_hero);
    g.push(global.GAME_PP);
    g.push(global.GAME_MAP);
    g.push(get_v2s(v2s_stage_base));
    return g;
}

// The orbs of types 0 and 1 are many and cheap: only the king orb is kept, unless the
// setting asks for every one.
bool keeps_companion(const o_jj& orb) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (app && app->save_sp == 1) return true;
    if (orb.type == 0 || orb.type == 1) return orb.king_flag == 1;
    return true;
}

// What the fight left in the air goes, so the restored duel starts clean.
constexpr std::string_view kFightLeftovers[] = {
    "o_bu", "ob_bu2", "o_jj", "ef_blackhole", "obj_heart", "o_gold", "ef_item", "ef_circle",
    "o_bomb", "obj_finalbomb", "o_anima", "o_weak", "o_envelop", "o_cg"};

void free_run_sprites() {
    if (system* s = eng::first<system>()) {
        if (s->end_pic >= 0 && eng::sprite_exists(static_cast<int>(s->end_pic)))
            eng::sprite_delete(static_cast<int>(s->end_pic));
        s->end_pic = -1;
    }
    eng::with<enemy>([](enemy& e) { cc_delete(e.succubus_c); });
    off_ef_weak();
}

// Sprites made at run time are gone or belong to someone else once the snapshot is read
// back (always after a restart of the app): the numbers it holds are dropped, and their
// owners make them afresh when they need them.
void drop_run_sprites() {
    if (system* s = eng::first<system>()) s->end_pic = -1;
    eng::with<enemy>([](enemy& e) {
        for (std::size_t k = 0; k < 8; ++k) e.succubus_c.set(k, -4);
    });
}

void restore_run_values(const eng::GArray& g) {
    global.GAME_SPEED = g.num(0);
    global.GAME_STOP = g.num(1);
    global.gy = g.num(2);
    set_v2s(v2s_combo, g.num(3));
    set_v2s(v2s_floor, g.num(4));
    global.g_shop_save = g.get(5).arr();
    set_v2s(v2s_hp, g.num(7));
    set_v2s(v2s_attack, g.num(8));
    set_v2s(v2s_ammo, g.num(9));
    global.g_gunid = g.num(10);
    global.g_turn = g.num(11);
    set_v2s(v2s_coins, g.num(12));
    sys_ALL* app = eng::first<sys_ALL>();
    if (app) app->pass_level = g.num(13);
    set_v2s(v2s_score, g.num(14));
    set_v2s(v2s_clock, g.num(15));
    set_v2s(v2s_difficulty, g.num(16));
    if (app) app->boss_time = g.num(17);
    global.GAME_PP = g.num(19);
    set_v2s(v2s_stage_base, g.num(21));
}

void hero_fix_ups(player& hero) {
    sys_ALL* app = eng::first<sys_ALL>();
    hero.move_type = app ? app->movetype : 0;
    auto key = [](const char* name, double fallback) { return SC_INI_R(kSaveSection, name, fallback); };
    hero.movex = key("movex", 360);
    hero.movey = key("movey", 960);
    hero.movex2 = key("movex2", 300);
    hero.movey2 = key("movey2", 1000);
    hero.movex3 = key("movex3", 420);
    hero.movey3 = key("movey3", 1000);
    hero.moves = key("moves", 0);
    hero.moves2 = key("moves2", 0);
    hero.moves3 = key("moves3", 0);
    hero.moveshow = key("moveshow", 1);
    hero.aksx = key("aksx", 100);
    hero.aksy = key("aksy", 600);
    hero.akss = key("akss", 0);
    hero.aksx2 = key("aksx2", 620);
    hero.aksy2 = key("aksy2", 600);
    hero.akss2 = key("akss2", 0);
    hero.ako_19_count = 0;
    // Guards, turrets and runes were instances of the old duel; their numbers mean nothing now.
    for (std::size_t k = 0; k < 3; ++k) {
        hero.safes.set(k, 0);
        hero.safefs.set(k, -1);
        hero.atks.set(k, -1);
        hero.rune.set(k, 0);
    }
    system* s = eng::first<system>();
    if (!s) return;
    s->gun_lv = hero.db_gun.num(field_index(global.g_gunid));
    const double body = std::floor(hero.db_out.num(field_index(hero.body_id)) / 2);
    const double head = std::floor(hero.db_out.num(field_index(hero.head_id)) / 2);
    s->out_lv = std::max(body, 0.0) + std::max(head, 0.0);
    s->out1 = hero.body_id;
    s->out2 = hero.head_id;
    s->gun1 = global.g_gunid;
    const double next = hero.gun_no + 1;
    s->gun2 = hero.com_gun.num(next > 1 ? 0 : field_index(next));
}

// ---- what a damaged file may bring back ------------------------------------------------------

struct Range {
    double lo, hi;
};

constexpr Range kGunId{1, kGunCount};
constexpr Range kOutfitId{1, 35};
constexpr Range kHeadId{101, 135};   // a head piece in the shop's goods: 100 + outfit
constexpr Range kMap{0, 10};
constexpr Range kDifficulty{0, kSnapshotMaxDifficulty};

double bounded(double v, Range r) { return std::isnan(v) ? r.lo : std::clamp(v, r.lo, r.hi); }

void bound(eng::GArray& a, std::size_t i, Range r) {
    if (i >= a.size()) return;
    const double v = a.num(i);
    if (const double b = bounded(v, r); b != v || !a.get(i).is_number()) a.set(i, b);
}

// The run values, bounded as they are read: the map and the hero are in force while the
// controller and the hero are made anew.
eng::GArray bounded_run_values(eng::GArray g) {
    // A value that is not finite keeps the one in force; inside a list it becomes 0.
    const eng::GArray now = run_values();
    for (std::size_t k = 0; k < g.size() && k < now.size(); ++k) {
        if (g.get(k).is_number() && !std::isfinite(g.num(k))) g.set(k, now.get(k));
        if (g.get(k).is_array())
            for (eng::Value& v : g[k].arr())
                if (v.is_number() && !std::isfinite(v.num())) v = 0.0;
    }
    bound(g, 10, kGunId);
    bound(g, 16, kDifficulty);
    bound(g, 18, {0, kHeroCount - 1});
    bound(g, 20, kMap);
    // The shop's kept goods: kinds in 0-2, their values in 3-5; a kept gun or outfit is
    // an id that a purchase writes levels at.
    if (g.get(5).is_array()) {
        eng::GArray& shop = g[5].arr();
        for (std::size_t k = 0; k < 3; ++k) {
            const double kind = shop.num(k);
            if (kind == 3) bound(shop, k + 3, kGunId);
            if (kind == 4) bound(shop, k + 3, shop.num(k + 3) > 100 ? kHeadId : kOutfitId);
        }
    }
    return g;
}

}  // namespace

// ---- one instance -----------------------------------------------------------------------------

void save_game_now(eng::IniStore& file, const eng::Instance& inst, int number) {
    const std::string section = std::string(inst.object_name()) + std::to_string(number);
    eng::GArray names, values, props;
    for (const std::string& name : inst.field_names()) {
        names.push(name);
        values.push(inst.get_field(name));
    }
    for (double p : inst.snapshot_properties()) props.push(p);
    file.write_string(section, "1", eng::list_encode(names));
    file.write_string(section, "2", eng::list_encode(values));
    file.write_string(section, "3", eng::list_encode(props));
}

bool snapshot_section_present(const eng::IniStore& file, const std::string& section) {
    const std::optional<eng::GArray> names = read_list(file, section, "1");
    return names && !names->empty();
}

void load_game_section(const eng::IniStore& file, const std::string& section, eng::Instance& inst) {
    const eng::GArray names = read_list(file, section, "1").value_or(eng::GArray{});
    const eng::GArray values = read_list(file, section, "2").value_or(eng::GArray{});
    for (std::size_t k = 0; k < names.size(); ++k) {
        const eng::Value& name = names.get(k);
        if (!name.is_string() || name.str().empty()) continue;
        inst.set_field(name.str(), values.get(k));
    }
    if (std::optional<eng::GArray> props = read_list(file, section, "3")) {
        std::array<double, 14> p = inst.snapshot_properties();
        for (std::size_t k = 0; k < p.size() && k < props->size(); ++k) {
            const double v = props->num(k);
            // A damaged property keeps the instance's own: every one must be finite, and a
            // sprite id or a blend colour a whole int besides, for they are cast to one.
            const bool whole = eng::kSnapshotProperties[k] == "sprite_index" || eng::kSnapshotProperties[k] == "image_blend";
            if (!std::isfinite(v) || (whole && (v < INT_MIN || v > INT_MAX))) continue;
            p[k] = v;
        }
        inst.restore_properties(p);
    }
    eng::bound_restored(inst);
}

// ---- the whole duel ---------------------------------------------------------------------------

bool snapshot_exists() { return eng::file_exists(snapshot_path()); }

void save_now() {
    const std::string path = snapshot_path();
    // The new store is built whole in memory and put in place in one step: the old snapshot
    // stands until then, so a kill or a full disk mid-write still leaves the run to continue.
    eng::IniStore file;
    file.open_text("");
    save_game_now<sys_boss>(file);
    save_game_now<system>(file);
    save_game_now<sys_ban>(file);
    int n = 0;
    eng::with<o_jj>([&](o_jj& orb) {
        if (keeps_companion(orb)) save_game_now(file, orb, n++);
    });
    save_game_now<player>(file);
    save_game_now<enemy>(file);
    file.write_string("global", "1", eng::list_encode(run_values()));
    store_sealed(path, file.text());
}

void load_now() {
    const std::string path = snapshot_path();
    const std::optional<std::string> text = eng::read_text_file(path);
    // Pload opens the damaged-save dialog for a missing file itself.
    if (Pload(kSnapshotFile) == 0) {
        std::string line;
        for (int k = 0; k < 17; ++k) line += "Ee";
        diagnostic_line(line);
    }
    eng::IniStore file;
    file.open_text(text.value_or(""));

    for (std::string_view kind : kFightLeftovers) destroy_named(kind);
    ac_confirm_all("成就复原");
    free_run_sprites();

    global.g_load_status = 1;
    if (text) {
        load_game_now<sys_boss>(file);
        load_game_now<sys_ban>(file);
        // The store's copy of the wallet is as old as the snapshot; the stars paid since
        // (the revive itself among them) are only in the save.
        set_v2s(v2s_star_wallet, SC_INI_R(kSaveSection, "d_star", 0));
        load_game_now<enemy>(file);
        std::optional<eng::GArray> g = read_list(file, "global", "1");
        if (g) g = bounded_run_values(std::move(*g));
        if (g && g->size() >= kRunValues) {
            global.GAME_MAP = g->num(20);
            global.g_mode = g->num(6);
            load_game_now<system>(file);
            load_game_now<o_jj>(file);
            global.g_hero = g->num(18);
            load_game_now<player>(file);
            restore_run_values(*g);
        }
        drop_run_sprites();
    }

    eng::view_set(0, 0, 720, global.GHV);
    if (system* s = eng::first<system>()) {
        s->m_game_score = get_v2s(v2s_score);
        for (std::size_t k = 0; k < 4; ++k)
            s->quest_state.set(k, SC_INI_R(kSaveSection, "q_sta" + std::to_string(k), 0));
        s->quest_combo = SC_INI_R(kSaveSection, "q_cb2", 0);
    }
    if (player* hero = eng::first<player>()) hero_fix_ups(*hero);
    eng::with<enemy>([](enemy& e) {
        e.load_flag = 1;
        e.alarms[7] = 1;
    });
    sys_ALL* app = eng::first<sys_ALL>();
    if (eng::exists<sys_boss>() && (!app || app->boss_time == 0)) {
        eng::with<sys_boss>([](sys_boss& b) { eng::instance_destroy(b); });
        eng::with<bg>([](bg& b) {
            if (b.is_boss_bg == 1) eng::instance_destroy(b);
        });
    }
    eng::with<bgs>([](bgs& strip) {
        if (strip.sp_type != 1) return;
        strip.y = 1300;
        strip.ys = strip.y;
        strip.ysgy = global.gy;
    });
    global.g_load_status = 0;
    SC_INI_W(kSaveSection, "boss_reborn", SC_INI_R(kSaveSection, "boss_reborn", 0) + 1);
}

void continue_game() {
    if (!snapshot_exists()) {
        // Nothing to resume: the dialog says the data went wrong and the run is given up,
        // rather than entering a duel with no one in it.
        save_error();
        SC_INI_W(kSaveSection, "d_continue", 0);
        rm_to(3);
        return;
    }
    load_now();
    eng::with<bg>([](bg& b) { eng::instance_destroy(b); });
    eng::with<bg_part>([](bg_part& p) { eng::instance_destroy(p); });
    system* s = eng::first<system>();
    if (!s) return;
    diagnostic_line("continue VTI " + eng::num_to_text(s->VTI));
    const double newest = s->VTI - 1;
    double y = 1000;
    for (double k = newest; k >= 0 && k > newest - 4; --k) {
        if (k < newest) y += get_gfl(k) * 20;
        c_bg(*s, k, y);
    }
    s->change_gun = 1;
    if (global.GAME_MAP == 0) eng::with<bbg>([&](bbg& piece) { piece.ccr = s->cca; });
    if (sys_boss* marker = eng::first<sys_boss>()) {
        const double top = marker->y;
        eng::with<bg>([&](bg& b) {
            if (b.y <= top) eng::instance_destroy(b);
        });
        enter_boss(*s, global.GAME_MAP);
    }
}

p_data* copy_player_data() {
    player* hero = eng::first<player>();
    if (!hero) return nullptr;
    p_data* d = eng::instance_create<p_data>(-100, -100);
    eng::copy_fields(*hero, *d);
    d->restore_properties(hero->snapshot_properties());
    return d;
}

}  // namespace game
