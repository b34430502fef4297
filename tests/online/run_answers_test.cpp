// The run's answers that the network client carries out, played in a real duel: the time
// star bought from the pause ring, and declining the extra stars after a run.
#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
#include "core/run_values.h"
#include "guide/sys_guide.h"
#include "objects/ef_ani.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "run/rooms.h"
#include "tests/online/client_fixture.h"

namespace game::testing {
namespace {

class RunAnswers : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // Nothing answers: these answers need no server.
        net_set_servers("http://127.0.0.1:9/", "http://127.0.0.1:9/");
        art_load();
        if (!eng::exists<sys_ban>()) g->world().create<sys_ban>(0, 0);
        g->world().create<sys_guide>(0, 0);
        link = start();
        net_close_boxes();
    }
    system* run() { return g->first<system>(); }
    // The time star's seal effect, or null.
    ef_ani* seal() {
        ef_ani* found = nullptr;
        eng::with<ef_ani>([&](ef_ani& e) {
            if (!found && e.sprite_index == sprite_of("spr_ss_icon")) found = &e;
        });
        return found;
    }
    player* hero() { return g->first<player>(); }
    enemy* foe() { return g->first<enemy>(); }

    // A normal-mode duel with the opponent at its post and nothing holding the pause.
    void start_duel() {
        game_mode_set(0);
        rm_to(kRunRoom);
        g->step();
        ASSERT_NE(run(), nullptr);
        run()->alarms[1] = 1;
        g->step();
        ASSERT_TRUE(g->step_until([&] { return foe() && foe()->pp == 1 && global.g_save_pause == 0; }, 300));
        global.GAME_PP = 0;
    }
    // Pauses, presses the time star and confirms its box, as the player does.
    void buy_time_star() {
        g->tap(kPauseX, kPauseY);
        ASSERT_EQ(global.GAME_STOP, 1);
        g->tap(run()->btn_x.num(10), run()->btn_y.num(10));
        ui_info* box = nullptr;
        eng::with<ui_info>([&](ui_info& b) { box = &b; });
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->my_back_id, 40) << box->text;
        answer(box, 1);
        g->step();   // the client handles the answer in its next step
    }
    net* link = nullptr;
};

TEST_F(RunAnswers, TheTimeStarSkipsTheOpponentWithoutPayingForIt) {
    SC_INI_W(kSaveSection, "g_guide_r", 6);   // rebirth levels open: the run has the star
    start_duel();
    ASSERT_EQ(run()->time_star, 1);
    set_v2s(10, 30);
    const double score = get_v2s(6), kills = get_v2s(0), coins = get_v2s(5);
    // A stale attack value: the skip makes the hero rebuild it from its sources.
    const double attack = hero()->r_patk;
    hero()->r_patk = -999;
    const double foe_id = foe()->id(), foe_cc = foe()->cc;
    // Stale bar values: the skip pushes the opponent's own.
    run()->bosshp = 77;
    run()->hpcc = 0x123456;

    buy_time_star();

    EXPECT_EQ(get_v2s(10), 30 - 12);
    EXPECT_EQ(run()->skiplose, 14);   // the next one costs 2^2 + 10
    EXPECT_EQ(global.GAME_STOP, 0);
    EXPECT_EQ(global.GAME_SPEED, 0.05);
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->supertime, 120);
    EXPECT_EQ(hero()->r_patk, attack);
    // The HUD's bar shows the opponent at 0.
    EXPECT_EQ(run()->bosshp, 0);
    EXPECT_EQ(run()->hpcc, foe_cc);
    // The seal over the duel.
    const ef_ani* s = seal();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->depth, -100);
    EXPECT_EQ(s->x, 360);
    EXPECT_EQ(s->y, 800);
    for (const char* snd : {"snd_21", "snd_30", "snd_65"}) EXPECT_EQ(g->count_plays(snd), 1) << snd;

    // The opponent dies on its own zero-HP check, counted as skipped: no kill, score or coins.
    ASSERT_TRUE(g->step_until([&] {
        const eng::Instance* e = eng::find(foe_id);
        return !e || static_cast<const enemy*>(e)->die > 0;
    }, 30));
    if (const eng::Instance* e = eng::find(foe_id)) {
        EXPECT_EQ(static_cast<const enemy*>(e)->die_skip, 1);
    }
    g->step(200);
    EXPECT_EQ(get_v2s(0), kills);
    EXPECT_EQ(get_v2s(6), score);
    EXPECT_EQ(get_v2s(5), coins);
    EXPECT_EQ(seal(), nullptr) << "the seal fades out";
}

TEST_F(RunAnswers, WithTheTreasureTheTimeStarDrainsALordAndKeepsItsPrice) {
    SC_INI_W(kSaveSection, "g_guide_r", 6);
    start_duel();
    set_v2s(2, 100000);
    g->world().destroy_all<enemy>();
    enemy* lord = eng::instance_create<enemy>(570, 809);
    big_boss_set(*lord, 58);
    ASSERT_TRUE(g->step_until([&] { return lord->pp == 1 && global.g_save_pause == 0; }, 300));
    global.GAME_PP = 2;
    hero()->db_item.set(91, 1);
    lord->gunnum = 40;
    const double hp = lord->hp;
    set_v2s(10, 30);

    buy_time_star();

    EXPECT_EQ(get_v2s(10), 30 - 12);
    EXPECT_EQ(run()->skiplose, 12);   // the treasure keeps the price
    EXPECT_EQ(lord->gunnum, 0);
    EXPECT_EQ(lord->hp, hp);
    EXPECT_EQ(lord->die_skip, 0);
    EXPECT_EQ(run()->bosshp, hp);
    EXPECT_EQ(run()->pp, 1);
    g->step(30);
    EXPECT_EQ(lord->die, 0);
}

TEST_F(RunAnswers, DecliningTheExtraStarsLeavesTheResultOnlyForADeadHero) {
    struct Case {
        const char* what;
        bool dead;
        double end_level;
        int room_after;
    };
    const Case cases[] = {
        {"hero dead", true, 0, kHubRoom},
        {"hero alive", false, 0, kRunRoom},
        {"run ended by its rules", false, 1, kHubRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start_duel();
        if (c.dead) {
            run()->alarms[9] = 1;   // the settle: the hero dies and the run ends
            ASSERT_TRUE(g->step_until([&] { return run()->pp == 9 && get_player_die() == 1; }, 900));
        }
        eng::first<sys_ALL>()->noad = 1;
        eng::first<sys_ALL>()->end_level = c.end_level;
        run()->starget = 150;
        run()->user_event(3);
        ui_info* box = nullptr;
        eng::with<ui_info>([&](ui_info& b) {
            if (b.my_back_id == 30) box = &b;
        });
        ASSERT_NE(box, nullptr);
        answer(box, 2);   // the close button
        g->step(2);
        EXPECT_EQ(g->world().room(), c.room_after);
    }
}

}  // namespace
}  // namespace game::testing
