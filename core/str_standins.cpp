// Initialisers of tables that other subsystems fill. Each leaves its tables empty (every row
// reads ""), so lookups already work everywhere; the owner replaces the body.
#include "core/str_catalogue.h"

namespace game {

void ak_text_ini(StrCatalogue&) {
    // stand-in: the outfit-awakening values, templates and texts (ak_v, ak_str, ak_bstr
    // 1-35, one list per outfit) arrive with outfit awakening.
}

}  // namespace game
