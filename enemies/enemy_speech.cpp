#include "enemies/enemy_speech.h"

#include <array>
#include <iterator>

#include "core/global.h"
#include "core/sys_all.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "objects/enemy.h"
#include "objects/player.h"

namespace game {

namespace {

// Entry lines by first trait (1-50) and devil (51-57).
constexpr const char* kBossLines[] = {
    "",  // row 0 copies row 1 below
    "站住!\n这里不许通过", "你的子弹\n太慢了", "让我看看\n你有几斤几两", "又来一个\n送死的",
    "我的护甲\n可不是摆设", "小心脚下哦", "别眨眼\n会错过的", "我已经\n等你很久了", "就这点本事?",
    "火力全开!", "冷静...\n冷静地瞄准", "你逃不掉的", "嘿嘿\n来玩玩吧", "这一层\n是我的地盘",
    "再往上\n你就没命了", "快点结束吧\n我还要午睡", "我可是\n精英中的精英", "双倍的子弹\n双倍的快乐",
    "看我的\n秘密武器!", "你的枪\n真好看\n归我了", "疼吗?\n马上就不疼了", "别跑啊", "我数到三...",
    "准备好了吗?", "今天的风\n有点喧嚣", "我不会\n手下留情", "子弹是\n不长眼睛的", "跳得再高\n也没用",
    "你身上\n有星星的味道", "我已经\n看穿你了", "哼\n不自量力", "让我热热身", "来吧\n决一胜负!",
    "我的耐心\n是有限的", "这是\n最后的警告", "你很强\n但我更强", "我会让你\n后悔来到这里",
    "安静点\n我在瞄准", "时间\n站在我这边", "你的运气\n到头了", "哈!\n接招!", "我可不是\n普通的敌人",
    "这一枪\n送给你", "上面的大人\n在等着你", "我已经\n热好身了", "你的动作\n太明显了", "别以为\n跳跃能救你",
    "我会守住\n这里的", "你已经\n走得够远了", "最后一战\n开始吧", "$4嘻嘻嘻...", "贪婪吧\n再贪婪一点", "愤怒会\n吞没一切",
    "好困...\n不想动...", "把你的一切\n都交出来", "真羡慕你啊", "我才是\n最美的那个",
};

// Entry lines of the lords 58-71.
constexpr const char* kLordLines[] = {
    "喵!\n这里是我的舞台", "火焰\n已经觉醒", "燃烧吧!\n一切都燃烧吧!", "深海的怒火\n将吞没你",
    "荆棘会\n缠住你的脚步", "寒冰之下\n万物沉睡", "$5熔岩\n是我的王座", "目标确认\n开始清除",
    "一闪之间\n胜负已分", "宝物的力量\n属于我", "嘶...\n猎物上门了", "欢迎来到\n我的梦境", "...",
    "还想查看我的能力?",
};

constexpr const char* kFiller = "$1";
constexpr const char* kFiller2 = "$2";
constexpr const char* kAncientLine = "古老的光芒\n从未熄灭";

// Remarks on guns and parting lines, by index of the lord table.
constexpr const char* kSpLines[] = {
    "$1雪花之枪?\n你以为\n冰能挡住我的刀?", "$1这把枪的准头\n还不够快", "$1好枪...\n$4可惜在你手里",
    "$1蓄力太久\n会被斩断的", "$1光束?\n我能劈开光", "$1连射的子弹\n在我眼里很慢",
    "$1侦测到\n旧型号武器", "$1该武器\n已列入清除名单",
    "喵...\n下次不会输了", "火焰...\n熄灭了...", "还会\n再燃起来的", "我会...\n回到深海...",
    "荆棘...\n枯萎了", "冰...\n融化了...", "熔岩\n冷却了...", "系统...\n关闭...", "这一刀...\n是你赢了",
    "宝物...\n还给你...", "嘶...嘶...", "梦...\n醒了...", "...", "还会再见的",
    "$1检测到\n高能武器", "$8能量读数\n异常", "$1该型号\n威胁等级:高", "$2武器数据\n已记录",
    "$1未知武器\n正在分析", "$4这把枪...\n不应该存在",
    "$1嘶嘶 嘶嘶嘶\n嘶嘶嘶 嘶\n嘶 嘶嘶\n嘶嘶嘶嘶", "$1嘶嘶嘶\n嘶 嘶嘶嘶嘶\n嘶嘶\n嘶 嘶",
    "$1嘶 嘶嘶\n嘶嘶嘶\n嘶嘶 嘶嘶\n嘶", "$1嘶嘶嘶嘶\n嘶嘶\n嘶 嘶嘶嘶\n嘶嘶",
    "$5这股能量...\n我很熟悉", "$5这把枪\n也是宝物吗?", "$5封印之力\n对它无效?", "$5有趣的武器",
    "$8把它...\n交给我", "黑暗的藤蔓\n也会凋零", "$5光与雷...\n终将归于远古",
};
static_assert(std::size(kBossLines) == 58 && std::size(kLordLines) == 14 && std::size(kSpLines) == 39);

const eng::GArray* row_of(const sys_ALL& app, double id) {
    const eng::GArray& rows = app.e_dialog;
    if (id < 0 || id >= static_cast<double>(rows.size())) return nullptr;
    return &rows.get(static_cast<std::size_t>(id)).arr();
}

void speak(enemy& self, const std::string& text, double wrap) {
    obj_dialog* b = c_dialog(self.id(), 0, self.digy - self.heady - 80, text);
    if (!b) return;
    b->x = self.x;
    b->y = self.y;
    b->depth = self.depth - 1;
    b->text_len = wrap;
    b->real_location = 2;
    b->emoj_y = self.digy - 60;
    b->type = -1;
    self.logid = b->id();
}

struct Remark {
    int lord, portrait;
    std::array<std::pair<int, int>, 8> guns;   // gun -> line, 0-terminated
};
constexpr Remark kRemarks[] = {
    {65, 15, {{{22, 6}, {24, 7}, {26, 22}, {31, 23}, {42, 24}, {43, 25}, {47, 26}, {53, 27}}}},
    {66, 16, {{{28, 0}, {29, 1}, {34, 2}, {37, 3}, {41, 4}, {44, 5}}}},
    {67, 17, {{{32, 32}, {33, 33}, {35, 34}, {40, 35}, {48, 36}}}},
    {68, 18, {{{18, 28}, {19, 29}, {25, 30}, {45, 31}}}},
};

std::string sp_line(double index) {
    const sys_ALL* app = eng::first<sys_ALL>();
    if (!app) return "";
    return app->e_sp_dialog.get(static_cast<std::size_t>(index)).text();
}

}  // namespace

void game_enemy_dialog_ini(sys_ALL& app) {
    eng::GArray rows;
    for (std::size_t id = 0; id <= 90; ++id) {
        std::string line;
        if (id <= 57) line = kBossLines[id == 0 ? 1 : id];
        else if (id <= 71) line = kLordLines[id - 58];
        else if (id == 80 || id == 90) line = kFiller2;
        else if (id == 81 || id == 83) line = kAncientLine;
        else if (id == 82) line = "$1黑暗的花朵\n正在盛开";
        else if (id == 88) line = "雷霆\n将撕裂天空";
        else line = kFiller;
        rows.set(id, eng::GArray{eng::Value(line)});
    }
    app.e_dialog = rows;
}

void game_enemy_sp_dialog_ini(sys_ALL& app) {
    eng::GArray lines;
    for (std::size_t k = 0; k < std::size(kSpLines); ++k) lines.set(k, eng::Value(kSpLines[k]));
    app.e_sp_dialog = lines;
}

double can_talk() { return get_element_num() > 0 ? 1 : 0; }

void boss_talk(enemy& self) {
    if (can_talk() == 0) return;
    const sys_ALL* app = eng::first<sys_ALL>();
    const eng::GArray* row = app ? row_of(*app, self.boss) : nullptr;
    if (!row || row->empty()) return;
    const double pick = eng::irand(static_cast<double>(row->size()) - 1);
    const std::string line = row->get(static_cast<std::size_t>(pick)).text();
    if (line.empty()) return;
    speak(self, line, 300);
}

void boss_talk_txt(enemy& self, const std::string& text) {
    if (can_talk() == 0) return;
    speak(self, text, 200);
}

void boss_talk_sp_txt(double portrait, const std::string& text) {
    if (can_talk() == 0) return;
    obj_sp_dialog* p = eng::instance_create<obj_sp_dialog>(0, 100);
    if (!p) return;
    p->depth = -20001;
    p->did = 0;
    p->type = portrait;
    p->mode = 3;
    p->x = p->slide_from();
    p->ptime_end = 150;
    p->text[0] = text;
    p->back_spr = 45;
    p->back_index = 7;
}

void big_boss_dialog(enemy& self) {
    if (can_talk() == 0) return;
    for (const Remark& r : kRemarks) {
        if (r.lord != self.big_boss) continue;
        for (auto [gun, line] : r.guns) {
            if (gun == 0 || gun != global.g_gunid) continue;
            boss_talk_sp_txt(r.portrait, sp_line(line));
            return;
        }
    }
    self.talk_flag = 1;
}

void big_boss_dialog_die(enemy& self) {
    if (can_talk() == 0) return;
    const double id = self.big_boss;
    const double index = id == 81 || id == 88 ? 38 : id == 82 ? 37 : 8 + id - 58;
    boss_talk_txt(self, sp_line(index));
}

}  // namespace game
