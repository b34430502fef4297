#pragma once
// The pet screen opened on a booted game, with the save's pet keys written and read slot by
// slot, the wallet set, and the screen's boxes answered.
#include <array>
#include <string>

#include "companions/pet.h"
#include "companions/pet_run.h"
#include "companions/ui_elf.h"
#include "core/digit_string.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "tests/run/run_fixture.h"

namespace game::testing {

using Five = std::array<double, 5>;

class EnchantTest : public RunTest {
public:
    // Opens the screen as an opener does and waits until it takes taps; the bag puts it at
    // -10005, in front of the run's HUD.
    ui_elf* open(double hero, double mode, double depth = -1500) {
        ui_elf* e = eng::instance_create<ui_elf>(0, 0);
        e->type = hero;
        e->mtype = mode;
        e->depth = depth;
        const double id = e->id();
        EXPECT_TRUE(g().step_until([&] { return eng::find(id) && e->ready == 1 && e->takes_input(); }, 80));
        return eng::find<ui_elf>(id);
    }
    // Writes one hero's set (0 A, 1 B) straight into the save.
    static void write_set(int hero, int set, const Five& ids, const Five& lvs, int count) {
        spelf_ini();
        const char* id_key = set == 0 ? "spelf" : "spelf2";
        const char* lv_key = set == 0 ? "spelflv" : "spelflv2";
        const char* ad_key = set == 0 ? "spelfad" : "spelfad2";
        std::string ids_t = SC_INI_STR_R("game_db", id_key, "0"), lvs_t = SC_INI_STR_R("game_db", lv_key, "0");
        for (std::size_t i = 0; i < 5; ++i) {
            ids_t = set_str_i(ids_t, two(ids[i]), hero * 10 + static_cast<double>(i) * 2 + 1);
            lvs_t = set_str_i(lvs_t, two(lvs[i]), hero * 10 + static_cast<double>(i) * 2 + 1);
        }
        SC_INI_STR_W("game_db", id_key, ids_t);
        SC_INI_STR_W("game_db", lv_key, lvs_t);
        SC_INI_STR_W("game_db", ad_key, set_str_i(SC_INI_STR_R("game_db", ad_key, "0"), two(count), hero * 2 + 1));
    }
    // Slot i of a hero's set as the save holds it.
    static double saved(const char* key, int hero, std::size_t i) {
        return get_str_i(SC_INI_STR_R("game_db", key, "0"), hero * 10 + static_cast<double>(i) * 2 + 1, 2);
    }
    static double saved_count(const char* key, int hero) {
        return get_str_i(SC_INI_STR_R("game_db", key, "0"), hero * 2 + 1, 2);
    }
    static void wallet(double stars) {
        SC_INI_W("game_db", "d_star", stars);
        set_v2s(51, stars);
    }
    static double stars() { return SC_INI_R("game_db", "d_star", 0); }
    static double shown_sum(const ui_elf& e) {
        double s = 0;
        for (std::size_t i = 0; i < 5; ++i) s += e.elflv.num(i);
        return s;
    }
    static ui_info* newest_box() {
        ui_info* box = nullptr;
        eng::with<ui_info>([&](ui_info& b) { box = &b; });
        return box;
    }
    // Closes every box at once, as a tap on OK would, without answering the screen.
    void clear_boxes() {
        g().world().destroy_all<ui_info>();
        g().step();
    }
    // Lets a running enhancement count up to its end.
    bool finish_count(ui_elf& e) {
        return g().step_until([&] { return !e.counting(); }, 2000);
    }
    static std::string two(double v) {
        const int n = static_cast<int>(v);
        return (n < 10 ? "0" : "") + std::to_string(n);
    }
};

}  // namespace game::testing
