// A new player's walk through the hub: the tab bar's tabs and corners, every theatre button on
// the page where it acts, the page arrows and flicks, and the screens they open with their own
// buttons, closed again with their close button and with Back. Each tap must do what its rules
// name; one that does nothing, or opens a screen that draws nothing or a notice that reads like
// a debug line, fails naming the button and the page.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "achievements/ui_medal.h"
#include "art/art.h"
#include "core/ui_3dinfo.h"
#include "companions/ui_elf.h"
#include "core/save_store.h"
#include "core/ui_music.h"
#include "core/ui_notice.h"
#include "effects/screen_fx.h"
#include "engine/audio/sound.h"
#include "engine/input/keys.h"
#include "engine/util/numtext.h"
#include "growth/wallet.h"
#include "guide/obj_sp_dialog.h"
#include "hub/obj_nova.h"
#include "hub/sys_dic.h"
#include "hub/ui_setting.h"
#include "objects/system.h"
#include "online/ui_high.h"
#include "online/ui_message.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/server_process.h"

namespace game::testing {
namespace {

// Words no player text holds: a screen or notice showing one was left unfinished.
bool unfinished(const std::string& s) {
    for (const char* w : {"TODO", "todo", "not built", "placeholder", "未实现", "未完成", "debug"})
        if (s.find(w) != std::string::npos) return true;
    return false;
}
// Every notice a player reads is in Chinese: a box with no character beyond ASCII is a debug line.
bool debug_like(const std::string& s) {
    if (s.empty() || unfinished(s)) return true;
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// What a tap may do, as the rules name it. Empty members are not checked.
struct Effect {
    const char* opens = nullptr;      // an instance of this object type exists afterwards
    const char* box = nullptr;        // the newest message box's text begins with this
    const char* talk = nullptr;       // the companion types a line beginning with this
    const char* field = nullptr;      // a field of the theatre ("name" or "name.index") ...
    double value = 0;                 // ... holds this afterwards
    bool prompt = false;              // a text prompt is open
    bool sound = false;               // a sound of the button's own played
    bool inert = false;               // nothing at all: no box, no screen, no sound, no field
};

class HubWalk : public TheatreTest {
public:
    // The openers in the screen tables reach the theatre through these.
    using TheatreTest::go_page;
    using TheatreTest::lv;
    using TheatreTest::tap_button;
    using TheatreTest::tap_theatre;
    using TheatreTest::g;

protected:
    // A new player meets the hub with the intro's cut-in: tap it away as a player would.
    void through_intro() {
        for (int k = 0; k < 60 && g->exists<obj_sp_dialog>(); ++k) {
            g->tap(200, 1000);
            g->step(20);
        }
        ASSERT_FALSE(g->exists<obj_sp_dialog>()) << "the hub intro never let the player through";
        g->step(10);
        learn_incidental_sounds();
    }
    void learn_incidental_sounds() {
        // What a box makes heard as it opens, what the companion makes heard as it types and
        // what the arena's fighters make heard on their own are no button's sound: learn them.
        int n = plays();
        g->step(240);
        for (const std::string& name : sound_names_since(n)) incidental_.insert(name);
        n = plays();
        s_call_info(0, "测试");
        g->step(3);
        for (const std::string& name : sound_names_since(n)) incidental_.insert(name);
        close_boxes();
        g->step(2);
        n = plays();
        nova_talk(200, "测试测试测试");
        g->step(30);
        for (const std::string& name : sound_names_since(n)) incidental_.insert(name);
    }
    std::set<std::string> incidental_;
    std::vector<std::string> sound_names_since(int n) const {
        std::vector<std::string> out;
        int k = 0;
        for (const eng::AudioCall& c : g->audio().calls())
            if (c.kind == eng::AudioCall::Kind::play && k++ >= n) out.push_back(c.name);
        return out;
    }
    // Sounds since the n-th play that are a button's own: not a box's, not the arena's, and
    // not the chime of a star landing on the counter (sound 16 set to pitch 2 as it starts).
    int own_sounds_since(int n) const {
        const eng::SoundData* chime = eng::sounds().get(sound_of_number(16));
        const std::vector<eng::AudioCall>& calls = g->audio().calls();
        // A play with no voice gets no pitch call; the chimes come in bursts that can run out
        // of voices, so a sound 16 counts as a chime unless it was set to another pitch.
        auto chime_pitch = [&](std::size_t at) {
            for (std::size_t j = at + 1; j < calls.size() && j <= at + 3; ++j)
                if (calls[j].kind == eng::AudioCall::Kind::pitch && calls[at].voice >= 0 && calls[j].id == calls[at].voice)
                    return calls[j].pitch == 2;
            return true;
        };
        int own = 0, k = 0;
        for (std::size_t at = 0; at < calls.size(); ++at) {
            const eng::AudioCall& c = calls[at];
            if (c.kind != eng::AudioCall::Kind::play || k++ < n) continue;
            // The arena's fighters shoot and reload on their own, with every gun's sounds.
            const bool gunfire = c.name.rfind("snd_qq", 0) == 0;
            if (gunfire || incidental_.count(c.name) || (chime && c.name == chime->name && chime_pitch(at))) continue;
            ++own;
        }
        return own;
    }
    // Every live instance, by id, with its type.
    static std::map<double, std::string> census() {
        std::map<double, std::string> m;
        eng::world().with<eng::Instance>([&](eng::Instance& i) { m[i.id()] = std::string(i.object_name()); });
        return m;
    }
    static std::map<std::string, std::string> fields_of(const eng::Instance& inst) {
        std::map<std::string, std::string> m;
        for (const std::string& f : inst.field_names()) m[f] = inst.get_field(f).text();
        return m;
    }
    // A field moved: numbers by more than an easing's last creep, anything else when it differs.
    static bool moved(const std::string& a, const std::string& b) {
        char* ea = nullptr;
        char* eb = nullptr;
        const double x = std::strtod(a.c_str(), &ea), y = std::strtod(b.c_str(), &eb);
        if (!a.empty() && !b.empty() && *ea == 0 && *eb == 0) return std::fabs(x - y) > 0.05;
        return a != b;
    }
    int plays() const { return g->audio().count(eng::AudioCall::Kind::play); }
    std::string sounds_since(int n) const {
        std::string out;
        int k = 0;
        for (const eng::AudioCall& c : g->audio().calls())
            if (c.kind == eng::AudioCall::Kind::play && k++ >= n) out += c.name + "@" + eng::num_to_text(c.pitch) + " ";
        return out;
    }
    // Types of the instances present now that were not before.
    static std::set<std::string> new_types(const std::map<double, std::string>& before) {
        std::set<std::string> s;
        for (const auto& [id, name] : census())
            if (!before.count(id)) s.insert(name);
        return s;
    }
    // Draw calls and texts some instances add to a frame: the frame drawn with them hidden, then shown.
    struct Own {
        int calls = 0;
        std::vector<std::string> texts;
    };
    Own own_drawing(const std::vector<double>& parts) {
        auto show = [&](bool on) {
            for (double id : parts)
                if (eng::Instance* p = eng::world().find(id)) p->visible = on;
        };
        show(false);
        g->step();
        const std::size_t without = g->drawn().size();
        const std::vector<std::string> hidden = g->texts();
        std::multiset<std::string> base(hidden.begin(), hidden.end());
        show(true);
        g->step();
        Own o;
        o.calls = static_cast<int>(g->drawn().size()) - static_cast<int>(without);
        for (const std::string& t : g->texts()) {
            auto it = base.find(t);
            if (it != base.end()) base.erase(it);
            else o.texts.push_back(t);
        }
        return o;
    }
    // A screen worth the name (with the helpers that draw parts of it) draws a good number of
    // shapes and some words, none unfinished.
    void expect_drawn(eng::Instance* inst, const std::string& where, std::vector<double> helpers = {}) {
        ASSERT_NE(inst, nullptr) << where;
        helpers.push_back(inst->id());
        const Own o = own_drawing(helpers);
        EXPECT_GE(o.calls, 8) << where << ": " << inst->object_name() << " draws next to nothing";
        EXPECT_FALSE(o.texts.empty()) << where << ": " << inst->object_name() << " shows no word";
        for (const std::string& t : o.texts) EXPECT_FALSE(unfinished(t)) << where << ": drew \"" << t << "\"";
    }
    double theatre_field(const std::string& f) const {
        const auto dot = f.find('.');
        if (dot == std::string::npos) return lv->get_field(f).num();
        return lv->get_field(f.substr(0, dot)).arr().num(std::stoul(f.substr(dot + 1)));
    }
    static std::string companion_line() {
        const obj_nova* n = eng::first<obj_nova>();
        return n ? n->talk_str : "";
    }
    // Taps theatre button k where it stands and checks the effect; `where` names the case.
    void walk_button(int k, const Effect& e, const std::string& where) {
        const auto before = census();
        const int boxes = g->count<ui_info>();
        const int sounds = plays();
        std::map<std::string, std::string> lv_before = fields_of(*lv);
        tap_theatre(k);
        g->step(3);
        const std::set<std::string> made = new_types(before);
        const bool boxed = g->count<ui_info>() > boxes;
        if (e.inert) {
            EXPECT_FALSE(boxed) << where << " opened the box \"" << box_text() << "\"";
            for (const char* screen : {"ui_notice", "ui_music", "ui_medal", "ui_3dinfo", "ui_elf", "ui_setting",
                                       "ui_message", "ui_start", "sys_dic", "ui_high"})
                EXPECT_FALSE(made.count(screen)) << where << " opened " << screen;
            EXPECT_EQ(own_sounds_since(sounds), 0) << where << " played " << sounds_since(sounds);
            EXPECT_FALSE(g->prompt()) << where << " opened a prompt";
            for (const char* f : {"vt", "hero_id", "show_ability", "ex_show", "ex2_show", "starting", "dotype",
                                  "auto_get", "ability_type", "canbe_use", "show_pet", "shutup", "quest_combo"})
                EXPECT_EQ(lv->get_field(f).text(), lv_before[f]) << where << " changed " << f;
            return;
        }
        if (e.opens) {
            eng::Instance* s = first_named(e.opens);
            EXPECT_NE(s, nullptr) << where << " opened no " << e.opens;
            if (s) {
                g->step(30);
                expect_drawn(s, where);
            }
        }
        if (e.box) {
            EXPECT_TRUE(boxed) << where << " opened no box";
            const std::string t = box_text();
            EXPECT_EQ(t.rfind(e.box, 0), 0u) << where << " opened \"" << t << "\"";
            EXPECT_FALSE(debug_like(t)) << where << " box \"" << t << "\"";
        } else if (ui_info* b = newest_box(); boxed && b && b->sp_id <= 0) {
            // A box that shows a won item carries no text of its own; any other speaks.
            EXPECT_FALSE(debug_like(box_text())) << where << " box \"" << box_text() << "\"";
        }
        if (e.talk) {
            EXPECT_EQ(companion_line().rfind(e.talk, 0), 0u) << where << ": the companion says \"" << companion_line() << "\"";
        }
        if (e.field) {
            EXPECT_EQ(theatre_field(e.field), e.value) << where << ": " << e.field;
        }
        if (e.prompt) {
            EXPECT_NE(g->prompt(), nullptr) << where << " opened no prompt";
        }
        if (e.sound) {
            EXPECT_GT(own_sounds_since(sounds), 0) << where << " played no sound of its own: " << sounds_since(sounds);
        }
    }
    // Closes what a case left open: boxes, a prompt, screens, and lets the theatre rest.
    void tidy() {
        if (g->prompt()) g->cancel_prompt();
        g->step(2);
        close_boxes();
        for (const char* screen : {"ui_notice", "ui_music", "ui_medal", "ui_3dinfo", "ui_elf", "ui_pinfo", "ui_setting", "ui_message"})
            if (eng::Instance* s = first_named(screen)) eng::instance_destroy(*s);
        g->step(3);
        close_boxes();
        g->step(2);
    }
};

// ---- the theatre's buttons -------------------------------------------------------------------

struct ButtonCase {
    int button;
    int page;
    const char* prep;   // "" none, "help", "extras", "panel", "hero1", "broke", "show", "offers", "finished"
    Effect effect;
};

std::string case_name(const ButtonCase& c) {
    return "button " + std::to_string(c.button) + " on page " + std::to_string(c.page) +
           (c.prep[0] ? std::string(" (") + c.prep + ")" : "");
}

// A new save with a thousand stars: what each button does for it.
const ButtonCase kNewPlayer[] = {
    // hall: services, companion, trays, medal
    {1, 2, "", {.talk = "每天都可以收获大量星星哦！"}},
    {2, 2, "", {.opens = "ui_notice"}},
    {3, 2, "", {.prompt = true, .sound = true}},
    {4, 2, "", {.opens = "ui_music"}},
    {31, 2, "", {.talk = "好吧\n那我先关闭话痨模式了", .field = "shutup", .value = 1, .sound = true}},
    {31, 2, "", {.talk = "嘿\n嗨起来！", .field = "shutup", .value = 0, .sound = true}},
    {39, 2, "", {.field = "ex_show", .value = 1, .sound = true}},
    {40, 2, "help", {.box = "是否想要回到游戏最开始?", .sound = true}},
    {41, 2, "help", {.box = "需要收集任意一个宝珠", .sound = true}},
    {42, 2, "help", {.box = "需要收集任意两个宝珠", .sound = true}},
    {43, 2, "help", {.box = "需要收集任意三个宝珠", .sound = true}},
    {44, 2, "help", {.box = "需要收集任意四个宝珠", .sound = true}},
    {45, 2, "help", {.talk = "<", .sound = true}},   // a hidden badge not yet earned, by name
    {39, 2, "help", {.field = "ex_show", .value = 0, .sound = true}},
    {47, 2, "", {.field = "ex2_show", .value = 1, .sound = true}},
    {48, 2, "extras", {.field = "glog_tips", .value = 0, .sound = true}},
    {49, 2, "extras", {.field = "miti_tips", .value = 0, .sound = true}},
    {50, 2, "extras", {.inert = true}},
    {51, 2, "extras", {.inert = true}},
    {47, 2, "extras", {.field = "ex2_show", .value = 0, .sound = true}},
    {46, 2, "", {.opens = "ui_medal", .sound = true}},
    // the heroes on the hall page
    {19, 2, "", {.field = "hero_id", .value = 1, .sound = true}},
    {18, 2, "", {.field = "hero_id", .value = 0, .sound = true}},
    {18, 2, "", {.field = "hero_id", .value = 12, .sound = true}},
    {19, 2, "", {.field = "hero_id", .value = 0, .sound = true}},
    {20, 2, "", {.inert = true}},   // hero 0 is unlocked and already the chosen one
    {20, 2, "hero1", {.box = "\n星星解锁:800"}},
    {21, 2, "", {.field = "show_ability", .value = 1, .sound = true}},
    {21, 2, "panel", {.field = "show_ability", .value = 0, .sound = true}},
    // On this page 22 and 25 lie under the inbox and settings corners: they are walked on the
    // heroes page.
    {23, 2, "panel", {.field = "ability.1", .value = 1, .sound = true}},
    {24, 2, "panel", {.field = "ability.2", .value = 1, .sound = true}},
    {23, 2, "", {.inert = true}},   // the talent buttons wait for the panel
    {29, 2, "", {.inert = true}},
    // the heroes page
    {22, 1, "panel", {.field = "ability.0", .value = 1, .sound = true}},
    {25, 1, "panel", {.field = "ability.3", .value = 1, .sound = true}},
    {19, 1, "", {.field = "hero_id", .value = 1, .sound = true}},
    {18, 1, "", {.field = "hero_id", .value = 0, .sound = true}},
    {21, 1, "", {.field = "show_ability", .value = 1, .sound = true}},
    {26, 1, "panel", {.opens = "ui_3dinfo", .sound = true}},
    {27, 1, "panel", {.inert = true}},   // no full-talent treasure earned yet
    {28, 1, "panel", {.field = "ability_type", .value = 1, .sound = true}},
    {28, 1, "panel", {.field = "ability_type", .value = 0, .sound = true}},
    {29, 1, "panel", {.opens = "ui_3dinfo", .sound = true}},
    {30, 1, "panel", {.inert = true}},   // no constellation pet shown yet
    {26, 1, "", {.inert = true}},
    // the arena
    {0, 0, "", {.opens = "ui_setting"}},   // the theatre's own button 0 lies under the settings corner
    {17, 0, "offers", {.box = "是否观看广告免费抽取1次物品？"}},
    {8, 0, "", {.box = "已开启辅助自动10连抽", .field = "auto_get", .value = 1}},
    {8, 0, "", {.field = "auto_get", .value = 0}},
    {5, 0, "", {.field = "dotype", .value = 5, .sound = true}},
    {6, 0, "show", {.box = "正在进行演出"}},
    {16, 0, "show", {}},
    {7, 0, "broke", {.box = "星星不足"}},
    // the quest centre
    {32, 3, "", {.inert = true}},   // open quests cannot be claimed
    {33, 3, "", {.inert = true}},
    {34, 3, "", {.inert = true}},
    {35, 3, "", {.inert = true}},
    {32, 3, "finished", {.box = "\n是否使用特殊奖励?"}},
    {36, 3, "", {.box = "连锁奖励是指在一局之内"}},
    {37, 3, "", {.box = "是否刷新所有任务?"}},
    {37, 3, "broke", {.box = "星星不足"}},
    {38, 3, "", {.box = "是否现在领取世界任务？"}},
    {1, 3, "", {.talk = "每天都可以收获大量星星哦！"}},
    {2, 3, "", {.opens = "ui_notice"}},
    {4, 3, "", {.opens = "ui_music"}},
    {31, 3, "", {.field = "shutup", .value = 1, .sound = true}},
    {39, 3, "", {.inert = true}},   // the trays open only on the hall page
    {47, 3, "", {.inert = true}},
};

class HubWalkButtons : public HubWalk {
protected:
    void prepare(const std::string& prep) {
        if (prep == "help") {
            if (lv->ex_show != 1) tap_theatre(39);
        } else if (prep == "extras") {
            if (lv->ex2_show != 1) tap_theatre(47);
        } else if (prep == "panel") {
            if (lv->show_ability != 1) tap_theatre(kBtnTalentPanel);
        } else if (prep == "hero1") {
            tap_theatre(kBtnHeroNext);
        } else if (prep == "broke") {
            // Between shows: nothing pending for a second.
            int calm = 0;
            ASSERT_TRUE(g->step_until([&] {
                const bool idle = lv->starting == 0 && lv->alarms[0] < 0 && lv->alarms[2] < 0;
                return (calm = idle ? calm + 1 : 0) >= 60;
            }, 900));
            close_boxes();   // the last show's prize
            set_v2s(51, 10);
            SC_INI_W("game_db", "d_star", 10);
        } else if (prep == "show") {
            ASSERT_TRUE(g->step_until([&] { return lv->starting > 0 && lv->alarms[0] < 0; }, 200));
        } else if (prep == "offers") {
            if (sys_ALL* app = g->first<sys_ALL>()) app->noad = 1;
        } else if (prep == "finished") {
            SC_INI_STR_W("game_db", "q_sta0", "1");
        }
        g->step(2);
        // What the preparing taps said (the companion's lines aside) is not the case's answer.
        if (prep == "help" || prep == "extras" || prep == "panel" || prep == "hero1") close_boxes();
        g->step();
    }
    void undo(const std::string& prep) {
        if (prep == "broke") {
            set_v2s(51, 1000);
            SC_INI_W("game_db", "d_star", 1000);
        } else if (prep == "hero1") {
            tap_theatre(kBtnHeroPrev);
        } else if (prep == "panel") {
            lv->show_ability = 0;   // as the tab bar closes it
        }
        tidy();
    }
};

TEST_F(HubWalkButtons, EveryTheatreButtonDoesWhatItsRulesSayForANewPlayer) {
    ASSERT_NE(enter(1000), nullptr);
    through_intro();
    for (const ButtonCase& c : kNewPlayer) {
        const std::string where = case_name(c);
        SCOPED_TRACE(where);
        go_page(c.page);
        prepare(c.prep);
        walk_button(c.button, c.effect, where);
        if (c.button == 16) {
            // The skip ends the show (unless its fight ended by itself in the same steps).
            EXPECT_TRUE(lv->alarms[2] >= 0 || lv->starting == 0) << where << " did not end the show";
        }
        tidy();
        undo(c.prep);
    }
}

TEST_F(HubWalkButtons, ArrowsAndFlicksWalkThePagesAndTheButtonsOffTheRoomStayInert) {
    ASSERT_NE(enter(1000), nullptr);
    through_intro();
    const char* names[4] = {"arena", "heroes", "hall", "quests"};
    for (int page = 0; page < 4; ++page) {
        go_page(page);
        g->step(30);
        shot(std::string("walk_theatre_") + names[page] + ".png");
    }
    // The arrows move one page with a sound and stop at both ends.
    struct Arrow {
        int button;
        double from, to;
    };
    const Arrow arrows[] = {{kBtnPageUp, 3, 2}, {kBtnPageUp, 2, 1}, {kBtnPageUp, 1, 0}, {kBtnPageUp, 0, 0},
                            {kBtnPageDown, 0, 1}, {kBtnPageDown, 1, 2}, {kBtnPageDown, 2, 3}, {kBtnPageDown, 3, 3}};
    for (const Arrow& a : arrows) {
        const std::string where = "button " + std::to_string(a.button) + " on page " + std::to_string(int(a.from));
        go_page(a.from);
        g->step(2);
        const int sounds = plays();
        tap_theatre(a.button);
        EXPECT_EQ(lv->vt, a.to) << where;
        EXPECT_GT(own_sounds_since(sounds), 0) << where << " played no sound";
        EXPECT_EQ(lv->arrow_time, -180 + 1) << where;
        settle();
    }
    // A flick moves one page the way the finger goes, from every page, and stops at the ends.
    struct Flick {
        double from, dy, to;
    };
    const Flick flicks[] = {{0, -20, 1}, {1, -20, 2}, {2, -20, 3}, {3, -20, 3}, {3, 20, 2}, {2, 20, 1}, {1, 20, 0}, {0, 20, 0}};
    for (const Flick& f : flicks) {
        go_page(f.from);
        flick(f.dy);
        EXPECT_EQ(lv->vt, f.to) << "a flick of " << f.dy << " on page " << f.from;
        settle();
    }
    // Buttons 9-13 stand off the room; 52 and 53 are past the scanned table.
    go_page(2);
    for (int k = 9; k <= 13; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        EXPECT_EQ(lv->btn_x.num(kk), -99) << "button " << k;
        EXPECT_EQ(lv->btn_y.num(kk), -99) << "button " << k;
        walk_button(k, {.inert = true}, "button " + std::to_string(k) + " on page 2");
    }
    for (int k = 52; k <= 53; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        if (lv->btn_x.size() <= kk) continue;
        walk_button(k, {.inert = true}, "button " + std::to_string(k) + " on page 2");
    }
}

// ---- the tab bar and the screens ------------------------------------------------------------

// How a screen is reached and left.
struct ScreenCase {
    const char* name;
    std::function<void(HubWalk&)> open;
    int close_button;         // its close button, -1 none
    bool back_closes;         // Back closes it; otherwise the tab bar asks whether to quit
    bool tab = false;         // a tab's screen: another tab closes it
    // Whether button k takes presses as the screen stands (empty: every placed button).
    std::function<bool(eng::Instance&, int)> live = {};
    std::vector<int> order = {};   // the buttons to walk, in this order (empty: all, by index)
    // State the screen keeps outside its fields, as text (empty: none).
    std::function<std::string(eng::Instance&)> state = {};
};

class HubWalkScreens : public HubWalk {
protected:
    eng::Instance* screen(const char* name) { return first_named(name); }
    // Steps until the screen takes taps (its fade-in done).
    void until_shown(eng::Instance* s) {
        g->step_until([&] {
            const eng::Value a = s->get_field("pp");
            return s->image_alpha >= 0.99 && a.num() != 9;
        }, 200);
        g->step(40);
    }
    bool gone_or_closing(const char* name) {
        eng::Instance* s = screen(name);
        return !s || s->get_field("pp").num() == 9;
    }
    bool until_gone(const char* name) {
        return g->step_until([&] { return screen(name) == nullptr; }, 400);
    }
    // Taps every button of the screen's table that stands on the screen and takes presses, in
    // turn, and fails on one that changes nothing: no watched field beyond the clocks, no hidden
    // state, no new instance, no sound of its own, no box, no prompt, no change of the words.
    void probe(const ScreenCase& c) {
        int tapped = 0, others = 0;   // buttons walked; buttons besides the close button
        for (int step = 0;; ++step) {
            if (!c.order.empty() && step >= static_cast<int>(c.order.size())) break;
            const int k = c.order.empty() ? step : c.order[static_cast<std::size_t>(step)];
            eng::Instance* s = screen(c.name);
            if (!s) {
                c.open(*this);
                s = screen(c.name);
                ASSERT_NE(s, nullptr) << c.name << " does not reopen";
                until_shown(s);
            }
            const double n = s->get_field("btn_num").num();
            others = static_cast<int>(n) - (c.close_button >= 0 ? 1 : 0);
            if (k >= n) break;
            if (k == c.close_button || (c.live && !c.live(*s, k))) continue;
            const auto kk = static_cast<std::size_t>(k);
            const double x = s->get_field("btn_x").arr().num(kk), y = s->get_field("btn_y").arr().num(kk);
            if (x <= 0 || x > 720 || y <= 0 || y > 1280) continue;   // not on the screen now
            const std::string where = std::string(c.name) + " button " + std::to_string(k);
            // Watched: the screen's fields and the app controller's, which several buttons set.
            // Fields and words that move by themselves are left out of the comparison, and so
            // is the press bookkeeping every tap leaves behind.
            auto watched = [&](eng::Instance& scr) {
                auto m = fields_of(scr);
                if (eng::Instance* app = first_named("sys_ALL"))
                    for (const auto& [f, v] : fields_of(*app)) m["sys_ALL." + f] = v;
                return m;
            };
            const auto a = watched(*s);
            const std::vector<std::string> words_a = g->texts();
            g->step(3);
            const auto b = watched(*s);
            const std::vector<std::string> words_b = g->texts();
            std::set<std::string> clocks = {"i", "j", "btnid", "btn_s", "press_hit", "anioy", "tomove", "drag_y", "bu_y_start"};
            for (const auto& [f, v] : a)
                if (b.at(f) != v) clocks.insert(f);
            const std::string state_b = c.state ? c.state(*s) : "";
            const auto before = census();
            const int sounds = plays();
            const int boxes = g->count<ui_info>();
            g->tap(x, y);
            g->step(3);
            ++tapped;
            std::string why;
            if (own_sounds_since(sounds) > 0) why += "sound " + sounds_since(sounds);
            if (g->count<ui_info>() > boxes) why += "box ";
            if (g->prompt()) why += "prompt ";
            for (const std::string& t : new_types(before)) why += "new " + t + " ";
            if (screen(c.name) != s) {
                why += "closed ";
            } else {
                for (const auto& [f, v] : watched(*s))
                    if (!clocks.count(f) && b.count(f) && moved(b.at(f), v)) why += f + " ";
                if (c.state && c.state(*s) != state_b) why += "state ";
            }
            if (words_a == words_b && g->texts() != words_b) why += "words ";
            const bool acted = !why.empty();
            EXPECT_TRUE(acted) << where << " at (" << x << ", " << y << ") does nothing";
            // A tap on a screen belongs to it: the tab bar under it must not answer too.
            for (const char* tab : {"ui_start", "sys_dic", "ui_high"}) {
                if (tab != std::string(c.name)) {
                    EXPECT_FALSE(new_types(before).count(tab)) << where << " also opened the tab screen " << tab;
                }
            }
            if (g->count<ui_info>() > boxes) {
                EXPECT_FALSE(debug_like(box_text())) << where << " box \"" << box_text() << "\"";
            }
            // Put back what the button opened over the screen.
            if (g->prompt()) g->cancel_prompt();
            g->step(2);
            close_boxes();
            for (const auto& [id, name] : census())
                if (!before.count(id) && name != c.name)
                    if (eng::Instance* o = eng::world().find(id); o && o->is<par_ui>()) eng::instance_destroy(*o);
            g->step(3);
            close_boxes();
            if (gone_or_closing(c.name)) until_gone(c.name);
        }
        if (others > 0) {
            EXPECT_GT(tapped, 0) << c.name << ": no button of it stands on the screen";
        }
    }
    // The screen's close button and Back, each from a freshly opened screen.
    void leave(const ScreenCase& c) {
        const std::string where = std::string(c.name);
        if (c.close_button >= 0) {
            eng::Instance* s = screen(c.name);
            const auto kk = static_cast<std::size_t>(c.close_button);
            g->tap(s->get_field("btn_x").arr().num(kk), s->get_field("btn_y").arr().num(kk));
            EXPECT_TRUE(until_gone(c.name)) << where << ": its close button leaves it open";
            c.open(*this);
            s = screen(c.name);
            ASSERT_NE(s, nullptr) << where << " does not reopen";
            until_shown(s);
        }
        const int boxes = g->count<ui_info>();
        g->tap_key(eng::keys::back);
        g->step(2);
        if (c.back_closes) {
            EXPECT_TRUE(until_gone(c.name)) << where << ": Back leaves it open";
            EXPECT_EQ(g->count<ui_info>(), boxes) << where << ": Back also opened \"" << box_text() << "\"";
        } else {
            EXPECT_EQ(box_text(), "是否直接退出游戏？") << where << ": Back";
            close_boxes();
            g->step(2);
            EXPECT_NE(screen(c.name), nullptr) << where << ": Back closed it";
        }
    }
    // Tabs leave it by another tab: the theatre's.
    void leave_by_tab(const ScreenCase& c) {
        if (!screen(c.name)) return;
        tap_button(kTabTheatre);
        EXPECT_TRUE(g->exists<ef_down_change>()) << c.name << ": the theatre tab swept no curtain";
        EXPECT_TRUE(gone_or_closing(c.name)) << c.name << ": the theatre tab leaves it open";
        EXPECT_TRUE(until_gone(c.name)) << c.name;
        EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
    }
    std::map<std::string, int> shots_;
    void walk(const ScreenCase& c) {
        SCOPED_TRACE(c.name);
        const auto before = census();
        c.open(*this);
        eng::Instance* s = screen(c.name);
        ASSERT_NE(s, nullptr) << c.name << " did not open";
        until_shown(s);
        // Objects that came with the screen and draw parts of it (not particles and effects,
        // which come and go by themselves).
        std::vector<double> helpers;
        for (const auto& [id, name] : census())
            if (!before.count(id) && name != c.name && name.rfind("ef_", 0) != 0) helpers.push_back(id);
        expect_drawn(s, c.name, helpers);
        // One picture per walk of a screen: the second walk of a name is its second page.
        const int nth = ++shots_[c.name];
        shot(std::string("walk_") + c.name + (nth > 1 ? "_" + std::to_string(nth) : "") + ".png");
        probe(c);
        if (!screen(c.name)) c.open(*this);
        s = screen(c.name);
        ASSERT_NE(s, nullptr);
        until_shown(s);
        leave(c);
        if (c.tab) leave_by_tab(c);
        tidy();
    }
};

// The encyclopedia opened on one of its quadrants' pages.
template <int Quadrant>
void dic_page(HubWalk& w) {
    w.tap_button(kTabDictionary);
    sys_dic* d = eng::first<sys_dic>();
    if (!d) return;
    w.g->step_until([&] { return d->pp == 0 && d->anitime > 1.2; }, 300);
    static constexpr double kX[4] = {180, 540, 180, 540}, kY[4] = {320, 320, 960, 960};
    w.g->tap(kX[Quadrant], kY[Quadrant]);
    EXPECT_TRUE(w.g->step_until([&] { return d->pp == 2; }, 300)) << "quadrant " << Quadrant << " opened no page";
}

// The settings screen on one of its tabs.
template <int Tab>
void settings_tab(HubWalk& w) {
    if (!eng::exists<ui_setting>()) w.tap_button(kBtnSettings);
    ui_setting* s = eng::first<ui_setting>();
    if (!s) return;
    w.g->step_until([&] { return s->image_alpha >= 1; }, 200);
    w.g->step(5);
    w.g->tap(s->btn_x.num(Tab), s->btn_y.num(Tab));
    w.g->step(5);
}
bool settings_live(eng::Instance& s, int k) { return static_cast<ui_setting&>(s).entry_live(k); }
// The header's buttons and the rows, and on the first walk the tabs last (they leave the tab).
std::vector<int> settings_order(bool header) {
    std::vector<int> o;
    if (header) o = {3, 4};
    for (int k = 6; k < 41; ++k) o.push_back(k);
    if (header) o.insert(o.end(), {1, 2, 0});
    return o;
}

// Normal mode under the drum's pointer, then the launch button.
void open_difficulty_page(HubWalk& w) {
    SC_INI_STR_W("game_db", "ui_start_y", "348");
    w.tap_button(kTabSortie);
    ui_start* s = eng::first<ui_start>();
    if (!s) return;
    w.g->step_until([&] { return s->pp == kStartChoose && s->ms >= 2 && s->bu_sp == 0; }, 400);
    w.g->step(30);
    w.g->tap(s->btn_x.num(0), s->btn_y.num(0));
    EXPECT_TRUE(w.g->step_until([&] { return s->uitime2 > 0.95; }, 300)) << "launch in normal mode opened no difficulty page";
}

TEST_F(HubWalkScreens, EveryTabAndCornerOpensADrawnScreenWhoseButtonsActAndWhichClosesAgain) {
    ASSERT_NE(enter(1000), nullptr);
    through_intro();
    const ScreenCase cases[] = {
        // The mode page: launch refuses speed mode without a network; the difficulty
        // buttons and the samsara button wait for the difficulty page.
        {"ui_start", [](HubWalk& w) { w.tap_button(kTabSortie); }, -1, true, true,
         [](eng::Instance& s, int k) { return k == 0 || (k == 1 && s.get_field("pp").num() == kStartHard); }},
        // The difficulty page of normal mode: up, down, back (launching would leave the hub).
        {"ui_start", open_difficulty_page, -1, true, true, {}, {2, 3, 1}},
        {"sys_dic", [](HubWalk& w) { w.tap_button(kTabDictionary); }, -1, true, true},
        // Each quadrant's page with its own buttons; the scene page's practice run (4) would
        // leave the hub. A list's own tab is walked after another one.
        {"sys_dic", dic_page<0>, -1, true, true, {}, {1, 2, 3, 0}},
        {"sys_dic", dic_page<1>, -1, true, true, {}, {0, 1, 2, 3, 5, 6}},
        {"sys_dic", dic_page<3>, -1, true, true, {}, {1, 2, 0, 3, 4}},
        // The page arrows of the ranking stop at its ends; the record button waits for a ranking.
        {"ui_high", [](HubWalk& w) { w.tap_button(kTabLeague); }, -1, true, true,
         [](eng::Instance& s, int k) {
             const auto& h = static_cast<ui_high&>(s);
             if (k == 3) return h.page_index > 0;
             if (k == 7) return h.battle_state == 2 || h.battle_state == 3;
             return true;
         }},
        // Settings keeps its entries of all three tabs in one table; only the shown tab's act,
        // so each tab is walked on its own.
        {"ui_setting", settings_tab<0>, 5, true, false, settings_live, settings_order(true)},
        {"ui_setting", settings_tab<1>, 5, true, false, settings_live, settings_order(false)},
        {"ui_setting", settings_tab<2>, 5, true, false, settings_live, settings_order(false)},
        {"ui_message", [](HubWalk& w) { w.tap_button(kBtnInbox); }, 0, true, false},
    };
    for (const ScreenCase& c : cases) walk(c);
}

TEST_F(HubWalkScreens, TheScreensTheTheatreOpensHaveWorkingButtonsAndClose) {
    ASSERT_NE(enter(1000), nullptr);
    through_intro();
    auto from = [](int page, int button, std::function<void(HubWalk&)> before = {}) {
        return [=](HubWalk& w) {
            auto& t = w;
            t.go_page(page);
            if (before) before(w);
            t.tap_theatre(button);
        };
    };
    auto panel = [](HubWalk& w) {
        auto& t = w;
        if (t.lv->show_ability != 1) t.tap_theatre(kBtnTalentPanel);
    };
    const ScreenCase cases[] = {
        {"ui_notice", from(2, 2), 0, true},
        // The first row is the track already playing: it is walked again after the second.
        {"ui_music", from(2, 4), 0, true, false, {}, {1, 2, 4, 3}},
        // Empty grid slots and the page arrows of a one-page grid wait for entries.
        {"ui_medal", from(2, 46), 20, true, false,
         [](eng::Instance& s, int k) {
             auto& m = static_cast<ui_medal&>(s);
             if (k < 20) return m.grid_id.num(static_cast<std::size_t>(k)) != 0;
             if (k == 21 || k == 22) return m.page_max > 0;
             return true;
         },
         // An entry first, so the search panel has a medal to take as its base.
         {0, 23, 25, 26, 27, 28, 31, 32, 29, 30, 33, 34, 28, 21, 22, 24},
         [](eng::Instance& s) {
             const auto& m = static_cast<ui_medal&>(s);
             return eng::num_to_text(m.ms.com_type) + "|" + m.ms.base_com_str;
         }},
        {"ui_3dinfo", from(1, kBtnHeroCard, panel), -1, true},
    };
    for (const ScreenCase& c : cases) walk(c);
}

// A save that has played a while: orbs, a finished quest, a chain waiting, a full-talent
// treasure and the constellation pet shown, and plenty of stars and moons.
class HubWalkRich : public HubWalkScreens {
protected:
    void SetUp() override {
        restart([] {
            for (int k = 0; k < 4; ++k) SC_INI_W("game_db", "el" + std::to_string(k), 1);
            SC_INI_W("game_db", "canbe_use0", 0);
            SC_INI_W("game_db", "canbe_use10", 1);
            SC_INI_W("game_db", "g_guide_r", 1);
            SC_INI_W("game_db", "d_moon", 50);
        });
    }
    // Answers the newest box: slot 0 the first button (OK), 1 the second.
    void answer_newest(int slot) { answer(newest_box(), slot); }
};

TEST_F(HubWalkRich, PurchasesAndClaimsGoThroughForASeasonedSave) {
    ASSERT_NE(enter(100000), nullptr);
    through_intro();
    // The help entries read once the orbs are held.
    go_page(2);
    tap_theatre(39);
    const char* help[4] = {"可以看到敌人说的话啦~", "领主战开始后可以看到", "有概率触发<祝福>和<诅咒>事件", "网络事件里可以选择"};
    for (int m = 0; m < 4; ++m) {
        walk_button(41 + m, {.box = help[m], .sound = true}, "button " + std::to_string(41 + m) + " on page 2 (4 orbs)");
        tidy();
    }
    tap_theatre(39);
    // Hero 1: the unlock question, OK, stars paid; a second press chooses it.
    tap_theatre(kBtnHeroNext);
    const double stars = get_v2s(51);
    walk_button(kBtnHeroChoose, {.box = "\n星星解锁:800"}, "button 20 on page 2 (hero 1 locked)");
    answer_newest(0);
    EXPECT_EQ(lv->hero_islock, 0) << "the unlock answer left hero 1 locked";
    EXPECT_EQ(get_v2s(51), stars - 800);
    walk_button(kBtnHeroChoose, {.sound = true}, "button 20 on page 2 (hero 1 unlocked)");
    EXPECT_EQ(global.g_hero, 1);
    tidy();
    tap_theatre(kBtnHeroPrev);
    // Hero 0's treasure is earned: the wear switch; hero 10's pet shows the elf screen.
    go_page(1);
    tap_theatre(kBtnTalentPanel);
    walk_button(kBtnWear, {.field = "canbe_use", .value = 1, .sound = true}, "button 27 on page 1 (treasure earned)");
    walk_button(kBtnWear, {.field = "canbe_use", .value = 0, .sound = true}, "button 27 on page 1 (treasure worn)");
    walk_button(kBtnElfScreen, {.opens = "ui_elf", .sound = true}, "button 30 on page 1 (pet shown)");
    tidy();
    // The elf screen's own buttons, its close button and Back.
    walk({"ui_elf", [](HubWalk& w) { w.tap_theatre(kBtnElfScreen); }, kElfClose, true});
    if (lv->show_ability != 1) tap_theatre(kBtnTalentPanel);
    // A show bought with OK over a running one.
    go_page(0);
    walk_button(kBtnOutfitShow, {.field = "dotype", .value = 6, .sound = true}, "button 6 on page 0");
    ASSERT_TRUE(g->step_until([&] { return lv->starting > 0; }, 200));
    walk_button(kBtnTrainingShow, {.box = "正在进行演出"}, "button 7 on page 0 (show running)");
    answer_newest(0);
    EXPECT_EQ(lv->dotype, 7) << "the interrupt answer started no training show";
    tidy();
    // The quest centre: a finished quest claimed the special way, the chain, the refresh.
    go_page(3);
    SC_INI_STR_W("game_db", "q_sta1", "1");
    const double moons = get_moon();
    walk_button(kBtnClaim0 + 1, {.box = "\n是否使用特殊奖励?"}, "button 33 on page 3 (finished)");
    answer_newest(0);
    EXPECT_EQ(SC_INI_STR_R("game_db", "q_sta1", "0"), "2") << "the special claim left the quest unclaimed";
    EXPECT_GT(get_moon(), moons);
    SC_INI_STR_W("game_db", "q_cb", "2");
    walk_button(kBtnChain, {.box = "获得连锁奖励#[星星X1000]"}, "button 36 on page 3 (chain of 2)");
    tidy();
    const double re = lv->quest_re;
    walk_button(kBtnRefresh, {.box = "是否刷新所有任务?"}, "button 37 on page 3");
    answer_newest(0);
    EXPECT_EQ(lv->quest_re, re + 1) << "the refresh answer refreshed nothing";
    tidy();
    // Held for 61 steps the refresh button refreshes by itself, with no question.
    const eng::ViewRect v = eng::view_get();
    g->press(lv->btn_x.num(kBtnRefresh) - v.x, lv->btn_y.num(kBtnRefresh) - v.y);
    g->step(63);
    g->release();
    g->step(3);
    EXPECT_EQ(lv->quest_re, re + 2) << "button 37 held on page 3 refreshed nothing";
    EXPECT_EQ(newest_box(), nullptr) << "button 37 held on page 3 asked \"" << box_text() << "\"";
    tidy();
}

// ---- from the title --------------------------------------------------------------------------

// A new player from the very first screen: the title, its voice and crack intro, into the
// tutorial run, given up from the pause ring, and into the theatre with its intro; there every
// tab opens its screen.
TEST_F(HubWalkScreens, ANewPlayerFromTheTitleReachesTheTheatreAndItsTabs) {
    ServerProcess srv{in_process_options()};
    ASSERT_TRUE(srv.start()) << srv.error();
    net_set_servers(srv.base_url(), srv.base_url());
    g->tap(360, 640);
    g->tap(360, 640);
    g->step(125);
    g->tap(360, 640);
    ASSERT_TRUE(run_until([&] { return g->first<ui_logo>() && g->first<ui_logo>()->pp == kLogoMenu; }, 20));
    ASSERT_TRUE(until_requests_settle());
    close_boxes();
    g->step(2);
    g->tap(200, 1215);   // consent
    g->tap(kLogoStartX, kLogoButtonY);
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 5000)) << "the title never led into the tutorial";
    net_reset_servers();
    // Give the tutorial up from the pause ring: its first entry, then OK.
    ASSERT_TRUE(g->step_until([&] { return g->first<system>() && global.GAME_STOP == 0 && !g->exists<obj_sp_dialog>(); }, 3000));
    for (int tries = 0; tries < 20 && g->world().room() == kRunRoom; ++tries) {
        close_boxes();
        g->tap(kPauseX, kPauseY);
        g->step(20);
        if (global.GAME_STOP != 1) continue;
        const system* run = g->first<system>();
        g->tap(run->btn_x.num(0), run->btn_y.num(0));
        g->step(5);
        if (ui_info* box = newest_box()) {
            g->step_until([&] { return box->image_alpha >= 0.9; }, 200);
            g->tap(box->btn_x.num(0), box->btn_y.num(0));
        }
        g->step(40);
    }
    ASSERT_EQ(g->world().room(), kHubRoom) << "giving the tutorial up did not lead to the theatre";
    g->step(3);
    no_offer_popup();
    lv = g->first<sys_level>();
    ASSERT_NE(lv, nullptr);
    settle();
    // What the theatre shows on arrival is read and closed as a player would: the notes
    // board with its close button, a box with its last button, the intro's cut-in by taps.
    for (int k = 0; k < 40; ++k) {
        if (ui_notice* board = g->first<ui_notice>()) {
            g->step(40);
            g->tap(board->btn_x.num(0), board->btn_y.num(0));
            g->step_until([&] { return !g->exists<ui_notice>(); }, 200);
        } else if (ui_info* box = newest_box(); box && !box->is_wait()) {
            g->step_until([&] { return box->image_alpha >= 0.9; }, 200);
            const int slots = static_cast<int>(box->btn_num);
            g->tap(box->btn_x.num(slots - 1), box->btn_y.num(slots - 1));
            g->step(20);
        } else if (g->exists<obj_sp_dialog>()) {
            g->step_until([&] { return !g->exists<obj_sp_dialog>(); }, 3000);   // its lines keep their own time
        } else {
            g->step(30);
            if (!g->exists<ui_notice>() && !newest_box() && !g->exists<obj_sp_dialog>()) break;
        }
    }
    ASSERT_FALSE(g->exists<ui_notice>() || newest_box() || g->exists<obj_sp_dialog>()) << "the arrival never let the player in: board " << g->exists<ui_notice>()
        << ", box \"" << box_text() << "\", cut-in " << g->exists<obj_sp_dialog>();
    shot("walk_newcomer_theatre.png");
    const char* screens[4] = {"ui_start", "", "sys_dic", "ui_high"};
    for (int t : {kTabSortie, kTabDictionary, kTabLeague}) {
        tap_button(t);
        eng::Instance* s = screen(screens[t]);
        ASSERT_NE(s, nullptr) << "tab " << t << " opened no " << screens[t];
        until_shown(s);
        expect_drawn(s, std::string("tab ") + std::to_string(t));
    }
    tap_button(kTabTheatre);
    EXPECT_TRUE(until_gone("ui_high"));
    EXPECT_EQ(global.G_MAIN_UI, kTabTheatre);
}

}  // namespace
}  // namespace game::testing
