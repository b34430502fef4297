#pragma once
// The run snapshot game_now.ini: the duel as it stood when the current opponent had settled,
// written once per floor and read back for continue and revive. One section per saved
// instance (object name and its number from 0) with keys "1" field names, "2" their values,
// "3" the 14 built-in properties; section global holds 22 run values. Sealed like the save.
#include <string>
#include <string_view>

#include "engine/io/ini.h"
#include "engine/io/listcode.h"
#include "engine/world/instance.h"
#include "engine/world/world.h"

namespace game {

inline constexpr std::string_view kSnapshotFile = "game_now.ini";


// A holder of the hero's fields while the pause menu has the hero switched off.
struct p_data : eng::Object<p_data> {};

// Whether a snapshot file lies in the save area.
bool snapshot_exists();
// Writes the snapshot (deleting the old one first).
void save_now();
// Rebuilds the duel from the snapshot (continue and revive).
void load_now();
// load_now plus the scenery a fresh start of the app lacks; without a snapshot it returns
// to the hub.
void continue_game();
// A p_data holder with every field and the 14 built-in properties of the hero; null when
// there is no hero.
p_data* copy_player_data();

// ---- one object's sections ---------------------------------------------------------------
// The three lists of one instance, written as section <name><number>.
void save_game_now(eng::IniStore& file, const eng::Instance& inst, int number);
// Writes the fields named in the section into the instance, then its properties.
void load_game_section(const eng::IniStore& file, const std::string& section, eng::Instance& inst);
// Whether the section holds a non-empty field list.
bool snapshot_section_present(const eng::IniStore& file, const std::string& section);

// Every instance of an object, numbered from 0 in instance order.
template <class T>
void save_game_now(eng::IniStore& file) {
    int n = 0;
    eng::with<T>([&](T& inst) { save_game_now(file, inst, n++); });
}

// Restores every saved section of an object: section 0 goes into every existing instance
// (or a new one), the later ones into new instances made at (-100, -100).
template <class T>
void load_game_now(const eng::IniStore& file) {
    const std::string name = eng::type_of<T>().name;
    for (int n = 0;; ++n) {
        const std::string section = name + std::to_string(n);
        if (!snapshot_section_present(file, section)) break;
        bool used = false;
        if (n == 0) {
            eng::with<T>([&](T& inst) {
                load_game_section(file, section, inst);
                used = true;
            });
        }
        if (!used) load_game_section(file, section, *eng::instance_create<T>(-100, -100));
    }
}

}  // namespace game
