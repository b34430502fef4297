// The opponents' long texts: what the detail card and the lords' page say about each enemy,
// and the lords' skill cards, five a lord.
#include <cctype>
#include <cmath>
#include <string>

#include "bosses/lord.h"
#include "bosses/scaling.h"
#include "core/str_catalogue.h"
#include "bosses/lord_cards.h"
#include "engine/util/numtext.h"

namespace game {

namespace {

// Traits: plain lines. Devils: marked up, "#" breaking the lines. The lords' rows come from
// their records.
constexpr StrRow k_boss_info[] = {
    {1, "子弹更加致命\n每颗子弹伤害增加1点,再提高50%"},
    {2, "身体更加结实\n生命值提高50%"},
    {3, "拔枪更快\n装弹速度提升25%"},
    {4, "被打空时更加记仇\n每次反击多开1枪"},
    {5, "随身携带更多弹药\n弹药量增加25%\n弹药打空后才会陷入虚弱"},
    {6, "子弹飞得更快\n子弹速度提升25%"},
    {7, "时不时原地跳起\n跳在空中时更难瞄准"},
    {8, "在台阶上左右来回移动\n不会靠近屏幕中间"},
    {9, "战斗中持续回复生命\n每隔1到3秒回复一次\n回复量随层数增加"},
    {10, "装弹速度减半\n但每次装弹完毕后会连续开火\n一轮最多追加12发子弹"},
    {11, "子弹十分致命\n每颗子弹伤害增加2点,再提高100%"},
    {12, "身体十分结实\n生命值提高100%"},
    {13, "拔枪很快\n装弹速度提升50%"},
    {14, "被打空时十分记仇\n每次反击多开2枪"},
    {15, "携带大量弹药\n弹药量增加50%"},
    {16, "子弹飞得很快\n子弹速度提升50%"},
    {17, "看到玩家开枪就会跳起躲避\n只有站在地面上时才能起跳"},
    {18, "每次开火都会射击两次\n每次射击都会消耗弹药"},
    {19, "生命越低攻击越强\n生命低于80%、70%、60%、50%时\n子弹伤害各提高一次,最多加4"},
    {20, "身边撑开三层保护罩\n每层保护罩可以挡住一颗子弹\n被击破后约13秒重新撑开"},
    {21, "子弹极其致命\n每颗子弹伤害增加3点,再提高150%"},
    {22, "身体极其结实\n生命值提高150%"},
    {23, "拔枪极快\n装弹速度提升75%"},
    {24, "被打空时极其记仇\n每次反击多开3枪"},
    {25, "携带双倍弹药\n弹药量增加100%"},
    {26, "子弹飞得极快\n子弹速度提升75%"},
    {27, "被爆头时也会立即还击\n爆头不再是安全的打法"},
    {28, "子弹命中后偷走玩家的弹药\n偷来的弹药会补充到自己身上"},
    {29, "每次受到攻击\n有20%的概率短暂无敌"},
    {30, "生命值减半\n只有在子弹时间里才能被命中\n打空弹药或被冰冻、感电时例外"},
    {31, "子弹命中后偷走玩家的金币\n玩家的金币越多偷得越多"},
    {32, "三面护盾绕着身体旋转\n挡住飞来的子弹"},
    {33, "子弹命中玩家后回复自己的生命\n虚弱时无法吸血"},
    {34, "生命值减半\n平时处于无敌状态\n只有开枪后的一瞬间才能被命中\n弹药打空后破绽变长"},
    {35, "弹药会持续恢复\n大约每半秒恢复1发"},
    {36, "玩家开枪的瞬间\n会立即跟着开枪"},
    {37, "子弹连续命中玩家时\n有概率破坏玩家的头部或身体套装"},
    {38, "子弹命中时夺取玩家的攻击力\n自身子弹的伤害也越来越高"},
    {39, "身边环绕三个子弹球\n子弹球会不断向玩家射击"},
    {40, "漂浮在半空中作战\n上下飘动,难以瞄准"},
    {41, "生命值减半\n每受到一次攻击\n就召唤一个子弹球"},
    {42, "有10%的概率射出毁灭子弹\n被毁灭子弹命中后\n手中枪支的弹药只剩1发"},
    {43, "有25%的概率把子弹反弹回来\n虚弱时无法反弹"},
    {44, "有将近一半的概率\n格挡玩家的子弹"},
    {45, "反应极其敏锐\n玩家开枪时还击并跳起躲避\n玩家跳跃时也会开枪"},
    {46, "生命越低装弹越快\n濒死时装弹速度接近翻倍"},
    {47, "子弹命中后封印玩家的能力\n一段时间内部分套装效果失效"},
    {48, "生命越低重力越大\n玩家跳起后会更快落下"},
    {49, "同时拥有防御罩\n与环形保护盾"},
    {50, "悬浮在空中的死神\n连续被它的子弹命中12次后\n下一次命中直接必杀"},
    {51, "全程无敌的魅惑恶魔"
         "#[$=cc(3)]觉醒:复活时放出螺旋心形子弹,并短暂无敌[$=/]"
         "#[$=cc(4)]愤怒:放出缓慢的穿刺攻击[$=/]"
         "#[$=cc(1)]特殊:平时处于无敌状态,心形子弹会清空玩家的能量[$=/]"
         "#[$=cc(2)]虚弱:击中玩家后的2到3秒内可以被命中[$=/]"},
    {52, "永不满足的贪食恶魔"
         "#[$=cc(3)]觉醒:复活时召唤黑洞,把吞下的食物化作子弹吐出[$=/]"
         "#[$=cc(4)]愤怒:大量回复生命,伤害保护随之降低[$=/]"
         "#[$=cc(1)]特殊:不断吸取玩家的生命,吃得越多防御越强[$=/]"
         "#[$=cc(2)]虚弱:吃得太饱时伤害保护失效,陷入虚弱[$=/]"},
    {53, "嗜金如命的贪婪恶魔"
         "#[$=cc(3)]觉醒:复活时射出一枚巨大的金币[$=/]"
         "#[$=cc(4)]愤怒:夺走玩家大量金币,金币不足时让玩家欠债[$=/]"
         "#[$=cc(2)]特殊:玩家的金币越多,射出的金币越多越强[$=/]"
         "#[$=cc(2)]虚弱:伤害保护随战斗时间逐渐降低[$=/]"},
    {54, "沉睡中的懒惰恶魔"
         "#[$=cc(3)]觉醒:复活时延长倒计时,符文出现得更快[$=/]"
         "#[$=cc(4)]愤怒:倒计时缩短为原来的80%[$=/]"
         "#[$=cc(1)]特殊:倒计时结束时直接秒杀玩家[$=/]"
         "#[$=cc(2)]虚弱:击中对应的符文才能削弱它的防御,击错会加快倒计时[$=/]"
         "#[$=cc(5)]符文:[$=cc(6)]强力 [$=cc(4)]消除 [$=cc(2)]冰冻 [$=cc(9)]火焰 [$=cc(3)]黑洞 "
         "[$=cc(1)]分裂 [$=cc(8)]阴阳[$=/]"},
    {55, "越战越狂的愤怒恶魔"
         "#[$=cc(3)]觉醒:复活时射出大量弹射子弹,之后的攻击更加猛烈[$=/]"
         "#[$=cc(4)]愤怒:放出不断扩大的火环[$=/]"
         "#[$=cc(1)]特殊:每隔一段时间攻击力提升一次[$=/]"
         "#[$=cc(2)]虚弱:伤害保护随战斗时间逐渐降低[$=/]"},
    {56, "嫉妒一切的恶魔"
         "#[$=cc(3)]觉醒:复活时夺走玩家的一件宝物,并获得庇护[$=/]"
         "#[$=cc(4)]愤怒:召唤多个子弹球[$=/]"
         "#[$=cc(1)]特殊:根据玩家的生命获得庇护,庇护期间的伤害无效[$=/]"
         "#[$=cc(1)]玩家每次开枪,它都会跟着开枪[$=/]"
         "#[$=cc(2)]虚弱:子弹时间中伤害保护降低得更快[$=/]"},
    {57, "目空一切的傲慢恶魔"
         "#[$=cc(3)]觉醒:复活时留下一颗光球,击破后玩家只剩1点生命[$=/]"
         "#[$=cc(4)]愤怒:从高处落下成串的火花子弹[$=/]"
         "#[$=cc(1)]特殊:反击时让玩家的弹药只剩1发[$=/]"
         "#[$=cc(2)]虚弱:缓慢的子弹会消耗它自己的生命[$=/]"},
    {72, "??"}, {73, "??"}, {74, "??"}, {75, "??"}, {76, "??"}, {77, "??"}, {78, "??"},
    {79, "??"}, {80, "??"},
    {83, "??"}, {84, "??"}, {85, "??"}, {86, "??"}, {87, "??"},
    {89, "??"}, {90, "??"},
};

// Note lines: what the difficulty changes, then the tags, each in its own colour.
#define HARD(x) "[$=cc(4)][难度影响" x "]"
// These tags are bare string literals that the compiler joins with their neighbours, so
// HARD("水弹数量") MULTI is one note. They work only beside other literals, and HARD needs a literal
// argument.
#define MULTI "[$=cc(3)][多段伤害]"
// The wording matches MULTI; only the colour number differs.
#define MULTI9 "[$=cc(9)][多段伤害]"
#define FIXED "[$=cc(8)][无法消除]"
#define UNTOUCHED "[$=cc(6)][期间无法被击中]"
#define BOUNCE "[$=cc(6)][边缘弹射]"
// Used on cards whose cooldown field reads 破心 instead of a number.
#define HEART "[$=cc(1)][破心立即释放]"

// The views point at string literals, which live as long as the program, so a card may be copied
// freely. Text built at run time must not be passed in, because the card would not keep it alive.
constexpr LordCard note(std::string_view name, int cost, std::string_view dmg, std::string_view cd,
                     std::string_view desc, std::string_view note) {
    return {name, cost, dmg, cd, desc, note, true};
}
// With has_note false, lord_skill_line leaves out the last line break as well as the note. A
// note() card with an empty string still gets the break.
constexpr LordCard bare(std::string_view name, int cost, std::string_view dmg, std::string_view cd,
                     std::string_view desc) {
    return {name, cost, dmg, cd, desc, {}, false};
}

// Blocks in card order: block b holds cards 5b to 5b + 4.
constexpr LordCard k_lord58[] = {
    note("连续开火", 20, "0%", "200", "连续射出一串子弹", HARD("子弹数量")),
    bare("武器更换", 0, "X", "虚弱", "虚弱结束时随机换上一把新的武器"),
};
// A card's place in its array is part of its key: this is block 1, so its cards are 5 to 9, and
// reordering them moves each text to another number.
constexpr LordCard k_lord61[] = {
    note("连环喷射", 10, "DMG2%", "200", "连续喷出成串的水弹", HARD("水弹数量") MULTI),
    note("触手打击", 10, "DMG20%", "200", "从台阶下伸出触手拍打玩家", HARD("触手速度") UNTOUCHED),
    note("粘液喷射", 10, "DMG10%", "200", "喷出粘稠的粘液,命中后玩家行动变慢", HARD("粘液数量") FIXED),
    bare("巨兽吞噬", 5, "X", "虚弱", "虚弱时张开巨口,吞掉飞来的子弹"),
    note("怒火中烧", 40, "X", "绝杀", "生命耗尽时陷入狂怒,接连释放[连环喷射]与[触手打击]", HARD("狂怒时间")),
};
// The damage field is a template: "DMG2%" is rescaled by lord_card_shown, while "X" has no DMG
// mark and is shown as typed.
constexpr LordCard k_lord62[] = {
    note("连环尖刺", 20, "DMG2%", "400", "连续射出藤蔓尖刺", HARD("尖刺数量") MULTI),
    note("藤蔓陷阱", 20, "DMG20%", "400", "在玩家脚下长出缠人的藤蔓", HARD("陷阱数量")),
    note("守护藤蔓", 30, "X", "800", "召唤[守护藤蔓]替自己挡下子弹", HARD("藤蔓耐久")),
    note("致命绽放", 30, "DMG5%", "破心", "心被击破时绽放出大量花瓣子弹", HEART),
    note("绞杀荆棘", 40, "DMG20%", "绝杀", "荆棘从四面八方绞杀玩家", HARD("荆棘速度") FIXED),
};
// Markup inside a description, as on the first card, does not disturb lord_card_shown, which edits
// only the span between DMG and the cooldown label.
constexpr LordCard k_lord63[] = {
    note("雪花刃", 20, "DMG5%", "500", "射出旋转的[$=cc(2)]雪花刃[$=/],在空中划出弧线", HARD("雪花数量")),
    note("冰吹连弹", 20, "DMG5%", "400", "吹出一串冰弹", HARD("冰弹速度") MULTI),
    note("雪花轮舞", 40, "DMG10%", "破心", "雪花环绕全身飞舞,不断向外扩散", HEART),
    bare("冰晶护体", 30, "X", "破心", "用冰晶包裹全身,挡住所有子弹"),
    note("零度冰封", 40, "DMG10%", "绝杀", "寒气冰封整个战场", HARD("冰封时间") FIXED),
};
constexpr LordCard k_lord64[] = {
    note("连环火球", 15, "DMG5%", "300", "接连吐出三颗火球", HARD("火球数量")),
    note("多重火球", 15, "DMG5%", "350", "一次吐出扇形的多颗火球", HARD("火球数量")),
    note("巨型火球", 15, "DMG10%", "400", "吐出一颗缓慢的巨型火球,落地后炸开", HARD("火球大小") MULTI),
    note("岩浆迸发", 5, "DMG20%", "破心", "心被击破时岩浆从地底喷涌而出", HEART),
    note("狂怒吐息", 50, "DMG5%", "绝杀", "喷出持续的火焰吐息", HARD("吐息时间") MULTI9),
};
// The fourth card's note is split over two source lines but is one literal, with its own colours
// for the three armours instead of the shared tags.
constexpr LordCard k_lord65[] = {
    note("强化射击", 10, "DMG3%", "300", "射出一发强化的能量弹", HARD("子弹速度")),
    note("连续射击", 10, "DMG3%", "300", "连续射出一串能量弹", HARD("子弹数量") MULTI),
    note("动力充能", 0, "X", "1000", "为装甲充能,回复大量能量", HARD("充能速度")),
    note("装甲切换", 0, "X", "破心", "心被击破时切换到下一种装甲",
      "[$=cc(4)][能量]技能消耗的能量减少[$=cc(5)][极速]开火速度大幅加快"
      "[$=rgb(100,100,100)][即死]子弹一击必杀[$=/]"),
    note("火力全开", 40, "DMG3%", "绝杀", "所有炮口同时开火", HARD("开火时间") MULTI),
};
constexpr LordCard k_lord66[] = {
    note("一闪", 10, "DMG3%", "300", "瞬间冲到玩家面前挥出一刀", HARD("冲刺速度") UNTOUCHED),
    note("反弹斩", 1, "DMG2%", "600", "斩出会在屏幕边缘反弹的剑气", HARD("反弹次数") BOUNCE),
    note("虚无斩", 5, "DMG20%", "300", "隐去身形,从虚空中斩出一刀", HARD("出刀速度") UNTOUCHED),
    note("半月斩", 30, "DMG20%", "500", "挥出半月形的巨大剑气", HARD("剑气大小")),
    note("千花乱舞", 40, "DMG20%", "绝杀", "剑气如花瓣般漫天飞舞", HARD("剑气数量") MULTI),
};
// The fourth card's "0%" carries no DMG mark, so it stays 0% at every difficulty.
constexpr LordCard k_lord67[] = {
    note("能量迸发", 10, "DMG5%", "300", "身边迸发出一圈能量弹", HARD("子弹数量")),
    note("能量牢笼", 10, "DMG5%", "400", "用能量墙把玩家困在原地", HARD("牢笼时间") FIXED),
    note("宝物枷锁", 20, "DMG30%", "600", "用枷锁封印玩家的[$=cc(4)]宝物[$=/]", HARD("封印数量")),
    note("能量倾泻", 10, "0%", "破心", "心被击破时倾泻出全部能量", HEART),
    note("无限", 40, "DMG20%", "绝杀", "能量弹无穷无尽地涌出", HARD("持续时间") MULTI),
};
constexpr LordCard k_lord68[] = {
    note("蛇形猛毒", 15, "DMG10%", "300", "吐出蛇形游走的毒液", HARD("毒液数量")),
    note("反弹剧毒", 15, "DMG10%", "300", "吐出会在屏幕边缘反弹的毒球", HARD("反弹次数") BOUNCE),
    bare("迅猛打击", 15, "DMG30%", "300", "蛇头猛地扑向玩家"),
    note("剧毒暴雨", 20, "DMG10%", "破心", "心被击破时毒液如暴雨般落下", HEART),
    note("终极毒液", 20, "DMG30%", "绝杀", "喷出覆盖整个战场的毒液", HARD("毒液范围") FIXED),
};
// The third card has no difficulty tag; its note consists of the two joined tags MULTI and FIXED.
constexpr LordCard k_lord69[] = {
    note("魅惑连射", 20, "DMG5%", "200", "连续射出心形子弹", HARD("子弹数量")),
    note("魅惑穿刺", 20, "DMG30%", "200", "射出穿透一切的魅惑之刺", HARD("穿刺速度")),
    note("魅惑之翼", 20, "DMG5%", "230", "展开双翼,羽毛向四周飞散", MULTI FIXED),
    note("魅惑之心", 30, "DMG5%", "破心", "心被击破时放出一圈巨大的心", HEART),
    note("梦魇", 35, "DMG15%", "绝杀", "让战场陷入梦魇般的黑暗", HARD("黑暗时间")),
};
constexpr LordCard k_lord71[] = {
    note("恶魔射线", 10, "DMG10%", "300", "从眼中射出恶魔射线", HARD("射线速度")),
    note("回旋能量", 10, "DMG20%", "300", "放出绕着战场回旋的能量球", HARD("能量球数量")),
    note("黑炎爆发", 10, "DMG10%", "300", "黑色火焰在玩家身边爆发", HARD("爆发范围") MULTI),
    note("能力封印", 10, "X", "350", "封印玩家的一项能力", HARD("封印时间")),
    note("精华吸收", 0, "X", "破心", "心被击破时吸收战场上的力量精华", HEART),
};
// The arrays stand in block order, not in order of lord id: 59 is block 11 and 60 is block 12,
// after 71 in block 10.
constexpr LordCard k_lord59[] = {
    note("分裂火焰", 10, "DMG1%", "250", "射出会分裂成多团的蓝色火焰", HARD("分裂数量")),
    note("冲天烈焰", 20, "DMG20%", "300", "烈焰从玩家脚下冲天而起", HARD("烈焰数量")),
    note("心灵之火", 30, "DMG1%", "500", "火焰追逐着玩家的心跳", HARD("火焰速度") MULTI),
    note("火花四射", 30, "DMG1%", "900", "火花向四面八方迸射", HARD("火花数量") MULTI),
    note("究极白光", 40, "DMG1%", "绝杀", "火焰化作耀眼的白光", HARD("白光时间") MULTI9),
};
constexpr LordCard k_lord60[] = {
    note("极速火焰", 10, "DMG5%", "120", "极快地射出黑色火焰", HARD("火焰速度")),
    note("混乱之舞", 20, "DMG3%", "600", "在战场上疯狂舞动,火焰四处乱飞", HARD("舞动时间") MULTI),
    note("天罚烈焰", 30, "DMG20%", "700", "烈焰从天而降", MULTI9 FIXED),
    note("天罚怒火", 30, "DMG20%", "800", "怒火接连从天而降,比[天罚烈焰]更加密集", HARD("怒火数量")),
    note("终极死光", 40, "DMG1%", "破心", "心被击破时放出横扫战场的死光", HEART MULTI),
};
// On the second and third cards the sentence runs on from the description into the note, so the
// break that lord_skill_line puts before a note falls after the comma.
constexpr LordCard k_lord81[] = {
    note("气泡喷射", 10, "DMG10%", "300", "喷出一串缓缓上升的气泡", HARD("气泡数量") "[$=cc(8)][泡泡无法消除]"),
    note("怒涛打击", 10, "DMG20%", "300", "掀起怒涛拍向玩家,", "浪头会在落地后再次涌起" HARD("浪涛速度")),
    note("聚能喷射", 10, "DMG10%", "300", "聚集能量后喷出一道水柱,", "蓄力时身体会发光" HARD("蓄力时间")),
    note("吞噬爆发", 10, "DMG10%", "破心", "心被击破时把吞下的子弹全部吐出", HEART),
    note("远古之力", 10, "DMG10%", "绝杀", "唤醒远古之力,释放全部技能", HARD("持续时间")),
};
// str_boss_info writes this array to block 14 and also to 15, 16, 17, 18 and 21, so an edit here
// changes six blocks.
constexpr LordCard k_lord82[] = {
    note("迷惑尖刺", 15, "DMG10%", "400", "射出轨迹难以捉摸的尖刺", HARD("尖刺数量")),
    note("喷射花蕾", 15, "DMG10%", "400", "花蕾落地后喷射出种子", HARD("花蕾数量") "[$=cc(8)][无法消除,但是可以被子弹抵消]"),
    note("异化藤蔓", 20, "X", "800", "召唤异化的藤蔓挡下子弹", HARD("藤蔓耐久")),
    note("漫天飞舞", 20, "DMG15%", "破心", "心被击破时花瓣漫天飞舞", HEART),
    note("荆涛棘浪", 40, "DMG20%", "绝杀", "荆棘化作浪涛席卷战场", HARD("浪涛数量") MULTI),
};
// The last card's note closes its own colour and explains a rule, so none of the shared tags is
// used on it.
constexpr LordCard k_lord88[] = {
    note("雷霆一闪", 10, "DMG15%", "200", "化作一道闪电冲过战场", HARD("冲刺速度") UNTOUCHED),
    note("雷霆万钧", 20, "DMG30%", "500", "落雷接连劈向玩家", HARD("落雷数量") MULTI),
    note("雷霆吐息", 30, "DMG20%", "1000", "吐出持续的雷霆吐息", HARD("吐息时间") MULTI9),
    note("永恒火花", 10, "DMG5%", "破心", "心被击破时电光火花四处飞散", HEART),
    note("衔尾循环", 0, "X", "绝杀", "首尾相衔,在生命耗尽时重获新生", "[$=cc(6)]剩余的心越多,它能重生的次数就越多[$=/]"),
};
// An id that is no lord of the game: the thunder dragon's names with its own numbers.
constexpr LordCard k_block19[] = {
    note("雷霆一闪", 20, "DMG15%", "300", "化作一道闪电冲过战场", HARD("冲刺速度")),
    note("雷霆万钧", 20, "DMG30%", "400", "落雷接连劈向玩家", HARD("落雷数量")),
    note("雷霆吐息", 40, "DMG20%", "500", "吐出持续的雷霆吐息", HARD("吐息时间")),
    note("永恒火花", 20, "DMG5%", "破心", "心被击破时电光火花四处飞散", HEART),
    note("衔尾循环", 0, "X", "绝杀", "首尾相衔,在生命耗尽时重获新生", ""),
};

#undef HARD
#undef MULTI
#undef MULTI9
#undef FIXED
#undef UNTOUCHED
#undef BOUNCE
#undef HEART

// N is deduced from the array, so a short list needs no count of its own. Five entries are written
// each time: k_lord58 has two cards, and its entries 2, 3 and 4 become empty strings. A sixth card
// would be ignored.
template <std::size_t N>
void put_block(StrTable& t, int block, const LordCard (&cards)[N]) {
    // Block 11 fills entries 55 to 59.
    for (std::size_t i = 0; i < 5; ++i) t.set(block * 5 + static_cast<int>(i), i < N ? lord_skill_line(cards[i]) : "");
}

}  // namespace

// The first line holds name, cost, damage and cooldown; "#" then starts the description and, if
// there is one, the note. The fields are not checked or escaped, so a "#" inside a card's text
// would break the line there too.
std::string lord_skill_line(const LordCard& c) {
    std::string s = "[$=scale(2,2)]";
    s.append(c.name).append("[$=/]");
    s += "    消耗能量[$=cc(2)][$=scale(1.3,1.3)][" + std::to_string(c.cost) + "][$=/]";
    s.append("  额外伤害[$=cc(5)][$=scale(1.3,1.3)][").append(c.damage).append("][$=/]");
    // lord_card_shown finds the end of the damage by the closing marks, the two spaces and this
    // label. Changing any of them here means changing kEnd there, or the raw DMG text stays on the
    // card.
    s.append("  技能冷却[$=cc(1)][$=scale(1.3,1.3)][").append(c.cooldown).append("][$=/]");
    s.append("#").append(c.description);
    if (c.has_note) s.append("#").append(c.note);
    return s;
}

// Works on a finished line from lord_skill_line and returns a new string, leaving the stored text
// as a template that can be shown again at another difficulty. A line without the DMG mark, the
// end mark or a digit comes back unchanged.
std::string lord_card_shown(std::string_view card, double d) {
    constexpr std::string_view kTag = "DMG";
    constexpr std::string_view kEnd = "][$=/]  技能冷却";
    const std::size_t at = card.find(kTag);
    if (at == std::string_view::npos) return std::string(card);
    const std::size_t from = at + kTag.size();
    // The search starts after the tag, so the slice between from and to is just the number and its
    // percent sign.
    const std::size_t to = card.find(kEnd, from);
    if (to == std::string_view::npos) return std::string(card);
    double n = 0;
    bool any = false;
    for (char ch : card.substr(from, to - from)) {
        // The cast matters because isdigit is undefined for negative values, which plain char can
        // hold for the bytes of Chinese text. Skipping non-digits drops the percent sign; it would
        // drop a decimal point too, so damages on cards must be whole numbers.
        if (!std::isdigit(static_cast<unsigned char>(ch))) continue;
        n = n * 10 + (ch - '0');
        any = true;
    }
    if (!any) return std::string(card);
    // Multiplying by 100 before rounding and dividing after keeps two decimals. With a base of
    // 1.25, DMG20% gives 20 x 1.25 x 0.5 = 12.5.
    const double shown = std::round(n * get_hard_atk_base(d) * 0.5 * 100) / 100;
    // The copy stops before DMG and resumes at the end mark, so both the tag and the old percent
    // sign vanish and a new sign has to be added: [DMG20%] becomes [12.5%].
    std::string out(card.substr(0, at));
    out += eng::num_to_text(shown) + "%";
    out.append(card.substr(to));
    return out;
}

void str_boss_info(StrCatalogue& c) {
    // The fixed rows go in first and the lords' after them, so a lord's record would replace a
    // fixed row with the same id.
    fill_rows(c.boss_info_str, k_boss_info);
    for (const LordEntry& l : lords()) {
        const LordRecord& r = l.script().record;
        // These three tables are keyed by lord id, whereas boss_skill_str below is keyed by card
        // number, block times five plus place.
        c.boss_info_str.set(l.id, r.info);
        c.boss_sp_str.set(l.id, r.name);
        c.boss_dec_str.set(l.id, r.skill_names);
    }
    StrTable& t = c.boss_skill_str;
    // Block numbers are assigned by hand and do not follow from the lord's id, so a new lord needs
    // an unused block here.
    put_block(t, 0, k_lord58);
    put_block(t, 1, k_lord61);
    put_block(t, 2, k_lord62);
    put_block(t, 3, k_lord63);
    put_block(t, 4, k_lord64);
    put_block(t, 5, k_lord65);
    put_block(t, 6, k_lord66);
    put_block(t, 7, k_lord67);
    put_block(t, 8, k_lord68);
    put_block(t, 9, k_lord69);
    put_block(t, 10, k_lord71);
    put_block(t, 11, k_lord59);
    put_block(t, 12, k_lord60);
    put_block(t, 13, k_lord81);
    put_block(t, 14, k_lord82);
    // These blocks repeat the cards of block 14, so a lookup there finds text instead of an empty
    // entry.
    for (int b : {15, 16, 17, 18, 21}) put_block(t, b, k_lord82);
    put_block(t, 19, k_block19);
    put_block(t, 20, k_lord88);
}

}  // namespace game
