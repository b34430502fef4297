// What a player reads on the screens of a run, at the 450 x 800 desktop window: each screen
// reached as a player reaches it, every line it is checked to be at least a readable
// line tall, the words of a screen clear of each other, the texts of a card inside the card.
// Each case leaves a picture, readable_<name>_450.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/design_space.h"
#include "core/run_log.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_3dinfo.h"
#include "core/ui_button.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/image.h"
#include "engine/util/numtext.h"
#include "equipment/sys_event.h"
#include "equipment/ui_bag.h"
#include "equipment/ui_item.h"
#include "objects/enemy.h"
#include "player/energy.h"
#include "run/lord_result.h"
#include "run/map_entry.h"
#include "run/ui_glog.h"
#include "run/ui_pass.h"
#include "tests/equipment/floor_shop_fixture.h"
#include "tests/support/readable.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// How tall one line of a text painted on a card stands, in the card's own pixels.
double canvas_line(const eng::DrawCall& c) {
    const int was = eng::draw_get_font();
    eng::draw_set_font(c.font);
    const double h = eng::string_height("字") * c.yscale;
    eng::draw_set_font(was);
    return h;
}

// A card painted off-screen, w x h pixels, one of its pixels shown `shown` design pixels tall.
struct Card {
    double w = 0, h = 0, shown = 1;
};

class ReadableScreens : public ShopTest {
public:
    // The run log opened from the pause ring, its newest row tapped: that row's card.
    ui_3dinfo* card_from_log(double kind, double id) {
        start_duel(0);
        add_glog(kind, id);
        tap_pause();
        g().step(30);
        g().tap(run()->btn_x.num(9), run()->btn_y.num(9));
        ui_glog* log = g().first<ui_glog>();
        EXPECT_NE(log, nullptr);
        if (!log || !g().step_until([&] { return log->image_alpha >= 1; }, 100)) return nullptr;
        g().step();
        g().tap(360, 210);
        return settled_card();
    }
    // The pause ring's bag, treasure `id` in it.
    void bag_open(double id) {
        start_duel(0);
        hero()->db_item.set(static_cast<std::size_t>(id), 1);
        tap_pause();
        g().tap(run()->btn_x.num(5), run()->btn_y.num(5));
        g().step(35);
    }
    // The bag's icon of treasure `id` pressed and held for `frames`.
    bool hold_in_bag(double id, int frames) {
        bag_open(id);
        const ui_item* icon = nullptr;
        eng::with<ui_item>([&](ui_item& it) { if (it.type == id) icon = &it; });
        EXPECT_NE(icon, nullptr);
        if (!icon) return false;
        const DesignMap m = DesignMap::now();
        g().press((icon->x - m.vx) / m.sxs, (icon->y - m.vy) / m.sys);
        g().step(frames);
        return true;
    }
    // Treasure `id` held on its bag icon until its card opens.
    ui_3dinfo* card_from_bag(double id) {
        if (!hold_in_bag(id, 21)) return nullptr;
        g().release();
        return settled_card();
    }
    // The card opened, at rest, its faces painted again in the frame looked at.
    ui_3dinfo* settled_card() {
        ui_3dinfo* card = nullptr;
        g().step_until([&] { return (card = g().first<ui_3dinfo>()) && card->image_alpha >= 1; }, 60);
        g().step(30);
        if (card) card->painted_by = nullptr;
        g().step();
        return card;
    }
    // The run log opened from the pause ring over a few entries.
    void log_open() {
        start_duel(0);
        add_glog(kGlogAwake, 23);
        add_glog(kGlogTreasure, 10);
        tap_pause();
        g().step(30);
        g().tap(run()->btn_x.num(9), run()->btn_y.num(9));
        g().step(60);
    }
    // A shop of `kind` at rest, its information cards painted again in the frame looked at.
    void shop_at_rest(double kind) {
        into_walk();
        hero()->head_id = 3;   // a whole outfit, so the worn card shows its set line too
        hero()->body_id = 3;
        sys_choose& s = open(kind, 5000);
        g().step(60);
        shop_cards_free(s);
        s.re_surf = 1;
        g().step();
    }
    void pause_at_rest() {
        start_duel(0);
        tap_pause();
        g().step(100);
    }
    // The pause menu's quest list, its four slots holding the quests whose lines run longest
    // (a two-part mode prefix, a boss's name, a scene's name, the longest rating), whatever
    // the save held before.
    void quests_open() {
        const char* quests[] = {"11|4", "15|3|45", "17|3|7", "13|4"};
        for (int k = 0; k < 4; ++k) SC_INI_STR_W("game_db", "q_str" + std::to_string(k), quests[k]);
        pause_at_rest();
        for (std::size_t k = 0; k < 4; ++k) ASSERT_EQ(run()->quest_str.get(k).text(), quests[k]);
        g().tap(run()->btn_x.num(2), run()->btn_y.num(2));
        g().step(60);
    }
    // The wheel after a boss floor, fully grown.
    void wheel_at_rest() {
        start_duel(0);
        set_v2s(1, 5);
        sys_event& w = *open_sys_event();
        g().step(static_cast<int>(w.btn_num) * 6 + 12);
    }
    // Lord 58 fighting, its badge banner shown.
    void lord_fighting() {
        enemy* e = stage_lord(58);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        g().step(200);
    }
    // The map's lord (58, on a white plate) fought as a run reaches it, its rating rows on
    // and its panel fully open.
    void lord_fight() {
        setting("show_rate", 1);
        start_duel(0);
        enemy* lord = await_lord();
        ASSERT_NE(lord, nullptr);
        ASSERT_EQ(lord->big_boss, 58);
        ASSERT_TRUE(g().step_until([&] { return run()->atime3 >= 4.99; }, 900));
        g().step(30);
    }
    // A duel with the corner toggles tapped on, the fire side held with auto-fire set, in a
    // no-death run (as the medal's entry makes it) whose gun-switch bullet time cools down.
    void hud_labels() {
        start_duel(0);
        setting("autoshot", 1);
        run()->nodie_mode = 1;
        hero()->ako_26_cd = 600;
        g().tap(kSkipX, kSkipY);
        g().step();
        g().tap(kHoldX, kHoldY);
        g().step();
        g().press(150, 700);
        ASSERT_TRUE(g().step_until([&] { return run()->auto_shot > 25; }, 60));
        // The auto-skip label at the far end of its jiggle.
        ASSERT_TRUE(g().step_until([&] { return std::abs(std::sin(run()->atime)) > 0.99; }, 100));
    }
    // A map entered at difficulty 4: its intro banner with three scene-effect cards turned.
    void map_banner() {
        start_duel(0);
        set_v2s(9, 4);
        map_sp_do();
        ASSERT_TRUE(g().step_until([&] { return run()->atime7 >= 1.6; }, 300));
    }
    // Hero 12 in a duel, head kills filling its reserve, which the key passes on to the
    // meter until it stands past its second tier.
    void hero12_key() {
        start_duel(0);
        global.g_hero = 12;
        playerskill_ini();
        const eng::GArray& e = run()->hero_energy;
        for (int k = 0; k < 30; ++k) playerskill_add(3);
        ASSERT_TRUE(g().step_until([&] { return e.num(0) >= 20; }, 900));
    }
    // Lord 58 beaten outright, its result presented.
    void lord_result() {
        enemy* e = stage_lord(58);
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 700));
        g().step(60);
        e->big_boss_life = 0;
        e->hp = 0;
        e->boss_wudi = 0;
        ASSERT_TRUE(g().step_until([&] { return g().exists<ui_result>(); }, 600));
        ui_result* r = g().first<ui_result>();
        ASSERT_TRUE(g().step_until([&] { return r->pp == 8; }, 2000));
        g().step(20);
    }
    // The result closed with its button: the next-map choice, fully shown.
    void next_map() {
        lord_result();
        if (HasFatalFailure()) return;
        g().tap(570, 1060);
        ASSERT_TRUE(g().step_until([&] {
            const ui_pass* d = g().first<ui_pass>();
            return d && d->image_alpha >= 1;
        }, 300));
        g().step(5);
    }
    // Hero 10's bag turned to its elves view.
    void bag_elves() {
        SC_INI_W("game_db", "g_hero", 10);   // the hero the theatre last chose
        bag_open(3);
        const ui_bag* bag = g().first<ui_bag>();
        ASSERT_NE(bag, nullptr);
        g().tap(bag->btn_x.num(5), bag->btn_y.num(5));
        g().step(80);
    }
    // The last text drawn on the screen that contains `word`.
    const eng::DrawCall* text_with(const std::string& word) { return last_text_with(g().drawn(), word); }
    void pictures(const std::string& name) {
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(800, 450), shot_path("readable_" + name + "_450.png")));
        EXPECT_TRUE(eng::image_save_png(g().shot_frame(1024, 576), shot_path("readable_" + name + "_576.png")));
    }
};

struct Screen {
    const char* name;
    void (*reach)(ReadableScreens&);
    // Words the screen draws (a drawn text containing one counts), each checked.
    std::vector<std::string> (*words)(ReadableScreens&);
    Card card;              // the texts painted on cards in the frame looked at, when w > 0
    bool in_ring = false;   // each word stands inside the ring of the disc drawn at its place
    const char* plate = nullptr;   // the first word stands on the sprite of this name, readable
                                   // against it and covered by nothing drawn after it
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class ReadableScreen : public ReadableScreens, public ::testing::WithParamInterface<Screen> {};

std::vector<std::string> none(ReadableScreens&) { return {}; }
std::vector<std::string> shop_words(ReadableScreens&) { return {"长按", "敌人", "装备", "离开", "刷新"}; }
std::vector<std::string> chest_words(ReadableScreens&) { return {"长按", "敌人", "装备", "离开"}; }
std::vector<std::string> pause_words(ReadableScreens&) {
    std::vector<std::string> w;
    for (int k = 0; k < 10; ++k) w.push_back(s_get_str(20, 30 + k));
    return w;
}
std::vector<std::string> quest_words(ReadableScreens& t) {
    std::vector<std::string> w;
    for (std::size_t k = 0; k < 4; ++k) w.push_back(t.run()->quest_text.get(k).text());
    return w;
}
std::vector<std::string> wheel_words(ReadableScreens& t) {
    std::vector<std::string> w;
    const sys_event* e = t.g().first<sys_event>();
    for (std::size_t k = 0; e && k < static_cast<std::size_t>(e->btn_num); ++k) w.push_back(e->text.get(k).text());
    return w;
}
std::vector<std::string> log_words(ReadableScreens& t) {
    std::vector<std::string> w = {"记录总数"};
    const ui_glog* log = t.g().first<ui_glog>();
    for (std::size_t k = 0; log && k < static_cast<std::size_t>(log->log_num); ++k) {
        const std::string line = log->row_line.get(static_cast<std::size_t>(log->kFirstRow) + k).text();
        if (!line.empty()) w.push_back(line);
    }
    return w;
}
std::vector<std::string> bag_words(ReadableScreens&) { return {"查看详情", "生命", "攻击:"}; }
std::vector<std::string> tooltip_words(ReadableScreens&) { return {s_get_str(13, 3), s_get_str(14, 3)}; }
std::vector<std::string> badge_words(ReadableScreens& t) { return {t.run()->boss_ac_info}; }
std::vector<std::string> hud_label_words(ReadableScreens&) {
    return {"自动跳过事件", "子弹球\n停止攻击", "自动开火中(设置中可关闭)", "不死小强生效中", "切枪子弹时间"};
}
// The cards' effect lines, side by side.
std::vector<std::string> map_banner_words(ReadableScreens&) {
    std::vector<std::string> w;
    for (double k = 1; k <= 3; ++k) w.push_back(get_ss_name(global.GAME_MAP, k + 30));
    return w;
}
std::vector<std::string> hero12_words(ReadableScreens& t) {
    const eng::GArray& e = t.run()->hero_energy;
    return {e.get(4).text(), eng::num_to_text(e.num(0)) + "/" + eng::num_to_text(e.num(1))};
}
// The lord's name, the hero's HP count under the hearts and the skill key's energy.
std::vector<std::string> lord_fight_words(ReadableScreens& t) {
    const system& s = *t.run();
    return {s.bosstxt, eng::num_to_text(get_v2s(2)) + "/" + eng::num_to_text(s.gphpmax),
            eng::num_to_text(s.hero_energy.num(0)) + "/" + eng::num_to_text(s.hero_energy.num(1))};
}
std::vector<std::string> goal_words(ReadableScreens&) { return {"复活次数", "受伤程度", "命中概率", "战斗耗时"}; }
std::vector<std::string> next_map_words(ReadableScreens&) { return {"接下来要前往？", "遗迹深海", "荆棘丘陵", "返回星星剧场"}; }
std::vector<std::string> elves_words(ReadableScreens&) { return {"精灵详情", "X 1", "装备/精灵"}; }

constexpr Card kFace{453, 220, 1}, kLean{450, 220, 140.0 / 220};

const Screen kScreens[] = {
    {"treasure_card", [](ReadableScreens& t) { ASSERT_NE(t.card_from_bag(3), nullptr); }, none, kFace},
    {"treasure_card_from_log", [](ReadableScreens& t) { ASSERT_NE(t.card_from_log(kGlogTreasure, 57), nullptr); }, none,
     kFace},
    {"bag", [](ReadableScreens& t) { t.bag_open(3); }, bag_words, {}},
    {"bag_tooltip", [](ReadableScreens& t) { ASSERT_TRUE(t.hold_in_bag(3, 12)); }, tooltip_words, {}},
    {"enemy_card", [](ReadableScreens& t) { ASSERT_NE(t.card_from_log(kGlogAwake, 23), nullptr); }, none, kFace},
    {"shop", [](ReadableScreens& t) { t.shop_at_rest(kShopPlain); }, shop_words, kLean},
    {"chest", [](ReadableScreens& t) { t.shop_at_rest(kShopChest); }, chest_words, {}},
    {"elf_shop", [](ReadableScreens& t) { t.shop_at_rest(kShopElf); }, shop_words, {}},
    {"pause", [](ReadableScreens& t) { t.pause_at_rest(); }, pause_words, {}},
    {"quests", [](ReadableScreens& t) { t.quests_open(); }, quest_words, {}},
    {"run_log", [](ReadableScreens& t) { t.log_open(); }, log_words, {}},
    {"event_wheel", [](ReadableScreens& t) { t.wheel_at_rest(); }, wheel_words, {}},
    {"lord_badge", [](ReadableScreens& t) { t.lord_fighting(); }, badge_words, {}},
    {"lord_result", [](ReadableScreens& t) { t.lord_result(); }, goal_words, {}, true},
    {"next_map", [](ReadableScreens& t) { t.next_map(); }, next_map_words, {}},
    {"bag_elves", [](ReadableScreens& t) { t.bag_elves(); }, elves_words, {}},
    {"lord_fight", [](ReadableScreens& t) { t.lord_fight(); }, lord_fight_words, {}, false, "spr_name_plate"},
    {"hud_labels", [](ReadableScreens& t) { t.hud_labels(); }, hud_label_words, {}},
    {"map_banner", [](ReadableScreens& t) { t.map_banner(); }, map_banner_words, {}},
    {"hero12_key", [](ReadableScreens& t) { t.hero12_key(); }, hero12_words, {}},
};

int brightness(const eng::Rgba& c) { return c.r + c.g + c.b; }

// The inner edge of a disc's ring, in its picture's widths.
constexpr double kRingInner = 0.82 * 0.46;

TEST_P(ReadableScreen, EveryLineReadsInTheSmallWindowAndKeepsToItsPlace) {
    const Screen& screen = GetParam();
    screen.reach(*this);
    if (HasFatalFailure()) return;
    // The words on the screen: each drawn, a readable line tall, and none over another.
    std::vector<TextBox> boxes;
    const std::vector<std::string> words = screen.words(*this);
    for (const std::string& word : words) {
        EXPECT_FALSE(word.empty());
        if (word.empty()) continue;
        const eng::DrawCall* seen = text_with(word);
        ASSERT_NE(seen, nullptr) << word;
        EXPECT_GE(design_line_height(*seen), kLegibleLine - 1e-6) << word;
        const TextBox b = text_box(*seen);
        for (const TextBox& o : boxes) EXPECT_FALSE(b.meets(o)) << word << " runs into another word";
        boxes.push_back(b);
        if (!screen.in_ring) continue;
        double ring = 0;
        for (const eng::DrawCall& c : g().drawn())
            if (c.sprite_name == "spr_ui_circle" && std::hypot(c.x - seen->x, c.y - seen->y) < 1)
                ring = std::max(ring, kRingInner * eng::sprite_get_width(c.sprite) * c.xscale);
        EXPECT_LE(std::hypot(b.r - b.l, b.b - b.t) / 2, ring) << word << " runs over its ring";
    }
    // The texts on the cards: a readable line tall as shown, and inside their card.
    if (screen.card.w > 0) {
        int painted = 0;
        for (const eng::DrawCall& c : g().drawn()) {
            if (c.kind != eng::DrawKind::text || c.target == eng::kScreen || c.text.empty()) continue;
            ++painted;
            const double line = canvas_line(c);
            EXPECT_GE(line * screen.card.shown, kLegibleLine - 1e-6) << c.text;
            // A line's box holds a sixth of a line of space above and below its characters.
            const TextBox b = text_box(c);
            const double space = line / 6;
            EXPECT_GE(b.l, -0.5) << c.text;
            EXPECT_LE(b.r, screen.card.w + 0.5) << c.text;
            EXPECT_GE(b.t, -space) << c.text;
            EXPECT_LE(b.b, screen.card.h + space) << c.text;
        }
        EXPECT_GT(painted, 0);
    }
    if (screen.plate) {
        // The frame pictured, then the word found in it and looked at in the picture.
        const eng::Image shot = g().shot_frame(800, 450);
        const std::vector<eng::DrawCall>& drawn = g().drawn();
        const eng::DrawCall* name = last_text_with(drawn, words.at(0));
        ASSERT_NE(name, nullptr) << words[0];
        const std::size_t at = static_cast<std::size_t>(name - drawn.data());
        const TextBox line = text_box(drawn[at]);
        const double space = (line.b - line.t) / 6;
        const TextBox ink{line.l, line.t + space, line.r, line.b - space};
        const eng::DrawCall* plate = nullptr;
        for (std::size_t k = 0; k < at; ++k)
            if (drawn[k].sprite_name == screen.plate) plate = &drawn[k];
        ASSERT_NE(plate, nullptr) << screen.plate;
        const TextBox on{plate->x, plate->y, plate->x + plate->w * plate->xscale, plate->y + plate->h * plate->yscale};
        EXPECT_TRUE(ink.l >= on.l && ink.r <= on.r && ink.t >= on.t && ink.b <= on.b) << "off its plate";
        for (std::size_t k = at + 1; k < drawn.size(); ++k) {
            const eng::DrawCall& c = drawn[k];
            if (c.target != eng::kScreen || c.kind != eng::DrawKind::rectangle) continue;
            const TextBox r{std::min(c.x, c.x2), std::min(c.y, c.y2), std::max(c.x, c.x2), std::max(c.y, c.y2)};
            EXPECT_FALSE(r.meets(ink)) << words[0] << " is covered by a box drawn after it";
        }
        // In the picture its white letters are edged with dark, whatever the plate's colour.
        const DesignMap m = DesignMap::now();
        const double k = 450.0 / kDesignWidth;
        int white = 0, dark = 0;
        for (int y = static_cast<int>((ink.t - m.vy) / m.sys * k); y < (ink.b - m.vy) / m.sys * k; ++y)
            for (int x = static_cast<int>((ink.l - m.vx) / m.sxs * k); x < (ink.r - m.vx) / m.sxs * k; ++x) {
                if (!shot.contains(x, y)) continue;
                const int b = brightness(shot.at(x, y));
                white += b > 3 * 235;
                dark += b < 3 * 60;
            }
        EXPECT_GT(white, 20) << words[0];
        EXPECT_GT(dark, white / 2) << words[0] << " does not stand out from its plate";
    }
    // The shop's cards are painted again for the picture's renderer.
    if (sys_choose* s = g().first<sys_choose>()) {
        shop_cards_free(*s);
        s->re_surf = 1;
    }
    const std::string picture = "readable_" + std::string(screen.name) + "_450.png";
    EXPECT_TRUE(eng::image_save_png(g().shot_frame(800, 450), shot_path(picture)));
}

// The elves view's grade rows: each grey star carries its gun's number a readable line tall, and
// no number runs into its neighbour's, in the rows of 16 too.
TEST_F(ReadableScreens, TheBagsGradeRowsNumberEachGunReadablyAndApart) {
    bag_elves();
    if (HasFatalFailure()) return;
    const DesignMap m = DesignMap::now();
    std::vector<TextBox> numbers;
    for (const eng::DrawCall& c : g().drawn()) {
        if (c.kind != eng::DrawKind::text || c.target != eng::kScreen || c.y < m.room_y(850) || c.y > m.room_y(1140))
            continue;
        if (c.text.empty() || c.text.find_first_not_of("0123456789") != std::string::npos) continue;
        const double gun = std::stod(c.text);
        EXPECT_TRUE(gun >= 2 && gun <= 56) << c.text;   // gun 1 is always in the collection
        EXPECT_GE(design_line_height(c), kLegibleLine - 1e-6) << c.text;
        const TextBox b = text_box(c);
        for (const TextBox& o : numbers) EXPECT_FALSE(b.meets(o)) << c.text << " runs into its neighbour";
        numbers.push_back(b);
    }
    EXPECT_EQ(numbers.size(), 55u);
    pictures("bag_grades");
}

// A new track's banner sliding in while the event wheel is open: its title and credit line
// read, and the wheel's skip hint and the hint's band lie clear of both.
TEST_F(ReadableScreens, TheMusicBannerOverTheEventWheelReadsAndTheSkipHintLeavesItUncovered) {
    wheel_at_rest();
    show_bgm(25);   // the longest credit line
    g().step(100);
    const eng::DrawCall* title = text_with(run()->music_name);
    const eng::DrawCall* credit = text_with(run()->music_by);
    const eng::DrawCall* hint = text_with("空白处长按1秒跳过事件");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(credit, nullptr);
    ASSERT_NE(hint, nullptr);
    for (const eng::DrawCall* c : {title, credit, hint})
        EXPECT_GE(design_line_height(*c), kLegibleLine - 1e-6) << c->text;
    std::vector<TextBox> covers = {text_box(*hint)};
    for (const eng::DrawCall& c : g().drawn())
        if (c.sprite_name == "spr_whitebg")
            covers.push_back({c.x, c.y, c.x + eng::sprite_get_width(c.sprite) * c.xscale,
                              c.y + eng::sprite_get_height(c.sprite) * c.yscale});
    ASSERT_GT(covers.size(), 1u);
    for (const TextBox& cover : covers) {
        EXPECT_FALSE(cover.meets(text_box(*title))) << "the title is covered";
        EXPECT_FALSE(cover.meets(text_box(*credit))) << "the credit line is covered";
    }
    pictures("wheel_music");
}

INSTANTIATE_TEST_SUITE_P(RunScreens, ReadableScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::testing
