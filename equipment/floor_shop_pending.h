#pragma once
// Goods rules the shop calls while their own file is being written: offer kinds and values,
// prices and pictures, the purchase itself and the purchase-level texts. Temporary: these go
// when the goods land.
#include <string>

namespace game {

struct sys_choose;

double s_choose_type(sys_choose& shop, double k);
double s_random_item(sys_choose& shop, double k);
// The price of an offer; writes its frame colour into the shop's cc at `slot`.
double s_getcost(sys_choose& shop, double kind, double value, double slot);
double s_getpic(double kind, double value);
void s_choose(double kind, double value);
void s_choose_ck(double index, double add);
std::string s_buylevel(double kind, double level);

}  // namespace game
