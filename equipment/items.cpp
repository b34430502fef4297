#include "equipment/items.h"

namespace game {

// stand-in: the treasure bag and its effect hook arrive with the treasures; none is held.
double s_item_num(double) { return 0; }
double s_item_have(double) { return 0; }
double s_item_do(eng::Instance&, double, double) { return 0; }

}  // namespace game
