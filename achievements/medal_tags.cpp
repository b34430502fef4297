/*
 * Keeps the fixed table of star medal entries and converts a medal between its stored text, its
 * slots and its list of ids. An entry's id is its row's position in the table plus one, and every
 * lookup by id first passes one range check, so bad ids end in a neutral result instead of a bad
 * index. Names, templates and name lengths are taken from the table once, on first use, and then
 * shared by the lookups, the length sums and the sort. The unlocked list is built from badge
 * levels, and its length-ordered copy feeds the automatic search.
 */
#include "achievements/medal_tags.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "achievements/badges.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/str_vv.h"
#include "core/utility.h"
#include "engine/util/utf8.h"

namespace game {
namespace {

// The id is not stored in the row: it follows from the position alone. Stored medals hold these
// ids, so inserting, removing or reordering a row would change the meaning of medals already
// saved.
struct MedalTag {
    const char* name;
    const char* info;   // "vv" where the value goes
    double value;       // what one copy adds to the run's table
    double max;         // cap as a mysterious entry, -1 none
};

// Entries 75-80 are not open yet: no name, no template.
constexpr MedalTag kTags[kMedalEntryCount] = {
    {"兴奋", "子弹速度+vv", 10, -1},  // 1
    {"攻击", "初始攻击+vv", 10, -1},  // 2
    {"生命", "初始生命+vv", 5, -1},  // 3
    {"装填加快", "装弹速度+vv", 10, -1},  // 4
    {"感知", "感知范围+vv", 20, -1},  // 5
    {"弹药补给", "弹药量+vv", 30, -1},  // 6
    {"身手敏捷", "敌人开火角度+vv", 5, -1},  // 7
    {"攻击属性加强", "商店中攻击基础量+vv%", 50, -1},  // 8
    {"生命属性加强", "商店中生命基础量+vv%", 50, -1},  // 9
    {"民间装填高手", "装弹速度+vv", 20, -1},  // 10
    {"极限感知", "极限感知+vv", 10, -1},  // 11
    {"弹药量加强", "商店中弹药基础量+vv%", 50, -1},  // 12
    {"敌弹减速", "敌人子弹速度-vv", 10, -1},  // 13
    {"横冲直撞", "初始攻击+vv", 25, -1},  // 14
    {"好好强身健体", "初始生命+vv", 20, -1},  // 15
    {"老练", "装弹速度+vv", 5, -1},  // 16
    {"洞察增幅", "感知范围+vv", 50, -1},  // 17
    {"身轻如燕", "跳跃高度+vv", 2, -1},  // 18
    {"霸气十足", "伤害+vv%", 10, -1},  // 19
    {"小甜心", "每次换装/枪生命+vv", 2, -1},  // 20
    {"绝对顶级的一流武器专家", "装弹速度+vv", 60, -1},  // 21
    {"细致观察", "场景元素效果提升vv%", 20, -1},  // 22
    {"左脚踩右脚", "跳跃次数+vv", 1, -1},  // 23
    {"理财大师", "掉落金币多vv%", 10, -1},  // 24
    {"乌鸦坐飞机", "空中爆头终伤+vv%", 15, -1},  // 25
    {"空中装填", "处于空中装弹速度+vv", 20, -1},  // 26
    {"数据化子弹", "vv%概率不消耗弹药", 10, -1},  // 27
    {"正义使者", "终伤+vv%", 10, -1},  // 28
    {"潜能", "购买生命属性额外+vv", 1, -1},  // 29
    {"超防御", "防御罩销毁后复原概率+vv%", 4, 50},  // 30
    {"保护增幅", "旋转的保护装置体积+vv", 10, -1},  // 31
    {"火力全开", "自动子弹球开枪加快+vv%", 30, -1},  // 32
    {"我没有开挂", "准星抖动恢复+vv", 30, -1},  // 33
    {"起初神创造了天地", "每次换装/枪生命+vv", 7, -1},  // 34
    {"喵喵喵", "每次换装/枪攻击+vv", 5, -1},  // 35
    {"积少成多", "空中爆头击杀金币+vv", 3, -1},  // 36
    {"斯诺罗柯", "子弹时间延长vv%", 20, -1},  // 37
    {"积累", "购买攻击属性额外+vv", 2, -1},  // 38
    {"生命的奥秘", "受伤后vv%生成少量子弹球", 10, -1},  // 39
    {"子弹的真谛", "每一百颗弹药增加伤害+vv%", 10, -1},  // 40
    {"恶魔降临", "恶魔解封后掉血的时间+vv%", 30, -1},  // 41
    {"天使重生", "天使受伤恢复时间加快vv", 10, -1},  // 42
    {"弹药再构成", "购买弹药+vv%", 50, -1},  // 43
    {"狼的血性", "嗜血上限增加vv%", 20, -1},  // 44
    {"古代弹反奥义", "vv%反弹子弹", 5, 30},  // 45
    {"符文再生", "符文再次生成概率+vv%", 5, 50},  // 46
    {"注入灵魂", "丢枪时概率生成枪灵+vv%", 5, -1},  // 47
    {"操纵子弹", "子弹自动追踪概率+vv%", 10, -1},  // 48
    {"混搭艺术", "未搭配套装时受伤减少vv", 1, -1},  // 49
    {"自定义", "提升神秘词条,同时专属化", 99, -1},  // 50
    {"晓月的余光", "开局能量+vv%", 10, -1},  // 51
    {"猛男", "补贴生命+vv", 2, -1},  // 52
    {"大哥", "补贴攻击+vv", 4, -1},  // 53
    {"旋转跳跃我闭着眼", "跳跃次数+vv", 2, -1},  // 54
    {"小富婆理财秘籍", "(难度*20%)击杀星星+0~vv", 1, -1},  // 55
    {"延缓凋零", "子弹球销毁时间延长+vv%", 40, -1},  // 56
    {"隐忍", "傀儡怒气加速vv%", 10, -1},  // 57
    {"刹那", "领主出现弱点时vv%进入子弹时间", 5, -1},  // 58
    {"双倍的幸运", "vv%概率套装奖励双倍宝物", 8, -1},  // 59
    {"星之奥义", "开局空星与星辉+vv", 2, -1},  // 60
    {"幸运的眷顾", "杀敌掉宝幸运值+0~vv", 1, -1},  // 61
    {"倒流时光只为了打败你", "时间倒流后,临时复活+vv", 1, -1},  // 62
    {"尊贵的维艾皮", "开局星星卷+vv", 1, -1},  // 63
    {"探险家", "场景元素出现概率提升vv%", 10, -1},  // 64
    {"真正的勇者时刻充满了决心", "无伤奖励额外+vv", 1, 3},  // 65
    {"刷新上瘾使我变强", "商店刷新攻击+1~刷新金币*vv", 1, -1},  // 66
    {"完美评价", "领主战后生命+vv*评价", 5, -1},  // 67
    {"速通双刃剑", "受伤/终伤+vv%,每场景400秒减完", 100, -1},  // 68
    {"快速通关奖励", "以提前迎击数%的概率,宝物+vv", 1, -1},  // 69
    {"宝箱探测器", "触发事件后宝箱幸运值+0~vv", 1, -1},  // 70
    {"精华大提升", "所有精华效果+vv%", 10, -1},  // 71
    {"弹射", "vv%概率弹射,然后概率减至当前80%", 5, -1},  // 72
    {"事件多更多", "事件概率+vv", 3, -1},  // 73
    {"越战越勇", "挑战中击杀攻击/生命+0~vv*杀敌", 1, -1},  // 74
    {"", "", 1, -1},  // 75
    {"", "", 1, -1},  // 76
    {"", "", 1, -1},  // 77
    {"", "", 1, -1},  // 78
    {"", "", 1, -1},  // 79
    {"", "", 1, -1},  // 80
    {"钢镚儿", "场景元素额外金币+vv", 5, -1},  // 81
    {"强食", "场景元素额外生命+vv", 3, -1},  // 82
    {"自然", "场景元素额外攻击+vv", 6, -1},  // 83
    {"冻伤", "敌人装弹速度-vv", 10, -1},  // 84
    {"过热", "敌人弹药耗尽后受伤+vv%", 100, -1},  // 85
    {"以太", "技能(能量*1)%出子弹球+vv", 1, -1},  // 86
    {"身心坚硬", "敌人格挡穿透减少vv", 2, -1},  // 87
    {"子弹融化", "敌人基础攻击减少vv", 1, -1},  // 88
    {"感知扰乱", "敌人开火偏移+vv", 1, -1},  // 89
    {"环境潮湿", "敌我弹药消耗+0~vv", 1, -1},  // 90
    {"坠入深渊", "杀敌基础分+vv但生命-vv", 2, -1},  // 91
    {"只要坚持就一定可以通关", "开局获得不死小强+vv", 1, -1},  // 92
    {"完成使命的换装达人", "受伤优先减免vv*凑齐套装数", 1, -1},  // 93
    {"力量之星", "每拾取1星星伤害增加+vv", 1, -1},  // 94
    {"超一流打工人", "开局获得达人勋章+vv", 1, -1},  // 95
    {"坚持打卡", "开局金币+签到天数*vv", 5, -1},  // 96
    {"重生", "自动复活次数+vv", 1, -1},  // 97
    {"暗影七宗罪之心", "终伤+击败暗影团*vv%", 7, -1},  // 98
    {"★", "提升神秘词条vv%", 2, -1},  // 99
};

// Guards the casts to an index below. A fraction such as 12.5 fails the floor test, and NaN fails
// the comparisons, so neither is ever cast to int.
bool whole_id(double id) { return id >= 1 && id <= kMedalEntryCount && id == std::floor(id); }

// Id 1 is kTags[0] and id 99 is kTags[98]; null for anything else, which callers must test.
const MedalTag* tag_of(double id) { return whole_id(id) ? &kTags[static_cast<int>(id) - 1] : nullptr; }

// Names and templates as strings once, so callers can hold references.
struct TagTexts {
    // One place larger than the table so that the id itself is the index; place 0 stays empty and
    // is never handed out, because whole_id refuses 0.
    std::array<std::string, kMedalEntryCount + 1> name, info;
    std::array<int, kMedalEntryCount + 1> len{};
    TagTexts() {
        for (int k = 1; k <= kMedalEntryCount; ++k) {
            name[k] = kTags[k - 1].name;
            info[k] = kTags[k - 1].info;
            // Characters count here, not bytes: "★" is 1 although it takes three bytes in UTF-8.
            // The medal's length limit is measured in this unit.
            len[k] = eng::string_length(name[k]);
        }
    }
};

// Built on the first call and kept until the program ends, so references to its strings stay valid
// and the table is usable whatever the order of static initialisation.
const TagTexts& texts() {
    static const TagTexts t;
    return t;
}

// The lookups return references, so a bad id needs a lasting empty string to refer to; a temporary
// would be gone before the caller read it.
const std::string kEmpty;

// Stars for one more character, by the limit now held (6..27).
constexpr double kLimitPrice[22] = {200,   500,   1000,   2000,   3000,   5000,   7000,   10000,
                                    15000, 20000, 30000,  40000,  50000,  70000,  100000, 150000,
                                    200000, 300000, 400000, 500000, 600000, 700000};

}  // namespace

// Fills the catalogue's copy for ids 1 to 99, with empty strings for 75-80. The functions below
// read the table directly and do not depend on this having run.
void medal_tag_ini(StrCatalogue& c) {
    for (int k = 1; k <= kMedalEntryCount; ++k) {
        c.medal_tag_name.set(k, texts().name[k]);
        c.medal_tag_info.set(k, texts().info[k]);
    }
}

const std::string& medal_tag_name_of(double id) {
    return whole_id(id) ? texts().name[static_cast<std::size_t>(id)] : kEmpty;
}

const std::string& medal_tag_info_of(double id) {
    return whole_id(id) ? texts().info[static_cast<std::size_t>(id)] : kEmpty;
}

// A length of 0 also marks an entry that is not open, which is how medal_unlocked recognises
// 75-80.
int medal_tag_len(double id) { return whole_id(id) ? texts().len[static_cast<std::size_t>(id)] : 0; }

// Entries 75-80 return 1 here, since their rows hold it, so this value cannot tell whether an
// entry is open; the name length can.
double medal_tag_value(double id) {
    const MedalTag* t = tag_of(id);
    return t ? t->value : -1;
}

// The result -1 covers both an entry without a cap and an id outside the table.
double medal_tag_max(double id) {
    const MedalTag* t = tag_of(id);
    return t ? t->max : -1;
}

double get_starmedal_cost(double limit) {
    // The negated range also turns NaN away before the cast. A limit of 28 has no next step and
    // gives 0, so 0 means that there is no price, not that the raise is free.
    if (!(limit >= 6 && limit <= 27) || limit != std::floor(limit)) return 0;
    // Limit 6 reads the first price, 200, and limit 27 the last, 700000.
    return kLimitPrice[static_cast<int>(limit) - 6];
}

std::string medal_tag_fill(double id, double value) { return vv_fill(medal_tag_info_of(id), value); }

eng::GArray medal_slots(std::string_view medal_str, int n) { return str_extract_list(medal_str, n); }

// Order and duplicates are kept, but gaps close up: "12|0|5|" gives 12 and 5, so a position in the
// result is not a slot number.
std::vector<int> medal_ids(std::string_view medal_str, int n) {
    const eng::GArray slots = medal_slots(medal_str, n);
    std::vector<int> ids;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const double e = slots.num(k);
        // The -1 of slots past the end is refused here too. Ids 75-80 do pass, as they are within
        // the catalogue, and add no length.
        if (whole_id(e)) ids.push_back(static_cast<int>(e));
    }
    return ids;
}

// Writes the ids unchecked, so the caller supplies valid ones. The last id gets its "|" as well,
// and an empty list gives an empty string.
std::string medal_str_of(const std::vector<int>& ids) {
    std::string s;
    for (int id : ids) s += std::to_string(id) + "|";
    return s;
}

int medal_len(const eng::GArray& slots) {
    int n = 0;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        // The test skips empty slots and the -1 filler. A junk id such as 120 gets through but
        // adds 0, because medal_tag_len knows no such entry.
        if (slots.num(k) > 0) n += medal_tag_len(slots.num(k));
    }
    return n;
}

// For ids 1, 4 and 99 the sum is 2 + 4 + 1 = 7, one more than the default limit allows.
int medal_len(const std::vector<int>& ids) {
    int n = 0;
    for (int id : ids) n += medal_tag_len(id);
    return n;
}

std::vector<int> medal_unlocked() {
    std::vector<int> out;
    if (SC_INI_STR_R("game_db", "ac0", "0") == "0") return out;
    // Entries not open yet have no name: they would fill a medal with nothing, past its
    // 28 slots, so they are not offered.
    const auto add = [&](double e) {
        // The length test needs only the static table, so the list does not depend on
        // medal_tag_ini.
        if (e > 0 && medal_tag_len(e) > 0) out.push_back(static_cast<int>(e));
    };
    for (int b = 1; b <= 168; ++b) {
        // Stands before the level test, so entry 63 is added whatever level badge 150 has; an
        // entry from badge 150 itself would follow it.
        if (b == 150) add(63);   // everyone holds this one
        if (get_ac(b) >= 5) add(ac2mtag(b));
    }
    return out;
}

std::vector<int> medal_length_order(const std::vector<int>& unlocked) {
    std::vector<int> out = unlocked;
    // A plain sort could swap entries of equal length. Ids 14, 1, 99, 2 have lengths 4, 2, 1, 2
    // and become 99, 1, 2, 14. The search's sequential candidate is an index into this order, so
    // ties must fall the same way each time.
    std::stable_sort(out.begin(), out.end(),
                     [](int a, int b) { return medal_tag_len(a) < medal_tag_len(b); });
    return out;
}

}  // namespace game
