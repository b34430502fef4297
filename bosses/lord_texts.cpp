// What the lords say and what their panel calls them: the entry lines of their rows in the
// opponents' line table, their remarks on the hero's gun in a cut-in, their parting lines, and
// their panel titles. A lord's entry line, which gun it remarks on, which parting line it says
// and how its title is marked sit in its record.
#include "bosses/lord_texts.h"

#include <array>
#include <iterator>
#include <string>

#include "bosses/lord.h"
#include "core/global.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "enemies/enemy_name.h"
#include "enemies/enemy_speech.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr const char* kFiller = "$1";
constexpr const char* kFiller2 = "$2";
// Row 83 speaks the bright sea beast's entry line.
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
static_assert(std::size(kSpLines) == 39);

std::string sp_line(double index) {
    const sys_ALL* app = eng::first<sys_ALL>();
    if (!app) return "";
    return app->e_sp_dialog.get(static_cast<std::size_t>(index)).text();
}

}  // namespace

std::string lord_entry_line(std::size_t id) {
    if (const LordScript* script = lord_script(static_cast<double>(id))) return script->record.entry_line;
    if (id == 80 || id == 90) return kFiller2;
    if (id == 83) return kAncientLine;
    return kFiller;
}

void game_enemy_sp_dialog_ini(sys_ALL& app) {
    eng::GArray lines;
    for (std::size_t k = 0; k < std::size(kSpLines); ++k) lines.set(k, eng::Value(kSpLines[k]));
    app.e_sp_dialog = lines;
}

std::string lord_title(const enemy& self, const system& s) {
    std::string title = s_get_str(5, self.boss);
    const LordScript* script = lord_script(self.big_boss);
    if (!script) return title;
    title += script->record.title_mark;
    if (script->record.event_title && s.event_status == 1) title = script->record.event_title;
    return title;
}

void big_boss_dialog(enemy& self) {
    if (can_talk() == 0) return;
    if (const LordScript* script = lord_script(self.big_boss)) {
        for (const LordRecord::Remark& r : script->record.remarks) {
            if (r.gun == 0 || r.gun != global.g_gunid) continue;
            boss_talk_sp_txt(script->record.remark_portrait, sp_line(r.line));
            return;
        }
    }
    self.talk_flag = 1;
}

void big_boss_dialog_die(enemy& self) {
    if (can_talk() == 0) return;
    // The id comes from the opponent's fields, which a snapshot or the console may have set
    // to anything: an id that is no lord's says nothing.
    const LordScript* script = lord_script(self.big_boss);
    if (!script || script->record.parting_line < 0) return;
    boss_talk_txt(self, sp_line(script->record.parting_line));
}

}  // namespace game
