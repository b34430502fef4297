#include "guide/story_log.h"

#include <array>
#include <vector>

#include "core/save_store.h"
#include "effects/ef_num.h"
#include "core/fonts.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "guide/obj_sp_dialog.h"
#include "objects/enemy.h"
#include "objects/player.h"

namespace game {

namespace {

constexpr const char* kStageKey = "g_guide_r";
constexpr const char* kHandle = "Nova";

struct Log {
    int type;          // portrait
    int back_index;    // backdrop frame: 0 the theatre's, 1 the dark lord's
    double line_time;
    std::vector<const char*> lines;
};

// Lines start with "@d" where the bubble takes palette colour d.
const Log* log_of(int n) {
    static const std::array<Log, 7> logs{{
        // -1: the final lord unmasked, after its extra-life form fell.
        {22, 1, 60, {"时间之轮\n即将再次转动...", "你准备好\n去追寻真相了吗?"}},
        // 0: the final lord in its cloak.
        {21, 1, 100, {"无尽轮回的诅咒\n你是逃不掉的..."}},
        // 1: the first orb.
        {0, 0, 200,
         {"第一颗[元素宝珠]\n终于回来了!", "宝珠的光芒\n唤醒了沉睡的力量",
          "@4通过神殿的英雄\n可以在天赋面板\n使用[元素之力]了", "@5现在可以听见\n敌人说的话了", "它们好像\n知道些什么...",
          "还剩下三颗宝珠\n继续加油吧!"}},
        // 2: the second orb.
        {0, 0, 200,
         {"第二颗宝珠\n也回来了!", "剧场又亮了一些呢",
          "@5无伤打败领主\n可以获得[强者证明]\n和额外的奖励", "任务已经完成一半了!", "听说之后的版本\n还会有新的冒险...",
          "我们继续前进吧"}},
        // 3: the third orb.
        {0, 0, 200,
         {"第三颗宝珠!\n真是太厉害了", "旅途中会出现\n新的事件",
          "@5[祝福]事件带来好的奖励\n[诅咒]是恶魔的交易:\n一个坏效果和一个好效果", "要不要接受\n就看你的勇气了",
          "只剩最后一颗了", "胜利就在眼前!"}},
        // 4: the last orb.
        {0, 0, 200,
         {"四颗宝珠\n全部回来了!", "星之剧场\n重新闪耀起来了",
          "@5[网络事件]里\n可以购买本局集齐的\n任意套装或武器\n没有的要用[星星卷]", "但是偷走宝珠的家伙\n还在深处等着我们",
          "去打败\n[深渊恶魔]吧!", "我相信你!"}},
        // 5: the finale, after the final lord fell in its extra-life form.
        {0, 0, 200,
         {"我们的使命\n终于完成了!", "谢谢你一路的陪伴",
          "@5暂停画面中间的[时间之星]\n可以花费捡到的星星\n跳过当前不是领主的敌人", "时间之轮还在转动",
          "或许这个世界\n还藏着许多秘密", "去寻找它们吧!"}},
    }};
    if (n < -1 || n > 5) return nullptr;
    return &logs[static_cast<std::size_t>(n + 1)];
}

// The stage a log leaves behind, given the stage before it.
double stage_after(int n, double stage) {
    switch (n) {
        case -1: return eng::req(stage, 5) ? 6 : stage;
        case 0: return stage;
        case 5: return 7;
        default: return n + 1;   // logs 1-4 write 2-5
    }
}

}  // namespace

obj_sp_dialog* show_log_do(double n) {
    if (eng::rne(n, eng::rround(n))) return nullptr;
    const int k = eng::to_int(eng::rround(n));
    const Log* log = log_of(k);
    if (!log) return nullptr;
    obj_sp_dialog* p = eng::instance_create<obj_sp_dialog>(0, 100);
    if (!p) return nullptr;
    p->depth = -20001;
    p->did = 0;
    p->type = log->type;
    p->mode = 3;
    p->x = p->slide_from();
    p->back_index = log->back_index;
    p->ptime_end = log->line_time;
    p->textnum = static_cast<double>(log->lines.size()) - 1;
    for (std::size_t i = 0; i < log->lines.size() && i < kCutinLines; ++i) p->text[i] = log->lines[i];
    const double stage = SC_INI_R(kSaveSection, kStageKey, 0);
    const double next = stage_after(k, stage);
    if (next != stage) SC_INI_W(kSaveSection, kStageKey, next);
    return p;
}

void story_log_on_theatre() {
    const double orbs = get_element_num();
    const double stage = SC_INI_R(kSaveSection, kStageKey, 0);
    if (orbs >= 1 && orbs <= 4 && eng::req(stage, orbs)) show_log_do(orbs);
    // Read again: a log just shown may have moved the stage.
    if (eng::req(SC_INI_R(kSaveSection, kStageKey, 0), 6)) show_log_do(5);
}

std::string staff_caption(double kills) {
    static constexpr std::array<const char*, 20> roles{
        "制作人", "程序", "设计", "美术", "音乐", "剧情", "特效", "音效", "界面", "配音",
        "测试", "客服", "咕咕?", "感天动地", "谢天谢地谢", "您的朋友", "的确还行", "游戏人", "玩家", "~"};
    std::string role;
    const double k = eng::rround(kills);
    if (eng::req(kills, k) && k >= 1 && k <= 20) role = roles[static_cast<std::size_t>(k) - 1];
    return role + "\n" + kHandle;
}

o_text* show_name(enemy& e, double kills) {
    o_text* t = ef_text(e.x, e.y - e.body - 230, staff_caption(kills));
    if (!t) return nullptr;
    t->type = 1;
    // The text font: the popup's default is the number font, which has no room for words.
    t->dfont = fx_text_font();
    t->image_alpha = 0;
    return t;
}

}  // namespace game
