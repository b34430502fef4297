// The names and one-line descriptions of the fifty enemy awakenings, read by name through
// text_get by the boss panel, the run log, the flying name card and the encyclopedia.
#include "bosses/aboss_text.h"

#include <array>

#include "core/str_catalogue.h"
#include "growth/rebirth.h"

namespace game {

namespace {

// The table holds pointers to string literals, so it can be constexpr and a row is never freed;
// str_aboss_txt hands both strings to the catalogue.
struct AwakeText {
    const char* name;
    const char* info;
};

// Row n is awakening n + 1; each describes the effect its fight gives it.
constexpr std::array<AwakeText, 50> kAwakeTexts{{
    {"领主之力", "子弹附带玩家5%开战生命伤害"},
    {"原地复活", "被击倒时满血复活一次"},
    {"开局乱射", "开场瞬间射出大量子弹"},
    {"十倍反击", "反击的子弹伤害增加10倍"},
    {"弹药平等", "额外获得与玩家相同的弹药"},
    {"迷惑弹速", "随机每颗子弹的速度"},
    {"站地无敌", "受到的伤害增加,站在地面上时无敌"},
    {"后撤无敌", "后退的时候无敌"},
    {"受伤恢复", "每次受到攻击都会回血,效果会逐渐变弱"},
    {"弹药倾泻", "一旦开火就持续到弹药耗尽才停下"},
    {"破败之力", "子弹附带玩家10%当前生命伤害"},
    {"开场免疫", "免疫20次最初的攻击"},
    {"加快击中", "每次击中玩家后,装弹速度提升"},
    {"反击倍速", "反击的子弹速度翻倍"},
    {"子弹进化", "消耗额外的弹药让子弹变大变强"},
    {"逐渐上头", "每次开火都会提升子弹的速度"},
    {"起跳无敌", "跳跃上升的时候无敌"},
    {"爆裂射击", "消耗更多的弹药进行散射开火"},
    {"受伤增强", "每次受到攻击,伤害+1"},
    {"护罩增强", "每个保护罩抵消5次攻击"},
    {"数倍增伤", "子弹伤害增加1~10倍"},
    {"顽强抵抗", "获得100%减伤，每次受到攻击减伤-1%"},
    {"装弹加速", "装弹速度不断提升,击中玩家后重置"},
    {"反击追踪", "反击的子弹附带追踪效果"},
    {"弹药护体", "受到的伤害用部分弹药直接抵消"},
    {"精准射击", "每次击中玩家后提升概率必中追击一次"},
    {"受伤愤怒", "被击中身体怒气直接加满"},
    {"绝地反击", "被击败时,玩家弹药减少50%"},
    {"击中闪避", "击中玩家后获得一段时间无敌"},
    {"超越时间", "非子弹时间中,玩家的子弹变慢变弱无法暴击"},
    {"顺手牵金", "被击败时,玩家金币减少20%"},
    {"超级保护", "额外增加3个旋转保护"},
    {"吸取能量", "子弹附带清空能量"},
    {"破绽专注", "每次出现破绽减伤+20%,被击中后重置"},
    {"弹药拷贝", "弹药快耗尽时获得玩家相同的弹药量"},
    {"跟上步伐", "子弹附带击中玩家后子弹时间立刻终止"},
    {"数据抹除", "被破坏的套装,本局游戏都无法生效套装效果"},
    {"力量夺取", "被击败时,玩家攻击减少10%"},
    {"协同攻击", "开火时使旋转子弹球同步开火"},
    {"防弹外套", "格挡击中身体的子弹"},
    {"以太牵引", "开火使子弹球向玩家靠近"},
    {"弹药流失", "玩家弹药持续减少"},
    {"复仇反弹", "受到一定攻击次数后100%反弹同等数量的子弹"},
    {"终极格挡", "每次格挡减少5%概率,受到伤害后获得100%格挡"},
    {"超速子弹", "子弹时间中,射出的子弹速度不会变慢"},
    {"疾如闪电", "让玩家子弹时间缓慢的效果减弱"},
    {"能力封锁", "持续限制玩家套装效果"},
    {"重力撕裂", "玩家每次跳跃会减少当前10%生命"},
    {"异常免疫", "减弱受到的异常状态"},
    {"死亡降临", "击中后叠加生命流逝,使其每次杀敌后减少生命"},
}};

}  // namespace

// Files table row id - 1 under id, so the catalogue index is the awakening's own number: row 0 is
// read back as awakening 1. The bound follows the table's size.
void str_aboss_txt(StrCatalogue& c) {
    for (int id = 1; id <= static_cast<int>(kAwakeTexts.size()); ++id) {
        c.awake_boss_name.set(id, kAwakeTexts[id - 1].name);
        c.awake_boss_info.set(id, kAwakeTexts[id - 1].info);
    }
}

// TraitFace owns its strings, so the awakening is appended to this copy and the catalogue's text
// stays as it was.
TraitFace trait_dic_row(double t) {
    TraitFace f{text_get("boss_sp_str", t), text_get("boss_dec_str", t)};
    // Trait and awakening share one number, and the range test keeps ids without a table row, such
    // as trait 51, to their plain name and description.
    if (IS_RB_OPEN() == 1 && t >= 1 && t <= static_cast<double>(kAwakeTexts.size())) {
        f.title += " | *" + text_get("awake_boss_name", t);
        f.info += "\n*" + text_get("awake_boss_info", t);
    }
    return f;
}

// The brackets go round the finished title, so an open awakening stands inside them: "[trait |
// *awakening]". The description passes through unchanged.
TraitFace trait_card_front(double t) {
    TraitFace f = trait_dic_row(t);
    f.title = "[" + f.title + "]";
    return f;
}

}  // namespace game
