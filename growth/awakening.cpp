#include "growth/awakening.h"

#include "engine/world/world.h"
#include "equipment/goods.h"
#include "player/player.h"
#include "run/seeds.h"
#include "run/system.h"

namespace game {

void set_ak_atr(player&, double, double, double, double) {
    // stand-in: awakening levels and factors arrive with the awakening tables; an awakened
    // piece adds nothing beyond its plain row yet.
}

std::array<std::string, 3> get_ako_info(double, const std::string&) { return {}; }

eng::Value ak_text_get(double kind, double, double) { return kind == 0 ? eng::Value(0) : eng::Value(std::string()); }

void ui_awake_open(double, double) {}

void imprint_line_add(double, double, double, double) {}

void imprint_lines_end() {}

}  // namespace game
