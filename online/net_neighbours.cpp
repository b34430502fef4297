/*
 * Keeps profile_editor_saved callable; its empty body changes nothing.
 */
#include "online/net_neighbours.h"

namespace game::standin {

void profile_editor_saved() {}

}  // namespace game::standin
