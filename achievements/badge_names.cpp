/*
 * Turns badge ids into the words a player reads: names, reward lines, music titles and a hint at a
 * secret badge still to be earned. Ids are sorted into bands that lead to a catalogue row or a
 * literal table, so band edges and offsets have to change together. The reward line joins the
 * results of ac2item and ac2mtag, and the hint reads the same stored level string that set_ac
 * writes.
 */
#include "achievements/badge_names.h"

#include <cmath>
#include <vector>

#include "achievements/badges.h"
#include "achievements/medal_tags.h"
#include "core/heroes.h"
#include "core/str_catalogue.h"
#include "core/save_store.h"
#include "core/str_vv.h"
#include "core/utility.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"

namespace game {

namespace {

// Both limits are inclusive. NaN fails the comparisons and infinity fails a finite limit, so an
// accepted id can be cast to int.
bool whole_in(double id, double lo, double hi) { return id >= lo && id <= hi && id == std::floor(id); }

// The index is id - 152, so the blanks for 163-168 hold the later names in place: 169 reads index
// 17, and dropping one blank would shift each name after it.
const char* secret_name(int id) {
    static constexpr const char* kNames[] = {
        "见多识广", "传说勇者", "疯狂刷刷刷", "完美达成", "速通大神", "速通精神", "无价之宝",
        "专研精华", "几何艺术", "好多好多", "挑战者",  // 152-162
        "", "", "", "", "", "",                            // 163-168
        "[05:17]", "精彩演出", "白嫖之王", "系统错误", "恶魔姐姐", "天使弟弟", "天魔恶使",
        "没有敌人呐", "雪花漫天", "混沌爆发", "直接摆烂", "大难不死", "喵喵喵？", "幸运7", "满天星",
        "究极进化", "光影交错", "无懈可击", "零元购", "氪金重生", "融合大师", "更多更多",
        "真正的宝藏", "宝箱狂热者", "以柔克刚", "谁还需要宝物？", "结束了？", "抵制诱惑",
        "无限重生", "秘密联动徽章", "要久久", "真爱", "循环利用", "突破极限", "爆爆爆爆炸",
        "火力全开", "一掷千金", "我也有究极白光", "凤仙花", "量子力学", "啊啊啊", "梦魇子弹球",
        "群英之巅",  // 169-211
    };
    return id >= 152 && id <= 211 ? kNames[id - 152] : "";
}

// Music tracks a badge unlocks.
std::vector<int> music_tracks(double badge) {
    // Tracks are offsets within a band: badge 81 gives track 0 and 91 gives 10, while 51 gives 20
    // and 60 gives 29.
    if (whole_in(badge, 81, 91)) return {static_cast<int>(badge) - 81};
    if (whole_in(badge, 51, 60)) return {static_cast<int>(badge) - 31};
    if (badge == 61) return {18, 19};
    if (badge == 79) return {31};
    if (badge == 62) return {32};
    if (badge == 63) return {33};
    return {};
}

}  // namespace

std::string ac_name(double id, double) {
    if (!whole_in(id, 1, 211)) return "";
    const int b = static_cast<int>(id);
    // Badge 61 has to be caught before the next test, which would look its name up through the
    // enemy id instead.
    if (b == 61) return "一穷";
    if (b <= 80) return s_get_str(5, ac_e2id(b, 1));
    if (b <= 91) return s_get_str(21, b - 81);
    static constexpr const char* kNamed[8] = {"GAME START", "渐入佳境", "消逝的星星", "任务达人",
                                              "日积月累", "轮回觉醒", "暗影团", "星星徽章"};
    if (b <= 99) return kNamed[b - 92];
    if (b >= 101 && b <= 135) return s_get_str(9, ac_e2id(b, 2));
    if (b == 136) return "混搭专家";
    if (b >= 137 && b <= 149) return get_hero_name(ac_e2id(b, 2));
    // Ids 100, 150 and 151 also end up here and get an empty string.
    return secret_name(b);
}

// Packs scattered badge bands into entry numbers that do not collide: 11-16 become 2-7, 21-26
// become 8-13, 101-149 become 14-62 and 152-168 become 64-80, while 81-99 keep their number.
// Changing one offset can make two badges share an entry.
double ac2mtag(double badge) {
    if (badge != std::floor(badge)) return -1;
    if (badge == 6) return 1;
    if (badge >= 11 && badge <= 16) return badge - 9;
    if (badge >= 21 && badge <= 26) return badge - 13;
    if (badge >= 81 && badge <= 99) return badge;
    if (badge >= 101 && badge <= 149) return badge - 87;
    if (badge >= 152 && badge <= 168) return badge - 88;
    return -1;
}

std::string ac_entry_name(double entry) { return medal_tag_name_of(entry); }

std::array<double, 3> get_headicon(double code) {
    if (!std::isfinite(code)) return {0, -1, -1};
    if (code < 100) return {code, -1, -1};
    // The groups are read off the code's decimal text, FFFIIIDDD from the left; a group that a
    // short code lacks reads 0.
    const std::string digits = eng::num_to_text(std::floor(code));
    auto group = [&](int from) { return eng::text_to_num(eng::string_copy(digits, from, 3), 0); };
    // The first group is stored 100 too high, which keeps it three digits wide: 105999120 gives
    // frame 5, no icon and decoration 120.
    const double frame = group(1) - 100, icon = group(4), deco = group(7);
    return {frame, icon == 999 ? -1 : icon, deco == 999 ? -1 : deco};
}

std::string ac_unlock_text(double level) {
    static constexpr const char* kLines[9] = {"解锁铜徽章",   "解锁头像装饰", "解锁签名标签",
                                              "解锁银徽章",   "解锁头像图标", "解锁特殊奖励",
                                              "解锁金徽章",   "解锁头像底框", "解锁白金徽章"};
    return whole_in(level, 1, 9) ? kLines[static_cast<int>(level) - 1] : "";
}

bool ac_has_music(double badge) { return !music_tracks(badge).empty(); }

std::string ac_music_text(double badge) {
    const std::vector<int> tracks = music_tracks(badge);
    if (tracks.empty()) return "";
    std::string title;
    std::string second;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (i > 0) {
            title += "/";
            second += "/";
        }
        title += s_get_str(23, tracks[i]);
        second += s_get_str(24, tracks[i]);
    }
    return title + "\n(" + second + ")";
}

std::string ac_reward_text(double badge) {
    const double item = ac2item(badge);
    // The two lookups do not compete: ac2item has no treasure for 6, 11-16 and 21-26, the only
    // badges up to 80 that ac2mtag knows.
    if (item > 0) return "<网络>解锁购买[" + s_get_str(13, item) + "]";
    const double entry = ac2mtag(badge);
    if (entry > 0) {
        std::string line = "星星徽章词条[" + ac_entry_name(entry) + "]已解锁";
        const std::string& effect = text_get("medal_tag_info", entry);
        if (!effect.empty()) line += "\n效果:" + vv_fill(effect, medal_tag_value(entry));
        return line;
    }
    return "";
}

std::string ac_hidden_hint() {
    const std::string levels = SC_INI_STR_R(kSaveSection, "ac0", "0");
    std::vector<int> open;
    // The text "0" stands for a key not yet written; no badge is collected then and the fixed line
    // is returned.
    if (levels != "0") {
        for (int id = 151; id <= 211; ++id) {
            if (id >= 162 && id <= 168) continue;
            // A badge without a name has nothing to hint at.
            if (ac_name(id).empty()) continue;
            const auto p = static_cast<std::size_t>(id - 1);
            // A position past the end of a short string counts as level 0, as it does in get_ac.
            const char c = p < levels.size() ? levels[p] : '0';
            if (c == '0') open.push_back(id);
        }
    }
    if (open.empty()) return "目前尚未感知到还未获得的隐藏徽章哦！";
    const int id = open[static_cast<std::size_t>(irand(static_cast<double>(open.size()) - 1))];
    // Hint rows are numbered from badge 151, so badge 152 reads row 2 and 211 reads row 61.
    return "<" + ac_name(id) + ">\n" + text_get("aac_text", id - 150);
}

}  // namespace game
