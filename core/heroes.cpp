/*
 * Answers everything the game asks about a hero or talent id from constant tables, and reads and
 * writes talent levels in the save. An id arrives as a double and first passes hero_row or
 * talent_row, which refuse ids without a row, so the public functions can fall back to a neutral
 * answer. A talent id leads to a row with a display name and a value rule; that name is in turn
 * the key to the colour and description in kNames. Levels go through talent_key on both reading
 * and writing. The text builders at the end join these steps into finished lines, one of them with
 * markup for the renderer.
 */
#include "core/heroes.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "art/art.h"
#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/sys_level.h"
#include "objects/system.h"

namespace game {

namespace {

// The fallback colour of both colour getters, for heroes and talent names without a row.
constexpr int kWhite = eng::make_colour_rgb(255, 255, 255);

// A hero's id is not stored: it is the row's position in kHeroes.
struct HeroRow {
    const char* name;
    int r, g, b;
    // In stars; 0 marks the hero that costs nothing.
    double price;
    const char* detail;
};

// The order is the hero id, and kEnergyTexts, kSkillTexts and the talent tables use the same
// order, so a row can't move alone. Too many rows fail to compile, but a missing one compiles and
// leaves null text pointers at the end, which the getters would turn into strings.
constexpr std::array<HeroRow, kHeroCount> kHeroes{{
    {"-方块人-", 153, 153, 153, 0, "一个多面的方块人,意志坚定,总能完成不可能的任务"},
    {"-巨蟹座-", 254, 171, 39, 800, "对元素之力十分敏感的少女,能赋予不同的能力,永不放弃"},
    {"-金牛座-", 237, 88, 59, 6000, "皮糙肉厚,越战越勇,总是一往无前地冲锋"},
    {"-狮子座-", 252, 247, 176, 6000, "王者的风范,拥有一座装满无数武器的宝库"},
    {"-射手座-", 74, 229, 255, 15000, "身轻如燕,随风与箭而动,攻守兼备"},
    {"-天秤座-", 202, 71, 105, 15000, "以神秘之力将金钱化为物质,执着于平衡的少女"},
    {"-处女座-", 247, 124, 144, 30000, "掌控元素的少女,能改变子弹球的元素"},
    {"-摩羯座-", 133, 105, 154, 30000, "与傀儡一同旅行,傀儡能应对一切危机"},
    {"-水瓶座-", 58, 172, 195, 30000, "不断猎取新的灵魂,每一个灵魂都让他更强"},
    {"-双子座-", 232, 87, 118, 50000, "天使与恶魔,守护善与恶的双生姐弟"},
    {"-白羊座-", 245, 198, 188, 50000, "与精灵订下契约,召唤精灵战斗,还有宠物相伴"},
    {"-双鱼座-", 158, 220, 236, 50000, "将复杂的事物连接在一起,打开新的大门"},
    {"-天蝎座-", 160, 86, 175, 50000, "唤醒每个人隐藏的力量,到达新的境界"},
}};

// Indexed by hero id like kHeroes; get_hero_sp hands these out for kind 0 with their newlines as
// they are.
constexpr std::array<const char*, kHeroCount> kEnergyTexts{{
    "进入子弹时间能量+1",
    "进入子弹时间能量+1",
    "受到敌人攻击能量+1\n(面对新的敌人会重置能力)",
    "击杀能量+1\n爆头击杀能量+2\n空中爆头能量+3",
    "跳跃能量+1\n(落地能量清空)",
    "击杀能量+1\n爆头击杀能量+2\n空中爆头能量+3",
    "击杀能量+2\n爆头击杀能量+4\n空中爆头能量+6\n受到敌人攻击受伤能量+1~5\n进入子弹时间能量+1~5",
    "随时间缓慢增加怒气\n防御中抵挡伤害增加怒气\n每次切换后有短暂CD",
    "击杀能量+2\n爆头击杀能量+4\n空中爆头能量+6\n受到敌人攻击受伤能量+1~3\n进入子弹时间能量+1~5",
    "每次切换后有短暂CD",
    "击杀能量+1\n爆头击杀能量+2\n空中爆头能量+3",
    "击杀能量+1\n爆头击杀能量+2\n空中爆头能量+3",
    "击杀能量+1+觉醒次数\n能量为逐渐增加\n多次增加能量可累计",
}};

// Indexed by hero id, for kind 1. The square brackets here are plain text: get_hero_sp returns
// them unchanged, unlike the talent lines, whose brackets become gold markup.
constexpr std::array<const char*, kHeroCount> kSkillTexts{{
    "清除身边所有子弹",
    "[火]一段时间内攻击必定暴击\n[水]一段时间内不消耗弹药\n[风]一段时间内子弹穿透\n[地]立刻清除身边所有子弹",
    "2能量:受到伤害-1\n4能量:伤害提升50%\n6能量:装弹速度翻倍\n8能量:受到伤害的25%回复\n10能量:受到伤害减少50%\n(消耗X能量获得X*10%概率范围反弹)",
    "20能量:立刻获得一把武器\n(消耗能量越多武器品质越高)",
    "3能量:子弹变形加速\n6能量:子弹变大\n9能量:装弹越来越快\n12能量:命中后穿透反弹\n15能量:子弹附带异常状态\n(对同一敌人跳跃越多伤害越高)\n(新的敌人可能夺走力量)",
    "25能量:金币化为子弹\n50能量:金币化为攻击\n75能量:金币化为生命\n100能量:金币化为宝物",
    "20能量:所有子弹球获得元素之力\n(能量越多子弹球越多)\n[风]穿透/部分命中不缩小\n[水]僵直/回复\n[火]燃烧/吸取敌人能量与弹药\n[地]更大更久/短暂无敌\n(四元素合一成为混沌球)",
    "[攻击模式]副手武器一同开火,消耗弹药\n[防御模式]傀儡在前方抵挡子弹\n[合体模式]怒气满时傀儡进入身体吸收大量伤害\n[合体释放]合体时受击多少次就打击多少次",
    "1能量:按敌人当前生命百分比持续伤害\n(灵魂瓶收集不同敌人的灵魂)\n(灵魂越多伤害越高)",
    "随时切换两套服装\n切换后第一发子弹为阴阳弹\n(阴冻结,阳燃烧)",
    "购买新种类的武器获得1星辉\n精灵事件召唤精灵\n新的敌人,击碎首领之心,满能量释放技能时\n召唤所有不在场的精灵\n(部分非攻击精灵只召唤一次)",
    "满能量时鱼灵按武器属性升级(最多4级)\n每级能量上限增加两倍基础值\n[方]清弹/减伤5%/转速加快/特殊清除环\n[圆]开火/追踪/射速加快/穿透\n[角]鱼灵变为二/三/四/五条\n(鱼灵算作旋转守卫与自动子弹球,伤害为子弹球两倍)",
    "效果与能量上限随觉醒次数N增长\n5能量:N*2根追踪穿透尖刺\n20能量:临时终伤+N*100%\n30能量:临时庇护+N\n50能量:敌人觉醒降低1~N\n99能量:临时复活N次\n150能量:N发混沌子弹",
}};

// Value rules: k·L, ⌊L/d⌋, or ⌊L/5⌋ + 1.
struct Rule {
    // At level 7, times with k 2 gives 14, floor_div with k 4 gives 1, and floor_div_plus_one with
    // k 5 gives 2.
    enum Kind { times, floor_div, floor_div_plus_one } kind;
    // The factor for times, the divisor for the two others, where it must not be 0.
    double k;
};
constexpr Rule T(double k) { return {Rule::times, k}; }
constexpr Rule D(double d) { return {Rule::floor_div, d}; }

// The name does more than show: get_hero_ability_color and get_hero_ability_de look it up in
// kNames, so its spelling, dashes included, has to match a row there. Talents of several heroes
// may share one name, as 0 and 4 do, and then share colour and text while keeping separate rules.
struct TalentRow {
    const char* name;
    Rule rule;
};

// Base talents, hero by hero, slots 0-3.
constexpr std::array<TalentRow, 52> kBase{{
    {"-初始攻击-", T(2)}, {"-初始弹药-", T(2)}, {"-补贴金币-", T(1)}, {"-初始生命-", T(1)},
    {"-初始攻击-", T(2)}, {"-初始生命-", T(1)}, {"-装弹速度-", T(2)}, {"-初始感知-", T(6)},
    {"-初始生命-", T(2)}, {"-初始生命-", T(2)}, {"-初始生命-", T(2)}, {"-初始格挡-", T(1)},
    {"-初始攻击-", T(3)}, {"-初始攻击-", T(3)}, {"-初始武器-", {Rule::floor_div_plus_one, 5}}, {"-初始弹药-", T(3)},
    {"-初始攻击-", T(2)}, {"-初始暴击-", T(1)}, {"-装弹速度-", T(2)}, {"-跳跃次数-", D(5)},
    {"-初始金币-", T(10)}, {"-补贴金币-", T(1)}, {"-补贴金币-", T(1)}, {"-人物变小-", T(2)},
    {"-补贴金币-", T(1)}, {"-初始攻击-", T(2)}, {"-装弹速度-", T(2)}, {"-子弹球时间-", T(4)},
    {"-攻击模式-", T(3)}, {"-防御模式-", T(2)}, {"-合体模式-", T(4)}, {"-初始生命-", T(3)},
    {"-初始暴击-", T(1)}, {"-暴击伤害-", T(2)}, {"-补贴金币-", T(1)}, {"-事件概率-", T(1)},
    {"-初始攻击-", T(2)}, {"-装弹速度-", T(2)}, {"-装弹速度-", T(2)}, {"-补贴金币-", T(1)},
    {"-初始攻击-", T(2)}, {"-装弹速度-", T(2)}, {"-补贴金币-", T(1)}, {"-事件概率-", T(1)},
    {"-初始攻击-", T(4)}, {"-装弹速度-", T(2)}, {"-补贴金币-", T(2)}, {"-初始生命-", T(4)},
    {"-初始攻击-", T(4)}, {"-装弹速度-", T(3)}, {"-暴击伤害-", T(2)}, {"-事件概率-", T(1)},
}};

// Element talents (id 60 + 4h + slot): earth, fire, wind, water.
constexpr std::array<TalentRow, 52> kElement{{
    {"-额外能量-", D(2)}, {"-瞬间爆发-", T(9)}, {"-光速开火-", T(15)}, {"-时间延长-", T(3)},
    {"-能量加速-", D(4)}, {"-混沌元素-", D(4)}, {"-补贴金币-", T(2)}, {"-技能保护-", D(4)},
    {"-愤怒反弹-", T(1)}, {"-反弹伤害-", T(5)}, {"-补贴金币+-", T(4)}, {"-反弹子弹球-", T(2)},
    {"-事件概率-", T(1)}, {"-弹药转换-", T(3)}, {"-爆头赏金-", D(2)}, {"-再来一次-", T(3)},
    {"-跳跃格挡-", D(4)}, {"-跳伤加强-", T(5)}, {"-下落减伤-", T(3)}, {"-空爆回血-", D(2)},
    {"-事件概率-", T(1)}, {"-金钱力量-", T(10)}, {"-刷新减免-", T(5)}, {"-救命金币-", T(3)},
    {"-元素球数量-", D(2)}, {"-混沌增强-", T(5)}, {"-混沌能量-", T(2)}, {"-混沌恢复-", T(1)},
    {"-合体增强-", T(1)}, {"-宝物增伤-", T(1)}, {"-怒气加速-", T(5)}, {"-以物换命-", D(2)},
    {"-被克抵抗-", T(3)}, {"-克制加强-", T(5)}, {"-跳跃次数-", D(2)}, {"-水瓶强化-", T(5)},
    {"-阴阳抵抗-", T(2)}, {"-阴阳弹加强-", T(15)}, {"-双子祝福-", T(20)}, {"-套装增幅-", T(10)},
    {"-初始精灵-", D(2)}, {"-武器精通-", D(4)}, {"-召唤精通-", T(2)}, {"-祝福馈赠-", D(4)},
    {"-进化守护-", D(2)}, {"-进化之力-", T(25)}, {"-强制进化-", T(2)}, {"-双鱼精通-", D(2)},
    {"-觉醒庇护-", T(1)}, {"-复仇强化-", D(4)}, {"-斩断轮回-", T(1)}, {"-迎击奖励-", T(2)},
}};

// A whole id of a talent, or nullptr.
const TalentRow* talent_row(double talent) {
    // The test is written as a negated comparison so that NaN is refused as well; a fraction such
    // as 3.5 has no row either.
    if (!(talent >= 0) || talent != std::floor(talent)) return nullptr;
    const int id = static_cast<int>(talent);
    if (id < 52) return &kBase[static_cast<std::size_t>(id)];
    // Element ids start at 60, so 52 to 59 belong to no talent and get nullptr. Hero 12, slot 3 is
    // 51 in the base set and 111 in the element set, which is again index 51 of its table.
    if (id >= 60 && id < 112) return &kElement[static_cast<std::size_t>(id - 60)];
    return nullptr;
}

// Colour and description belong to the name, not to the talent id, so a change here shows on each
// talent that carries the name.
struct NameRow {
    const char* name;
    int r, g, b;
    // Each small letter n stands for the value and is replaced wherever it occurs, so the text
    // can't use that letter for anything else. Square brackets mark the part shown in gold; curly
    // braces must not appear, as get_hero_ablity_info_game uses them as temporary marks.
    const char* tmpl;
};

// Searched by name, so the order is free; if a name occurred twice, the first row would win.
constexpr NameRow kNames[] = {
    {"-初始攻击-", 255, 95, 90, "初始攻击:增加[n]初始攻击"},
    {"-初始弹药-", 51, 167, 247, "初始弹药:每次获得武器增加[n]弹药"},
    {"-补贴金币-", 232, 200, 104, "补贴金币:每次触发事件获得[n]金币"},
    {"-初始生命-", 255, 27, 125, "初始生命:增加[n]初始生命值"},
    {"-装弹速度-", 21, 205, 81, "装弹速度:增加[n]装弹的速度"},
    {"-初始感知-", 235, 235, 2, "初始感知:增加[n]感知范围"},
    {"-初始格挡-", 128, 128, 128, "初始格挡:增加初始格挡[n%]"},
    {"-初始武器-", 247, 115, 255, "初始武器:开局获得随机一把[n]阶级武器"},
    {"-初始暴击-", 192, 192, 192, "初始暴击:增加初始暴击率[n%]"},
    {"-跳跃次数-", 106, 206, 255, "跳跃次数:跳跃次数增加[n]"},
    {"-初始金币-", 235, 235, 2, "初始金币:开局增加[n]金币"},
    {"-人物变小-", 106, 206, 255, "人物变小:人物碰撞体积变小[n%]"},
    {"-子弹球时间-", 51, 167, 247, "子弹球时间:增加子弹球持续时长[n%]"},
    {"-攻击模式-", 255, 95, 90, "攻击模式:傀儡伤害倍率[n%]"},
    {"-防御模式-", 106, 206, 255, "防御模式:加快傀儡防御恢复速度"},
    {"-合体模式-", 247, 115, 255, "合体模式:合体减少[n%]自身受到伤害"},
    {"-暴击伤害-", 233, 106, 149, "暴击伤害:暴击伤害提升[n%]"},
    {"-事件概率-", 247, 115, 255, "事件概率:碰到特殊事件概率上升"},
    {"-额外能量-", 235, 235, 2, "额外能量:获取能量时基础量额外增加[0~n]"},
    {"-瞬间爆发-", 255, 95, 90, "瞬间爆发:子弹时间中每过一秒增加[n%]伤害"},
    {"-光速开火-", 128, 128, 128, "光速开火:使用技能后短时间内装弹速度增加[n]"},
    {"-时间延长-", 51, 167, 247, "时间延长:子弹时间延长[n%]"},
    {"-能量加速-", 235, 235, 2, "能量加速:获取能量时基础量增多[n]"},
    {"-混沌元素-", 247, 115, 255, "混沌元素:[n%]出现混沌元素,威力毁天灭地"},
    {"-技能保护-", 51, 167, 247, "技能保护:释放技能获得保护[1~n]次的特殊护罩"},
    {"-愤怒反弹-", 255, 27, 125, "愤怒反弹:能量过半时[n%]概率反弹子弹"},
    {"-反弹伤害-", 255, 95, 90, "反弹伤害:反弹终伤增加[n%]"},
    {"-补贴金币+-", 235, 235, 2, "补贴金币+:每次触发事件获得[1~n]金币"},
    {"-反弹子弹球-", 128, 128, 128, "反弹子弹球:反弹子弹时[n%]生成子弹球"},
    {"-弹药转换-", 255, 95, 90, "弹药转换:丢枪时增加剩余子弹[n%]的攻击力"},
    {"-爆头赏金-", 235, 235, 2, "爆头赏金:爆头击杀后获得[n]金币"},
    {"-再来一次-", 233, 106, 149, "再来一次:使用技能后[n%]不消耗能量"},
    {"-跳跃格挡-", 128, 128, 128, "跳跃格挡:每连续跳跃一次格挡增加[n]"},
    {"-跳伤加强-", 255, 95, 90, "跳伤加强:提升跳跃增加的伤害[n%]"},
    {"-下落减伤-", 247, 115, 255, "下落减伤:下落时减免伤害[n%]"},
    {"-空爆回血-", 51, 167, 247, "空爆回血:空中爆头击杀恢复[连跳次数~n]生命"},
    {"-金钱力量-", 255, 95, 90, "金钱力量:每持有100金币加[0~n]伤害,动态伤害限制/2"},
    {"-刷新减免-", 235, 235, 2, "刷新减免:商店刷新金币返还[0~n%]"},
    {"-救命金币-", 51, 167, 247, "救命金币:受到致命伤时金币大于99则转换[1~n%]生命"},
    {"-元素球数量-", 192, 192, 192, "元素球数量:释放技能时出现额外[0~n]子弹球"},
    {"-混沌增强-", 247, 115, 255, "混沌增强:混沌球的输出与持续时间增加[n%]"},
    {"-混沌能量-", 146, 2, 255, "混沌能量:增加[n]能量上限,混沌球消失后恢复[0~n]能量"},
    {"-混沌恢复-", 51, 167, 247, "混沌恢复:混沌球消失后恢复[0~其参与杀敌*n]生命"},
    {"-合体增强-", 192, 192, 192, "合体增强:增加合体释放的次数[n]"},
    {"-宝物增伤-", 255, 95, 90, "宝物增伤:每拥有一个宝物伤害增加[n%]"},
    {"-怒气加速-", 255, 27, 125, "怒气加速:傀儡怒气累计速度加快[n%]"},
    {"-以物换命-", 51, 167, 247, "以物换命:回收宝物恢复[回收次数*n]生命"},
    {"-被克抵抗-", 232, 200, 104, "被克抵抗:属性被克制减少自身[0~n%]受到伤害"},
    {"-克制加强-", 255, 95, 90, "克制加强:增加属性克制的伤害[n%]"},
    {"-水瓶强化-", 247, 115, 255, "水瓶强化:能量上限/输出/输出上限提升[n%]"},
    {"-阴阳抵抗-", 232, 200, 104, "阴阳抵抗:未发射阴阳弹时受到伤害减少[0~n%]"},
    {"-阴阳弹加强-", 255, 95, 90, "阴阳弹加强:增加阴阳弹的伤害[n%]"},
    {"-双子祝福-", 21, 205, 81, "双子祝福:复制不同套装获得[0~n]攻/血/钱/弹"},
    {"-套装增幅-", 233, 106, 149, "套装增幅:使加生命/攻击的套装数值增加[n%]"},
    {"-初始精灵-", 232, 200, 104, "初始精灵:开局随机获得[n]个S精灵"},
    {"-武器精通-", 255, 27, 125, "武器精通:购买不同的武器攻击增加[购买次数*n]"},
    {"-召唤精通-", 21, 205, 81, "召唤精通:使用技能后能量上限减少1,最多减少[n]"},
    {"-祝福馈赠-", 233, 106, 149, "祝福馈赠:触发祝福事件获得[n]个[星辉]"},
    {"-进化守护-", 232, 200, 104, "进化守护:每次进化减少[1-100/(进化难度*n+100)%]受伤"},
    {"-进化之力-", 255, 27, 125, "进化之力:每次进化攻击增加[0~n*进化难度]"},
    {"-强制进化-", 202, 150, 200, "强制进化:每杀敌[100-n]进化点数+1用于任意进化"},
    {"-双鱼精通-", 106, 206, 255, "双鱼精通:技能所需要消耗的能量减少[n]"},
    {"-觉醒庇护-", 106, 206, 255, "觉醒庇护:觉醒成套增加[觉醒次数]的庇护,最多一次加[n]"},
    {"-复仇强化-", 202, 150, 200, "复仇强化:时间倒流累加[n]次庇护与[n*20%]终伤,换敌失效"},
    {"-斩断轮回-", 233, 106, 149, "斩断轮回:敌人每次觉醒累计[0~n+20]即死值,超过轮回*20发动"},
    {"-迎击奖励-", 255, 27, 125, "迎击奖励:提前迎击获得[0~提前数*n]攻/血/钱/弹"},
};

// Compares the whole text, dashes included. The empty name of an unknown talent matches no row and
// gives nullptr, which leads callers to their fallback.
const NameRow* name_row(std::string_view name) {
    for (const NameRow& r : kNames)
        if (name == r.name) return &r;
    return nullptr;
}

const HeroRow* hero_row(double hero) {
    // The range is tested before the cast, so the index always lies in the table: 12 passes, while
    // 13, -1, 2.5 and NaN give nullptr.
    if (!(hero >= 0 && hero < kHeroCount) || hero != std::floor(hero)) return nullptr;
    return &kHeroes[static_cast<std::size_t>(hero)];
}

// The first four ids have save keys of their own; the rest are built from the id. Reading and
// writing both come through here, and a changed key would no longer find the levels players have
// stored.
std::string talent_key(double talent) {
    static const char* first[] = {"a_atk", "a_num", "a_coin", "a_hp"};
    if (talent >= 0 && talent < 4 && talent == std::floor(talent)) return first[static_cast<int>(talent)];
    return "abi_" + eng::num_to_text(talent);
}

}  // namespace

// ---- the roster ---------------------------------------------------------------------------

std::string get_hero_name(double hero) {
    if (const HeroRow* r = hero_row(hero)) return r->name;
    // These two ids have a name but no row in kHeroes, so the other getters treat them as unknown:
    // no description, white, price 0.
    if (hero == 13) return "-双子-";
    if (hero == -9) return "-？？？-";
    return "";
}

int get_hero_color(double hero) {
    if (const HeroRow* r = hero_row(hero)) return eng::make_colour_rgb(r->r, r->g, r->b);
    return kWhite;
}

// The price kind is ignored. An unknown hero costs 0 just like hero 0, so the price alone doesn't
// tell whether a hero exists.
double get_hero_cost(double, double hero) {
    if (const HeroRow* r = hero_row(hero)) return r->price;
    return 0;
}

std::string get_hero_detail(double hero) {
    if (const HeroRow* r = hero_row(hero)) return r->detail;
    return "";
}

std::string get_hero_sp(double hero, double kind) {
    // The row itself isn't needed, just the proof that the id is whole and in range, which makes
    // it a valid index into both text tables.
    if (!hero_row(hero)) return "";
    const auto h = static_cast<std::size_t>(hero);
    if (kind == 0) return kEnergyTexts[h];
    if (kind == 1) return kSkillTexts[h];
    return "";
}

double change_hero() { return 0; }

HeroSprites hero_sprites(double hero) {
    // Hero h wears head s_hero_(2h) on body s_hero_(2h+1); an unknown hero looks like hero 0.
    const int h = hero_row(hero) ? static_cast<int>(hero) : 0;
    (void)change_hero();
    // The struct takes the body first although it has the higher number: hero 3 gets body
    // s_hero_7, head s_hero_6 and item picture 53.
    return {static_cast<double>(sprite_of("s_hero_" + std::to_string(2 * h + 1))),
            static_cast<double>(sprite_of("s_hero_" + std::to_string(2 * h))), 0.7, 50.0 + h};
}

// Writes the four fields by name on whatever instance calls it, so a caller that draws by these
// fields must call this again when its hero changes.
void get_hero_spr(eng::Instance& self, double hero) {
    const HeroSprites s = hero_sprites(hero);
    self.set_field("hero_sprb", s.body);
    self.set_field("hero_sprh", s.head);
    self.set_field("hero_sprs", s.scale);
    self.set_field("spr_hero_item", s.item);
}

// ---- talents ------------------------------------------------------------------------------

double s_get_ability(double talent) { return SC_INI_R(kSaveSection, talent_key(talent), 0); }

// Uses the same key as s_get_ability. The level isn't limited to kTalentMaxLevel here, so the
// caller has to keep to it.
void s_set_ability(double talent, double level) { SC_INI_W(kSaveSection, talent_key(talent), level); }

double get_hero_ability_type(double hero) {
    if (!hero_row(hero)) return 0;
    // Unknown heroes get curve 0 above, the same as heroes 0 and 1.
    if (hero <= 1) return 0;
    return hero <= 5 ? 1 : 2;
}

// The argument is the level already owned, and n is the one being bought. Within a curve the
// highest segment is tested first, so the order of the ifs decides which formula applies.
double s_getAbilityCost(double curve, double level) {
    const double n = level + 1;
    // The one curve without segments: the first level costs 15, the twentieth 110.
    if (curve == 0) return 5 * n + 10;
    if (curve == 1) {
        // On this curve the 5th level costs 50, the 6th 120, the 10th 200 and the 11th 250.
        if (n >= 11) return (n - 10) * 50 + 200;
        if (n >= 6) return (n - 5) * 20 + 100;
        return 10 * n;
    }
    if (curve == 3) {
        // The last segment counts from 10, not 15: level 16 jumps to 4400.
        if (n >= 16) return (n - 10) * 400 + 2000;
        // The 10th level costs 600, the 11th 700 and the 15th 1900.
        if (n >= 11) return (n - 10) * 300 + 400;
        if (n >= 6) return (n - 5) * 100 + 100;
        return 30 * n;
    }
    // Curve 2, and any value not matched above: the 5th level costs 100, the 6th 250, the 10th 450
    // and the 11th 600.
    if (n >= 11) return (n - 10) * 100 + 500;
    if (n >= 6) return (n - 5) * 50 + 200;
    return 20 * n;
}

double s_getAbilityValue(double talent, double level) {
    const TalentRow* t = talent_row(talent);
    // Without a rule the level comes back as given, not even rounded down.
    if (!t) return level;
    // Levels are whole, but guard the floor against a level stored as 3.9999999.
    const double l = std::floor(level + 1e-5);
    switch (t->rule.kind) {
        case Rule::times: return t->rule.k * l;
        // The effect grows in steps: with a divisor of 4, levels 0 to 3 give 0, level 4 gives 1
        // and level 20 gives 5. The small addition keeps a quotient a hair under a whole number
        // from losing a step.
        case Rule::floor_div: return std::floor(l / t->rule.k + 1e-5);
        // Starts at 1 rather than 0, so the talent works before its first upgrade: divisor 5 gives
        // 1 at level 0 and 5 at level 20.
        case Rule::floor_div_plus_one: return std::floor(l / t->rule.k + 1e-5) + 1;
    }
    return level;
}

std::string get_hero_ability_name(double talent) {
    const TalentRow* t = talent_row(talent);
    return t ? t->name : "";
}

int get_hero_ability_color(const std::string& name) {
    if (const NameRow* r = name_row(name)) return eng::make_colour_rgb(r->r, r->g, r->b);
    return kWhite;
}

// The fallback also covers the empty name of an unknown talent id, so a list built from ids still
// gets a line for it.
std::string get_hero_ability_de(const std::string& name) {
    if (const NameRow* r = name_row(name)) return r->tmpl;
    return "暂未开放内容";
}

std::string get_hero_ablity_info(double hero, double set) {
    std::string out;
    // Any set other than 1 means the base talents. For hero 2 the ids are 8 to 11 in the base set
    // and 68 to 71 in the element set.
    const double base = set == 1 ? 60 : 0;
    // The letter n stays in these templates, as no level is involved. The last line ends with a
    // newline too.
    for (int s = 0; s < 4; ++s) out += get_hero_ability_de(get_hero_ability_name(base + 4 * hero + s)) + "\n";
    return out;
}

std::string get_hero_ablity_info(double hero) {
    // Without a sys_level in the world the base set is shown.
    const sys_level* lv = eng::first<sys_level>();
    return get_hero_ablity_info(hero, lv ? lv->ability_type : 0);
}

std::string get_hero_ablity_info_game(eng::Instance& self, double hero, double mode) {
    // In mode 1 the hero argument is overwritten by the caller's own type field.
    if (mode == 1) hero = self.get_field("type").num();
    const system* run = eng::first<system>();
    std::string out;
    for (int k = 0; k < 8; ++k) {
        // Slots 0 to 3 are the base talents and 4 to 7 the element ones: hero 5 gives ids 20 to
        // 23, then 80 to 83.
        const double id = (k < 4 ? 0 : 60) + 4 * hero + (k % 4);
        // Stays 0 when the mode isn't 1 and no run exists, so the lines still appear, with zeros.
        double value = 0;
        if (mode == 1) {
            value = s_getAbilityValue(id, s_get_ability(id));
        } else if (run) {
            // The run's array holds finished values in the same slot order as this loop, so they
            // skip s_getAbilityValue.
            value = run->ability.num(static_cast<std::size_t>(k));
        }
        std::string line = get_hero_ability_de(get_hero_ability_name(id));
        // Replaces each n in the line, also inside a formula. Talent 0 at level 3 has the value 6,
        // so its "[n]" becomes "[6]".
        line = eng::string_replace_all(line, "n", eng::num_to_text(std::floor(value)));
        // The markup renderer breaks lines at "#"; the last line ends with one as well.
        out += line + "#";
    }
    // Two passes so the brackets of the inserted markup are not rewritten themselves.
    out = eng::string_replace_all(out, "[", "{");
    out = eng::string_replace_all(out, "]", "}");
    // The brackets stay visible and turn gold with the value: "[6]" became "{6}" and now becomes a
    // colour tag, "[6]" and the reset tag. The inner bracket isn't followed by "$=", so the
    // renderer takes it as text.
    out = eng::string_replace_all(out, "{", "[$=rgb(232, 200, 104)][");
    out = eng::string_replace_all(out, "}", "][$=/]");
    return out;
}

}  // namespace game
