#pragma once
// The hero's short status card: its final pieces and carried guns with their pictures, and
// the lines the result screen, the bag and the card screen show (set or pieces, gun names in
// their grade colours, HP and block, each gun's own attack and critical chance).
#include <string>

namespace game {

struct HeroSummary {
    double out1 = 0, out2 = 0, gun1 = 0, gun2 = 0;   // body, head, gun in hand, the other gun
    double sprb = -1, sprh = -1, sprg = -1, sprg2 = -1;
    double ss_fix = 1, txt_flag = 0;
    double block = 0, cri = 0;
    std::string txt[10];
    int tcc[10] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                   0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
};

// The card as the run stands; an empty card (placeholder pictures) without a run.
HeroSummary player_info_card();

}  // namespace game
