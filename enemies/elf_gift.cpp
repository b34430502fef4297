/*
 * Gives the hero a random reward from the pet elf and has the elf announce it. The gift is rolled
 * and applied first, then its kind and amount go into a sentence put together from random phrases,
 * which is shown in a bubble. Whether the gun counts ammunition is decided once and passed to both
 * the reward and the sentence, so the two agree.
 */
#include "enemies/elf_gift.h"

#include <array>
#include <string_view>

#include "companions/pet.h"
#include "core/run_values.h"
#include "effects/gain_fx.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "guide/obj_dialog.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "player/abilities.h"
#include "player/hp.h"

namespace game {

namespace {

// Phrases come from the cosmetic generator, so wording does not use up rolls of the one that
// decides gifts. The upper bound is inclusive, hence N - 1; an empty array would not work here.
template <std::size_t N>
std::string_view pick(const std::array<std::string_view, N>& forms) {
    return forms[static_cast<std::size_t>(eng::cosmetic_rng().irand(N - 1))];
}

constexpr std::array<std::string_view, 10> kInterjection{"哇!", "嘿嘿,", "哼哼,", "呀!", "哎呀,",
                                                         "嗯哼,", "喔!", "啦啦啦,", "耶!", "嘻嘻,"};
constexpr std::array<std::string_view, 6> kThisTime{"这次", "这一回", "这一场", "刚才那一下", "这一仗", "这波"};
constexpr std::array<std::string_view, 12> kVerdict{"打得不错!", "还算可以!", "真厉害!",   "太帅了!",
                                                    "有点东西!", "马马虎虎吧!", "表现满分!", "勉强及格!",
                                                    "干得漂亮!", "好险好险!",  "稳如泰山!", "本精灵很满意!"};
constexpr std::array<std::string_view, 7> kOpener{"", "", "", "那么,", "作为奖励,", "看在你努力的份上,", "特别地,"};
constexpr std::array<std::string_view, 9> kGive{"送你", "赏你", "给你", "奖励你", "分你",
                                                "塞给你", "偷偷给你", "赐予你", "借你"};
constexpr std::array<std::string_view, 4> kHealNoun{"生命", "血量", "治疗", "回复"};
constexpr std::array<std::string_view, 5> kAttackNoun{"攻击力", "力量", "攻击", "火力", "战斗力"};
constexpr std::array<std::string_view, 4> kGoldNoun{"金币", "金子", "零花钱", "钱币"};
constexpr std::array<std::string_view, 5> kAmmoNoun{"子弹", "弹药", "弹夹", "火药", "炮弹"};
// The amount is placed between one of these and a kClosing entry, so new entries in either must
// read correctly next to a number.
constexpr std::array<std::string_view, 5> kConnector{",足足", ",一共", ",整整", ",大概", ",数量是"};
constexpr std::array<std::string_view, 5> kClosing{"!", "哦!", "~", "呢!", "喵!"};
constexpr std::array<std::string_view, 3> kNoAmmoLine{"#咦?你的枪不用子弹", "#啊,你这把枪没有弹夹",
                                                      "#等等,你的武器好像不需要子弹"};
constexpr std::array<std::string_view, 2> kNoAmmoRemark{"...算了算了。", ",那就当没送吧!"};

std::string_view noun(ElfGift kind) {
    switch (kind) {
        case ElfGift::heal: return pick(kHealNoun);
        case ElfGift::attack: return pick(kAttackNoun);
        case ElfGift::gold: return pick(kGoldNoun);
        // Leaves the switch for the shared return below, which also gives any unexpected value a
        // noun.
        case ElfGift::ammo: break;
    }
    return pick(kAmmoNoun);
}

}  // namespace

std::string star_elf_line(ElfGift kind, double amount, bool gun_counts_ammo) {
    std::string s;
    // A braced list is evaluated left to right, so the picks are drawn in the order they are
    // spoken.
    for (std::string_view part : {pick(kInterjection), pick(kThisTime), pick(kVerdict), std::string_view("#"),
                                  pick(kOpener), pick(kGive), noun(kind), pick(kConnector)})
        s += part;
    s += eng::num_to_text(amount);
    s += pick(kClosing);
    // The line still promises the ammunition with its amount, then takes it back.
    if (kind == ElfGift::ammo && !gun_counts_ammo) {
        s += pick(kNoAmmoLine);
        s += pick(kNoAmmoRemark);
    }
    return s;
}

bool star_elf_gift(player& hero) {
    // The pet is checked before the chance roll, so heroes without this elf spend no random
    // numbers.
    const o_jj* elf = eng::find<o_jj>(hero.spelf_obj);
    if (!elf || elf->spelf_type != -9) return false;
    // The roll is 0 or 1, and 1 ends without a gift.
    if (eng::irand(1) != 0) return false;
    const double t = eng::irand2(6, 999);
    // Rolls 0-3 straight into the enum, so its values must stay contiguous from 0 and this bound
    // must grow with them.
    const auto kind = static_cast<ElfGift>(eng::irand(3));
    // Read before the gift is applied, because the ammo case changes the same value. A count of 0
    // or less is treated as a gun without ammunition.
    const bool counts_ammo = get_v2s(v2s_ammo) > 0;
    switch (kind) {
        case ElfGift::heal: q_pcure(nullptr, t); break;
        case ElfGift::attack: add_ef_atk(hero, t); break;
        case ElfGift::gold:
            // The effect and the balance are separate calls; the coins are added by the line
            // below.
            SEF_gold(&hero, t);
            set_v2s(v2s_coins, get_v2s(v2s_coins) + t);
            break;
        case ElfGift::ammo:
            if (counts_ammo) {
                SEF_gnum(&hero, t);
                set_v2s(v2s_ammo, get_v2s(v2s_ammo) + t);
            }
            break;
    }
    // The reward is already applied, so the result is true even when no bubble could be made.
    if (obj_dialog* bubble = superelf_talk(star_elf_line(kind, t, counts_ammo))) bubble->ptime = 300;
    return true;
}

}  // namespace game
