// Initialisers of tables that other subsystems fill. Each leaves its tables empty (every row
// reads ""), so lookups already work everywhere; the owner replaces the body.
#include "core/str_catalogue.h"

namespace game {

void evo_text_ini(StrCatalogue&) {
    // stand-in: evolved-gun names, short effects and details (evo_name, evo_info,
    // evo_detail 1-56) arrive with weapon evolution.
}

}  // namespace game
