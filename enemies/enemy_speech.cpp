/*
 * Fills a table of entry lines on the app controller and puts lines on screen, either in a bubble
 * above an opponent or in a cut-in. The table must be built before boss_talk is called, since a
 * missing row simply leaves the opponent silent. boss_talk looks its line up by the opponent's
 * boss id, while the other two entry points are handed their text. Both bubble versions end in
 * speak and differ only in source and wrap width. All three stay silent until can_talk returns 1.
 */
#include "enemies/enemy_speech.h"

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
// The table builder indexes rows 0 to 57 directly, so a line added or lost must fail here instead
// of shifting the ids or reading past the end.
static_assert(std::size(kBossLines) == 58);

// Returns null for a negative id or one past the table; a fraction is cut off, so 12.7 reads row
// 12. The pointer refers into the app's table and must not be kept across a rebuild.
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
    // The bubble's id is stored on the speaker; if no bubble was created, the earlier logid stays.
    self.logid = b->id();
}

}  // namespace

void game_enemy_dialog_ini(sys_ALL& app) {
    eng::GArray rows;
    for (std::size_t id = 0; id <= 90; ++id) {
        const std::string line = id <= 57 ? kBossLines[id == 0 ? 1 : id] : lord_entry_line(id);
        rows.set(id, eng::GArray{eng::Value(line)});
    }
    app.e_dialog = rows;
}

double can_talk() { return get_element_num() > 0 ? 1 : 0; }

void boss_talk(enemy& self) {
    if (can_talk() == 0) return;
    const sys_ALL* app = eng::first<sys_ALL>();
    const eng::GArray* row = app ? row_of(*app, self.boss) : nullptr;
    if (!row || row->empty()) return;
    // The pick follows the early returns, so an opponent that cannot talk uses up no random draw.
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

}  // namespace game
