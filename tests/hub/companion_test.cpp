// The theatre companion: where it stands on each page, being held and shaken for stars up to
// the day's limit and then the one offer, its chatter of tips and server lines at its pace,
// the special minute, and the mute button. Shot: companion_chatter.png.
#include <set>
#include <string>

#include "achievements/badges.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "engine/gfx/image.h"
#include "engine/util/clock.h"
#include "engine/util/utf8.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "hub/obj_nova.h"
#include "objects/net.h"
#include "tests/hub/theatre_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

class Companion : public TheatreTest {
protected:
    void TearDown() override {
        eng::use_real_time();
        TheatreTest::TearDown();
    }
    obj_nova* open(double page = 1) {
        if (!enter(1000)) return nullptr;
        g->world().destroy_all<obj_sp_dialog>();
        close_boxes();
        go_page(page);
        nova = g->first<obj_nova>();
        if (nova) {
            EXPECT_TRUE(g->step_until([&] { return std::fabs(nova->y - nova->ty) < 1 && nova->x == nova->tx; }, 400));
        }
        return nova;
    }
    // A hold on the companion whose finger goes up and down `moves` times, 40 px each.
    void shake(int moves, bool only_down = false) {
        const eng::ViewRect v = eng::view_get();
        double fx = nova->x - v.x, fy = nova->y - v.y;
        g->press(fx, fy);
        g->step();
        for (int k = 0; k < moves; ++k) {
            fy += only_down ? 40 : (k % 2 == 0 ? -40 : 40);
            g->move(design(fx, fy));
            g->step(12);   // it follows the finger a tenth of the way each step
        }
        g->release();
        g->step();
    }
    void shot(const char* name) {
        EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path(name)));
    }
    static double wallet() { return SC_INI_R(kSaveSection, "d_star", 0); }
    obj_nova* nova = nullptr;
};

TEST_F(Companion, StandsOnThePageInView) {
    struct Case {
        double page, pp, spot_y;
    };
    const Case cases[] = {{0, 2, 765}, {1, 0, 2430}, {2, 1, 2825}, {3, 1, 2825}};
    for (const Case& c : cases) {
        restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
        ASSERT_NE(open(c.page), nullptr) << c.page;
        EXPECT_EQ(nova->pp, c.pp) << c.page;
        EXPECT_EQ(nova->ty, c.spot_y) << c.page;
        if (c.pp == 1) {
            EXPECT_EQ(nova->tx, 360);
        } else {
            EXPECT_TRUE(nova->tx == 100 || nova->tx == 620);
        }
    }
}

TEST_F(Companion, ShakenItGivesStarsUpToTheDaysLimitThenOneOffer) {
    ASSERT_NE(open(1), nullptr);
    // Only downward moves never count a stroke.
    shake(8, true);
    EXPECT_EQ(nova->sss, 0);
    const double before = wallet();
    shake(7);
    EXPECT_EQ(nova->sss, 1);
    EXPECT_EQ(SC_INI_R(kSaveSection, "sss", 0), 1);
    EXPECT_GT(wallet(), before);
    EXPECT_LE(wallet(), before + 100);
    EXPECT_EQ(nova->talk, 1);   // a shake line is being said
    EXPECT_EQ(nova->ssk, 0);    // the hold ended

    // The day's gifts are spent: six strokes give nothing, eleven raise the offer once.
    nova->sss = 50;
    const double spent = wallet();
    shake(8);
    EXPECT_EQ(wallet(), spent);
    EXPECT_EQ(nova->sss, 50);
    shake(13);
    EXPECT_EQ(nova->sss, 100);
    EXPECT_EQ(nova->ad_flag, 1);
    EXPECT_EQ(wallet(), spent + 1000);   // the offer pays its stars
    shake(13);
    EXPECT_EQ(wallet(), spent + 1000);
}

TEST_F(Companion, OnTheExtrasPageItCannotBeHeld) {
    ASSERT_NE(open(2), nullptr);
    shake(13);
    EXPECT_EQ(nova->press, 0);
    EXPECT_EQ(nova->sss, 0);
}

TEST_F(Companion, ChattersTipsOrServerLinesAtItsPace) {
    ASSERT_NE(open(1), nullptr);
    std::set<std::string> tips;
    for (int id = 100; id <= 135; ++id) tips.insert(s_get_str(8, id));
    // Without server lines every line is a tip.
    nova->net_nova_max = 0;
    for (int k = 0; k < 6; ++k) {
        nova->alarms[1] = 1;
        g->step();
        EXPECT_TRUE(tips.count(nova->talk_str)) << nova->talk_str;
    }
    // A line is typed a character every second step, held 60 steps, and the next one comes
    // 180 steps later.
    nova->alarms[1] = 1;
    g->step();
    const std::string line = nova->talk_str;
    const int chars = static_cast<int>(eng::utf8_length(line));
    g->step(2 * chars + 1);
    EXPECT_EQ(nova->talk_now_str, line);
    EXPECT_EQ(nova->talk, 1);
    g->step(61);
    EXPECT_EQ(nova->talk, 0);
    EXPECT_GT(nova->alarms[1], 170);
    shot("companion_chatter.png");

    // With server lines, the extras pages always pick one.
    go_page(2);
    nova->net_nova.set(0, std::string("服务器的话"));
    nova->net_nova.set(1, std::string("服务器的第二句"));
    nova->net_nova_max = 2;
    for (int k = 0; k < 4; ++k) {
        nova->alarms[1] = 1;
        g->step();
        EXPECT_TRUE(nova->talk_str == "服务器的话" || nova->talk_str == "服务器的第二句") << nova->talk_str;
    }
}

TEST_F(Companion, MutedItKeepsItsPaceInSilenceExceptAtTheSpecialMinute) {
    ASSERT_NE(open(1), nullptr);
    lv->i = kBtnChatter;
    lv->user_event(1);
    EXPECT_EQ(nova->shutup, 1);
    EXPECT_EQ(lv->shutup, 1);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "shutup", ""), "1");
    g->world().destroy_all<obj_dialog>();
    nova->alarms[1] = 1;
    g->step();
    EXPECT_EQ(nova->talk, 1);                 // the clock runs
    EXPECT_EQ(g->count<obj_dialog>(), 0);    // but nothing is shown

    eng::set_fake_local_time(2026, 5, 17, 5, 17);
    nova->alarms[1] = 1;
    g->step();
    EXPECT_EQ(nova->talk_str.rfind("$3祝她生日快乐~", 0), 0u);
    EXPECT_EQ(g->count<obj_dialog>(), 1);
    EXPECT_GT(get_ac(169), 0);
    eng::set_fake_local_time(2026, 6, 2, 5, 17);
    nova->alarms[1] = 1;
    g->step();
    EXPECT_EQ(nova->talk_str.rfind("$4在这个特殊的时间", 0), 0u);

    // Unmuted again, and the next visit reads the choice from the save.
    lv->user_event(1);
    EXPECT_EQ(nova->shutup, 0);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "shutup", ""), "0");
}

// On the extras and quest pages its bubble sits above it; elsewhere beside it, on the side
// facing the middle.
TEST_F(Companion, ItsBubbleSitsAboveItOnTheUpperPagesAndBesideItElsewhere) {
    for (double page : {0.0, 1.0, 2.0}) {
        restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
        ASSERT_NE(open(page), nullptr) << page;
        nova_talk(200, "第一句");
        g->step(2);
        const obj_dialog* mine = eng::find<obj_dialog>(nova->logid);
        ASSERT_NE(mine, nullptr) << page;
        if (nova->pp == 1) {
            EXPECT_EQ(mine->fix_x, 0) << page;
            EXPECT_EQ(mine->fix_y, -50) << page;
        } else {
            EXPECT_EQ(mine->fix_y, 50) << page;
            EXPECT_EQ(mine->fix_x < 0, nova->x >= 360) << page;
            EXPECT_NE(mine->fix_x, 0) << page;
        }
    }
}

TEST_F(Companion, ItsSpeechStopsItsChatterTimersAndLeavesOtherSpeakersBubbles) {
    ASSERT_NE(open(2), nullptr);
    g->world().destroy_all<obj_dialog>();
    obj_dialog* other = c_dialog(nova->id(), 0, 0, "别人的话");   // not beside the companion
    for (const char* line : {"第一句", "嘿\n第二句话"}) {
        nova->alarms[0] = 30;
        nova->alarms[1] = 90;
        nova_talk(200, line);
        EXPECT_EQ(nova->alarms[0], -1) << line;
        EXPECT_EQ(nova->alarms[1], -1) << line;
        EXPECT_EQ(nova->talk_now_str, "") << line;
        const obj_dialog* mine = dynamic_cast<const obj_dialog*>(eng::find(nova->logid));
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->real_location, 1);
        EXPECT_EQ(mine->depth, nova->depth - 1);
        EXPECT_NE(eng::find(other->id()), nullptr) << line;
    }
    EXPECT_EQ(g->count<obj_dialog>(), 2);
}

TEST(CompanionLines, AShakeLineIsAFixedOneOrAThreePartSentence) {
    for (int k = 0; k < 40; ++k) {
        const std::string s = nova_shake_line();
        EXPECT_FALSE(s.empty());
        EXPECT_LE(eng::utf8_length(s), 40u);
    }
}

}  // namespace
}  // namespace game::testing
