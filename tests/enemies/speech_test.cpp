// What opponents say in a running duel: the gate of the won orbs, a boss's entry line in a
// world bubble, a lord's remark on the hero's gun in a cut-in instead of its entry line, and
// the shape of the two line tables.
#include <string>

#include "bosses/lord.h"
#include "bosses/lord_texts.h"
#include "core/save_store.h"
#include "enemies/enemy_speech.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "tests/run/run_fixture.h"

namespace game::testing {
namespace {

class Speech : public RunTest {
protected:
    enemy& opponent() {
        start_duel(0);
        enemy* e = g().first<enemy>();
        EXPECT_NE(e, nullptr);
        return *e;
    }
    void win_an_orb() { SC_INI_W("game_db", "el0", 1); }
    obj_dialog* bubble_of(const enemy& e) {
        obj_dialog* found = nullptr;
        eng::with<obj_dialog>([&](obj_dialog& d) {
            if (d.myid == e.id()) found = &d;
        });
        return found;
    }
    std::string line(double row) { return eng::first<sys_ALL>()->e_dialog.get(static_cast<std::size_t>(row)).arr().get(0).text(); }
};

TEST_F(Speech, TheTablesHoldOneLineForEveryEnemyAndThirtyNineLordLines) {
    sys_ALL* app = sys_all_ensure();
    ASSERT_EQ(app->e_dialog.size(), 91u);
    for (std::size_t row = 0; row <= 90; ++row) {
        EXPECT_EQ(app->e_dialog.get(row).arr().size(), 1u) << row;
        EXPECT_FALSE(line(row).empty()) << row;
    }
    EXPECT_EQ(line(0), line(1));
    EXPECT_EQ(line(81), line(83));
    EXPECT_EQ(line(80), "$2");
    EXPECT_EQ(line(75), "$1");
    EXPECT_EQ(line(64).substr(0, 2), "$5");
    EXPECT_EQ(line(51).substr(0, 2), "$4");
    ASSERT_EQ(app->e_sp_dialog.size(), 39u);
    struct Opening {
        std::size_t index;
        const char* code;
    } openings[] = {{0, "$1"}, {7, "$1"}, {22, "$1"}, {23, "$8"}, {24, "$1"}, {25, "$2"}, {26, "$1"}, {27, "$4"},
                    {28, "$1"}, {31, "$1"}, {32, "$5"}, {35, "$5"}, {36, "$8"}, {38, "$5"}};
    for (const Opening& o : openings)
        EXPECT_EQ(app->e_sp_dialog.get(o.index).text().substr(0, 2), o.code) << o.index;
    for (std::size_t k = 8; k <= 21; ++k) EXPECT_EQ(app->e_sp_dialog.get(k).text().find('$'), std::string::npos) << k;
}

TEST_F(Speech, ABossSaysItsFirstTraitsLineOverItsHeadOnceAnOrbIsWon) {
    enemy& e = opponent();
    e.boss = 12;
    e.boss2 = 30;
    boss_talk(e);
    EXPECT_EQ(bubble_of(e), nullptr);   // no orb yet: silence
    win_an_orb();
    boss_talk(e);
    obj_dialog* b = bubble_of(e);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text, line(12));
    EXPECT_EQ(b->real_location, 2);
    EXPECT_EQ(b->text_len, 300);
    EXPECT_EQ(b->type, -1);
    EXPECT_EQ(b->fix_y, e.digy - e.heady - 80);
    EXPECT_EQ(b->depth, e.depth - 1);
    EXPECT_EQ(e.logid, b->id());
}

TEST_F(Speech, ALordGreetsARemarkedGunInACutinAndOtherwiseSpeaksWhenArmed) {
    struct Case {
        double lord, gun;
        double portrait;   // -1: no cut-in, the entry line instead
        std::size_t remark;
    } cases[] = {{66, 28, 16, 0}, {66, 5, -1, 0}, {65, 53, 15, 27}, {68, 45, 18, 31}, {58, 28, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lord);
        TearDown();
        SetUp();
        win_an_orb();
        start_duel(0);
        set_v2s(2, 100000);
        g().world().destroy_all<enemy>();
        global.g_gunid = c.gun;
        enemy* e = eng::instance_create<enemy>(570, 809);
        big_boss_set(*e, c.lord);
        // The entrance speaks as it opens; the fight begins when it ends.
        ASSERT_TRUE(g().step_until([&] { return e->ntime >= 2 || e->pp == 1; }, 10));
        const obj_sp_dialog* cut = g().first<obj_sp_dialog>();
        if (c.portrait >= 0) {
            ASSERT_NE(cut, nullptr);
            EXPECT_EQ(cut->type, c.portrait);
            EXPECT_EQ(cut->mode, 3);
            EXPECT_EQ(cut->ptime_end, 150);
            EXPECT_EQ(cut->text[0], eng::first<sys_ALL>()->e_sp_dialog.get(c.remark).text());
        }
        ASSERT_TRUE(g().step_until([&] { return e->pp == 1; }, 600));   // the longest entrance runs about 450 frames
        if (c.portrait >= 0) {
            EXPECT_EQ(bubble_of(*e), nullptr);
            // The serpent's entrance takes the entry line over itself.
            EXPECT_EQ(e->talk_flag, c.lord == 68 ? 2 : 0);
        } else {
            EXPECT_EQ(cut, nullptr);
            obj_dialog* b = bubble_of(*e);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text, line(c.lord));
            EXPECT_EQ(e->talk_flag, 2);
        }
    }
}

// An opponent's fields come back from a snapshot and the console writes them, so its lord id
// may be anything: only the lords have an entry row of their own and a parting line.
TEST_F(Speech, OnlyALordIdHasALordsEntryLineAndPartingLine) {
    for (std::size_t id : {0, 12, 57, 72, 120}) EXPECT_EQ(lord_entry_line(id), "$1") << id;
    EXPECT_EQ(lord_entry_line(58), "喵!\n这里是我的舞台");
    EXPECT_EQ(lord_entry_line(71), "还想查看我的能力?");
    struct Case {
        double big_boss;
        int line;   // the parting line's index, -1 for none
    } cases[] = {{61, 11}, {82, 37}, {88, 38}, {12, -1}, {57, -1}, {-3, -1}, {61.5, -1}, {75, -1}, {1e12, -1}};
    enemy& e = opponent();
    win_an_orb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.big_boss);
        g().world().destroy_all<obj_dialog>();
        e.big_boss = c.big_boss;
        big_boss_dialog_die(e);
        obj_dialog* b = bubble_of(e);
        if (c.line < 0) {
            EXPECT_EQ(b, nullptr);
        } else {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text, eng::first<sys_ALL>()->e_sp_dialog.get(static_cast<std::size_t>(c.line)).text());
        }
    }
}

}  // namespace
}  // namespace game::testing
