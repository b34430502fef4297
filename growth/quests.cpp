#include "growth/quests.h"

#include <cmath>

#include "core/global.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "engine/util/numtext.h"
#include "run/system.h"

namespace game {

namespace {

std::string sta_key(std::size_t slot) { return "q_sta" + std::to_string(slot); }

// Whether this run's mode can meet quest `id` at `rank`.
bool mode_meets(double id, double rank) {
    const double m = global.g_mode;
    if (id == 10 || id == 11 || id == 12 || id == 17) return m == 0;
    if (id == 13) return m == 2;
    if (id == 14) {
        if (rank == 0) return m == 2;
        if (rank == 1) return m == 1;
        if (rank == 2) return m == 3;
    }
    return true;
}

}  // namespace

void quest_ini() {
    // stand-in: drawing new quests arrives with the quests; the stored ones are kept.
}

void quest_fail(system& s, double id) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (s.quest_id.num(k) != id || s.quest_state.num(k) != 0) continue;
        if (mode_meets(id, s.quest_rank.num(k))) continue;
        s.quest_state.set(k, -1);
        SC_INI_W("game_db", sta_key(k), -1);
        if (id == 12) s.reborn_quest = 0;
    }
}

void quest_suc(system& s, double slot) {
    if (slot < 0 || slot > 3) return;
    const auto k = static_cast<std::size_t>(slot);
    if (SC_INI_R("game_db", sta_key(k), 0) != 0) return;
    s.quest_state.set(k, 1);
    SC_INI_W("game_db", sta_key(k), 1);
    s.quest_suc_time = 3;
    // stand-in: the quest sound arrives with the quests.
    const double chain = SC_INI_R("game_db", "q_cb2", 0) + 1;
    SC_INI_W("game_db", "q_cb2", chain);
    s.quest_combo = chain;
    if (chain > SC_INI_R("game_db", "q_cb", 0)) SC_INI_W("game_db", "q_cb", chain);
}

void quest_ck(double, double, std::optional<double>) {
    // stand-in: quest progress by event arrives with the quests; nothing is counted yet.
}

double get_quest_num(double, double, double) {
    // stand-in: the per-rank targets arrive with the quests; every target is 1.
    return 1;
}

std::string get_quest_text(double id, double, double) {
    // stand-in: the mode prefixes and filled-in targets arrive with the quests.
    return s_get_str(33, id);
}

}  // namespace game
