#include "guide/beats.h"

#include <array>
#include <string>
#include <vector>

#include "art/art.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/rooms.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "enemies/enemy_name.h"
#include "engine/gfx/draw.h"
#include "engine/world/world.h"
#include "guide/guide.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "hub/intro.h"
#include "hub/ui_logo.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr int kRed = 5;   // palette colour of red lines

enum Portrait { companion = 0, masked = 1, boss_close_up = 3 };

struct Beat {
    int did, type, mode;
    double y, line_time;
    std::vector<const char*> lines;
    std::vector<std::pair<int, int>> decorations;   // line, decoration frame
};

// The spell, read backwards, with the companion's note that it is one.
constexpr const char* kSpell = "止停间时,吧来醒\n(咒语)";

const Beat* beat_of(int n) {
    static const std::array<Beat, 20> beats{{
        // -2: the companion wakes the hero; its last line starts the tutorial run.
        {1, companion, 1, 1280, 200,
         {"喂!快醒醒!", "出大事了!\n[元素宝珠]被偷走了!", "没有宝珠\n星之剧场就会失去光芒", "我们必须把它们\n全部夺回来!",
          "小心!\n敌人已经朝这边过来了", "拿起你的枪\n准备战斗吧!", "GO"},
         {{0, 1}, {1, 2}, {2, 2}, {3, 1}, {5, 2}}},
        // -1: the masked figure's voice over the title.
        {2, masked, 3, 250, 150,
         {"-- .. ... ... .. --- -.", "不要闭上眼睛\n否则你会迷失方向", "我只是在履行\n我的使命而已",
          "那么你呢?\n还记得自己的[使命]吗?"},
         {{2, 2}, {3, 2}}},
        // 0: the first boss's taunt.
        {2, boss_close_up, 2, 150, 300, {"哈哈哈!\n就凭你也想过去?"}, {{0, 2}}},
        // 1: time stops; the bullet-time lesson.
        {1, companion, 0, 1280, 150,
         {"危险!\n我来让时间停下!", kSpell, "现在你拥有了\n[时间之心]的力量",
          "当子弹进入[红色瞄准线]时\n点击[跳跃]进入子弹时间"},
         {{0, 2}, {2, 2}}},
        // 2: what follows a boss.
        {1, companion, 0, 1280, 200, {"打败BOSS之后\n会出现各种[事件]", "大多数是[商店]\n可以用金币购买属性和武器"}, {}},
        // 3: counters. It stands below the counter chart it talks about and above the
        // continue button's caption.
        {1, companion, 1, 825, kCutinUntilPassed,
         {"这个BOSS是[圆形](石头)属性\n会被[方形](布)属性克制", "点击下方的按钮\n可以[切换武器]"}, {}},
        // 4: refresh. It hangs between the offers and the shop's bottom row, where the refresh
        // button it asks for stands.
        {1, companion, 2, 540, kCutinUntilPassed, {"点击[刷新]\n只要少量金币\n就能换一批商品"}, {}},
        // 5: sets. Its top stays clear of the offers it asks the player to buy.
        {1, companion, 0, 980, kCutinUntilPassed,
         {"出现[套装]了!\n[N1]是它的编号", "头部已经买到了\n接下来买衣服吧", "集齐套装可以获得[宝物]\n还能提升[装备购买等级]"},
         {{2, 2}}},
        // 6: reading icons.
        {1, companion, 3, 50, 300, {"点击图标可以查看它的作用\n有新东西记得看看哦"}, {}},
        // 7: the enemies panel.
        {1, companion, 2, 450, kCutinUntilPassed,
         {"[敌人]按钮会列出\n接下来出场的敌人", "参照左边的[克制表]\n选择合适的武器", "再点一次就能关闭\n暂停时也可以查看"}, {}},
        // 8: the thief is near.
        {1, companion, 0, 1280, kCutinUntilPassed,
         {"小偷就快被抓住了!", "我可以用[星之力]\n让时间之心倒流\n恢复你的生命"}, {}},
        // 9: the masked figure meets the hero.
        {2, masked, 2, 150, 80, {"你的眼神里\n充满了迷茫", "我会阻止你的"}, {}},
        // 10: dodge by moving. It hangs under the top bar, above the hero: the gun key it
        // names stands in the bottom corner, and the orb drops from above.
        {1, companion, 2, 130, kCutinUntilPassed, {"敌人发动攻击了!\n[切换武器]左右移动来躲避"}, {}},
        // 11: sideways jump.
        {1, companion, 1, 1300, kCutinUntilPassed, {"接下来的子弹\n需要[侧跳]躲开\n现在跳!"}, {}},
        // 12: the weakened lord.
        {1, companion, 2, 300, kCutinUntilPassed, {"敌人虚弱了!\n现在攻击伤害很高\n会触发子弹时间且不被减免"}, {}},
        // 13: the masked figure gets serious.
        {2, masked, 3, 150, 120, {"看来我得认真起来了"}, {{0, 2}}},
        // 14: the hero skill.
        {1, companion, 3, 400, kCutinUntilPassed, {"躲不开的攻击\n就用[必杀技]吧\n子弹时间里会回复能量"}, {}},
        // 15: the hopeless fight.
        {2, masked, 3, 150, 80, {"倒转时间需要很多星星", "那我就一直战斗", "直到你的星星", "全部耗尽为止!"},
         {{1, 1}, {2, 1}, {3, 2}}},
        // 16: the defeat; back to the theatre.
        {1, companion, 0, 1280, 160,
         {"糟糕...\n星星已经不够复活你了", "我只能用最后的星星\n把你带回过去", "回到[星之剧场]...",
          "你要努力工作\n把星星还回来哦", kSpell, "n.n"},
         {{0, 2}, {4, 1}}},
        // 17: welcome to the theatre.
        {3, companion, 3, 100, 200,
         {"欢迎回到[星之剧场]!", "在这里做什么\n都需要[星星]", "不懂的地方\n可以问问其他玩家",
          "你的使命是夺回\n被偷走的4颗[元素宝珠]!", "我先去睡一会儿了\n呼..."},
         {{3, 2}}},
    }};
    if (n < -2 || n > 17) return nullptr;
    return &beats[static_cast<std::size_t>(n + 2)];
}

obj_sp_dialog* open_beat(int n) {
    const Beat* b = beat_of(n);
    if (!b) return nullptr;
    obj_sp_dialog* p = eng::instance_create<obj_sp_dialog>(0, b->y);
    if (!p) return nullptr;
    p->depth = n == -2 ? -30001 : -20001;
    p->did = b->did;
    p->type = b->type;
    p->mode = b->mode;
    p->x = p->slide_from();
    p->ptime_end = b->line_time;
    p->textnum = static_cast<double>(b->lines.size()) - 1;
    for (std::size_t k = 0; k < b->lines.size() && k < kCutinLines; ++k) p->text[k] = b->lines[k];
    for (auto [k, d] : b->decorations) p->text_tp[static_cast<std::size_t>(k)] = d;
    return p;
}

void set_camera(double mode) {
    if (player* h = eng::first<player>()) h->camara_type = mode;
}

void gears(double count) {
    if (const player* h = eng::first<player>()) q_ppc(parts()._p_OBJ, h->x, h->y - 40, parts()._p_gear, count);
}

// The charge ring around the hero while time stops: eight turns, following it.
void charge_ring() {
    const player* h = eng::first<player>();
    if (!h) return;
    ef_ani* ring = eng::instance_create<ef_ani>(h->x, h->y + h->digy);
    ring->sprite_index = sprite_of("spr_ef_xuli");
    ring->image_xscale = ring->image_yscale = 1.5;
    ring->myid = h->id();
    ring->sp_time = 8;
    ring->depth = h->depth - 1;
}

void line_time(obj_sp_dialog& p, double t) {
    p.ptime = 0;
    p.ptime_end = t;
}

void red(obj_dialog& b) { b.text_cc = s_get_color(kRed); }

}  // namespace

void guide_do(double n, eng::Instance* self) {
    const int k = static_cast<int>(n);
    if (k != n) return;
    obj_sp_dialog* p = open_beat(k);
    if (!p) return;
    switch (k) {
        case 0:
            global.g_guide2 = 1;
            p->spr_head = sprite_of("s_boss_19");
            p->spr_body = sprite_of("s_boss_20");
            if (enemy* e = dynamic_cast<enemy*>(self)) {
                e->boss = 10;
                enemy_set_name(*e);
                e->guntime = 9;
            }
            break;
        case 1: {
            global.GAME_SPEED = 0;
            global.g_guide2 += 1;
            if (ef_flash* f = c_ef_flash(0xFFFFFF, 0.1)) {
                f->depth = -10000;
                f->true_time = 1;
            }
            if (ef_flash* f = c_ef_flash(eng::make_colour_rgb(247, 115, 255), 0.02)) {
                f->depth = 999;
                f->true_time = 1;
            }
            set_camera(6);
            break;
        }
        case 10: set_camera(6); break;
        case 14:
            if (system* s = eng::first<system>()) s->hero_energy.set(0, s->hero_energy.num(1));
            break;
        case 15:
            eng::with<enemy>([](enemy& e) {
                e.boss_skill_time.set(3, 1);
                e.gunnum = e.gunnum_max;
            });
            break;
        default: break;
    }
}

void guide_line_rule(obj_sp_dialog& p, obj_dialog& b, int k) {
    const double g = global.g_guide, g2 = global.g_guide2;
    b.ptime = p.ptime_end;
    if (p.did == 3) {
        if (k == 3) {
            red(b);
            b.ptime = 200;
            line_time(p, 200);
        }
        return;
    }
    if (g == -1 && p.did == 1 && k == 6) {
        red(b);
        b.ptime = 20;
        line_time(p, 20);
        game_mode_set(-1);
        rm_to(kRunRoom);
        if (net* client = net_find()) client->alarms[4] = 2;
        if (ef_flash* f = c_ef_flash(1, 0.1)) {
            f->true_time = 1;
            f->sp_flag = 1;
            f->depth = p.depth + 1;
        }
    } else if (g == -1 && p.did == 2 && k == 2) {
        if (ui_logo* title = eng::first<ui_logo>()) title->pp += 1;
    } else if (g == -1 && p.did == 2 && k == 3) {
        red(b);
        b.ptime = 150;
        line_time(p, 50);
        if (obj_story* story = eng::instance_create<obj_story>(0, 0)) {
            story->type = 1;
            story->depth = -30000;
        }
    } else if (g == 2 && k == 1) {
        gears(50);
        charge_ring();
        line_time(p, 80);
        red(b);
        b.ptime = 80;
    } else if (g == 2 && k == 2) {
        gears(10);
        line_time(p, 100);
        b.ptime = 100;
    } else if (g == 2 && k == 3) {
        gears(10);
        set_camera(0);
        guide_show(2);
        b.ptime = kCutinUntilPassed;
        line_time(p, kCutinUntilPassed);
    } else if (g == 16) {
        b.ptime = 230;
        line_time(p, 230);
    } else if (g == 21 && g2 > 20) {
        b.ptime = 160;
        if (k == 4) {
            red(b);
            b.ptime = 70;
            line_time(p, 70);
        } else if (k == 5) {
            if (ef_ani* veil = eng::instance_create<ef_ani>(0, 0)) {
                veil->sprite_index = sprite_of("s_ui_null");
                veil->image_alpha = 0;
                veil->depth = -100000;
            }
            if (sys_ALL* app = eng::first<sys_ALL>()) app->alarms[11] = 160;
        }
    } else if (g == 21) {
        b.ptime = 230;
        const double t = k == 1 ? 150 : k == 2 ? 60 : k == 3 ? 200 : 0;
        if (t > 0) {
            b.ptime = t;
            line_time(p, t);
        }
    }
}

}  // namespace game
