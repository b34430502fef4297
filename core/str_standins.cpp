// Initialisers of tables that other subsystems fill. Each leaves its tables empty (every row
// reads ""), so lookups already work everywhere; the owner replaces the body.
#include "core/str_catalogue.h"

namespace game {

void str_elf_ini(StrCatalogue&) {
    // stand-in: element elf names, effects and costs (elf_name_str, elf_info_str,
    // elf_cost_str 1-50) and the pet skill texts (elf_spname_str, elf_spinfo_str,
    // elf_spdec_str 0-99) arrive with the heroes and companions.
}

void evo_text_ini(StrCatalogue&) {
    // stand-in: evolved-gun names, short effects and details (evo_name, evo_info,
    // evo_detail 1-56) arrive with weapon evolution.
}

void ak_text_ini(StrCatalogue&) {
    // stand-in: the outfit-awakening values, templates and texts (ak_v, ak_str, ak_bstr
    // 1-35, one list per outfit) arrive with outfit awakening.
}

}  // namespace game
