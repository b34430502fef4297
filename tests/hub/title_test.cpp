// The title: splash, the first tap, the wait for the server, the menu with its consent
// strip, the continue prompt and the intro into the tutorial run.
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "core/sys_all.h"
#include "engine/app/app.h"
#include "engine/gfx/draw.h"
#include "engine/input/prompt.h"
#include "engine/io/ini.h"
#include "engine/io/listcode.h"
#include "engine/io/textfile.h"
#include "engine/net/http.h"
#include "guide/obj_sp_dialog.h"
#include "hub/intro.h"
#include "objects/ef_ani.h"
#include "objects/net.h"
#include "objects/system.h"
#include "tests/hub/hub_fixture.h"
#include "tests/support/server_process.h"

namespace game::testing {
namespace {

class Title : public HubTest {
protected:
    ui_logo* title() { return g->first<ui_logo>(); }
    // Two releases skip the splash.
    void skip_splash() {
        g->tap(360, 640);
        g->tap(360, 640);
        ASSERT_EQ(title()->pp, kLogoTitle);
    }
    // The title past its splash, its network wait and reveal: the menu.
    void force_menu() {
        skip_splash();
        title()->pp = kLogoMenu;
        g->step(2);
    }
};

TEST_F(Title, ASecondReleaseSkipsTheSplashAndTheOpeningSoundComesTwoStepsLater) {
    ASSERT_NE(title(), nullptr);
    EXPECT_NE(g->first<sys_ALL>(), nullptr);
    g->tap(360, 640);
    EXPECT_EQ(title()->pp, kLogoSplashIn);
    g->tap(360, 640);
    EXPECT_EQ(title()->pp, kLogoTitle);
    EXPECT_EQ(title()->opened, 0);
    auto stings = [&] {
        int n = 0;
        for (int k = 1; k <= 6; ++k) n += g->count_plays("BGM_op" + std::to_string(k));
        return n;
    };
    EXPECT_EQ(stings(), 0);
    g->step(2);
    EXPECT_EQ(title()->opened, 1);
    EXPECT_EQ(stings(), 1);
}

TEST_F(Title, TheSplashEndsByItselfAfterItsHold) {
    ASSERT_TRUE(g->step_until([&] { return title()->pp == kLogoTitle; }, 400));
    EXPECT_GT(g->frames(), 30 + 120);
}

TEST_F(Title, AnEarlyTapIsIgnoredAndTheAcceptedOneStartsTheClientOnce) {
    SC_INI_W("game_db", "d_continue", 4);   // saved under another data version
    skip_splash();
    g->step(100);
    g->tap(360, 640);   // atime is not past 12 yet
    EXPECT_EQ(net_find(), nullptr);
    g->step(25);
    g->tap(360, 640);
    ASSERT_NE(net_find(), nullptr);
    EXPECT_NE(first_named("sys_guide"), nullptr);
    EXPECT_EQ(title()->mb_left_kicks, 20);
    EXPECT_NE(g->first<sys_ALL>()->noad, 0);
    EXPECT_EQ(SC_INI_R("game_db", "nGUNCODE2", 0), kSaveDataVersion);
    EXPECT_EQ(SC_INI_R("game_db", "d_continue", -1), 0);
    EXPECT_EQ(title()->pp, kLogoTitle);   // waits for the server
}

TEST_F(Title, AFailedLoginOpensTheTapAgainAndStopsThePoll) {
    skip_splash();
    title()->alarms[5] = 10;
    title()->mb_left_kicks = 20;
    ui_logo_login_failed();
    EXPECT_EQ(title()->mb_left_kicks, 1);
    EXPECT_EQ(title()->alarms[5], 0);
}

TEST_F(Title, StartWithoutConsentShowsTheNoticeAndTheStripStillToggles) {
    force_menu();
    g->tap(kLogoStartX, kLogoButtonY);
    EXPECT_EQ(box_text(), "请先点击屏幕下方#阅读并同意《用户隐私协议》");
    EXPECT_EQ(title()->pp, kLogoMenu);
    g->tap(200, 1215);   // the tick, while the notice is open
    EXPECT_EQ(title()->privacy, 1);
    EXPECT_EQ(SC_INI_R("game_db", "privacy", -1), 1);
    g->tap(200, 1215);
    EXPECT_EQ(SC_INI_R("game_db", "privacy", -1), 0);
    const auto opened = eng::urls_asked().size();
    g->tap(500, 1215);   // the green title opens the page
    EXPECT_EQ(eng::urls_asked().size(), opened + 1);
    EXPECT_EQ(SC_INI_R("game_db", "privacy", -1), 0);
}

TEST_F(Title, TheConsentBoxShowsItsTickGreenOnlyWhenTicked) {
    force_menu();
    // The tick's strokes inside the box (40..76 by 1197..1233 of the design, drawn in the
    // screen layer).
    auto tick_strokes = [&] {
        const double kx = eng::gui_get_width() / 720, ky = eng::gui_get_height() / global.GHV;
        std::vector<eng::DrawCall> out;
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::line && c.gui && c.x / kx >= 40 && c.x / kx <= 76 && c.y / ky >= 1197 &&
                c.y / ky <= 1233)
                out.push_back(c);
        return out;
    };
    struct Case {
        double privacy;
        bool green;
    };
    const Case cases[] = {{0, false}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.privacy);
        if (title()->privacy != c.privacy) g->tap(200, 1215);
        g->step();
        ASSERT_EQ(title()->privacy, c.privacy);
        if (c.privacy == 0) shot("title_consent_unticked.png");
        const std::vector<eng::DrawCall> strokes = tick_strokes();
        ASSERT_EQ(strokes.size(), 2u);
        for (const eng::DrawCall& d : strokes) {
            const int r = d.colour & 0xFF, gr = (d.colour >> 8) & 0xFF, b = (d.colour >> 16) & 0xFF;
            if (c.green) {
                EXPECT_GT(gr, r + 80);
                EXPECT_EQ(d.alpha, 1);
            } else {
                // A ghost: no hue, barely there.
                EXPECT_EQ(r, gr);
                EXPECT_EQ(gr, b);
                EXPECT_LE(d.alpha, 0.15);
            }
        }
    }
}

TEST_F(Title, AReturningPlayerWithAnInterruptedRunIsOfferedItsContinues) {
    struct Case {
        double answer;
        bool snapshot;
        double left;
        bool title_stays;
        int room;
    } cases[] = {{1, true, 2, false, 0}, {2, true, 0, true, kHubRoom}, {1, false, 0, false, kHubRoom}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        restart([&] {
            SC_INI_W("game_db", "privacy", 1);
            SC_INI_W("game_db", "g_guide_r", 1);
            SC_INI_W("game_db", "nGUNCODE2", kSaveDataVersion);
            SC_INI_W("game_db", "d_continue", 3);
            // The interrupted run's snapshot: its run values alone.
            eng::delete_file(save_path(kSnapshotFile));
            if (c.snapshot) {
                eng::IniStore file;
                eng::GArray values;
                for (int k = 0; k < 22; ++k) values.push(k == 0 ? 1 : 0);
                file.write_string("global", "1", eng::list_encode(values));
                write_sealed(save_path(kSnapshotFile), file.text());
            }
        });
        ui_logo* t = title();
        force_menu();
        g->tap(kLogoStartX, kLogoButtonY);
        EXPECT_EQ(box_text(), "本局游戏还有[ 3 ]次继续的机会##点击[确定]继续上次游戏#点击[取消]开始新游戏");
        close_boxes();
        t->call_id = kContinueAnswer;   // as the closing box answers
        t->call_c_id = c.answer;
        g->step(2);
        EXPECT_EQ(SC_INI_R("game_db", "d_continue", -1), c.left);
        if (c.title_stays) {
            EXPECT_EQ(box_text(), "");
            EXPECT_EQ(g->world().room(), c.room);
        } else if (!c.snapshot) {
            // Nothing to resume: the damage is shown and the hub opens instead of an empty duel.
            EXPECT_EQ(title(), nullptr);
            ASSERT_NE(g->prompt(), nullptr);
            EXPECT_EQ(g->prompt()->caption, save_error_text());
            EXPECT_EQ(g->world().room(), c.room);
        } else {
            EXPECT_EQ(title(), nullptr);
            EXPECT_EQ(g->world().room(), 0);   // the run resumes in place
        }
    }
}

TEST_F(Title, WithoutAnInterruptedRunStartGoesStraightToTheHub) {
    restart([] {
        SC_INI_W("game_db", "privacy", 1);
        SC_INI_W("game_db", "g_guide_r", 1);
    });
    force_menu();
    g->tap(kLogoStartX, kLogoButtonY);
    g->step(1);
    EXPECT_EQ(g->world().room(), kHubRoom);
    EXPECT_NE(g->first<draw_ui_high>(), nullptr);
    // The title's zoomed camera does not follow into the hub: the hub's view starts at the
    // top of the theatre and glides a tenth of the way to the hall (y 1920) per step.
    const eng::ViewRect v = eng::view_get();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 192);
    EXPECT_EQ(v.w, 720);
    EXPECT_EQ(v.h, 1280);
}

TEST_F(Title, TheTransferButtonAsksForACodeAndAnEmptyAnswerSendsNothing) {
    force_menu();
    g->tap(kLogoTransferX, kLogoButtonY);
    ASSERT_NE(g->prompt(), nullptr);
    EXPECT_EQ(g->prompt()->caption, "请输入群主给您的继承码");
    EXPECT_EQ(global.G_TAPING, 1);
    g->tap(kLogoStartX, kLogoButtonY);   // the menu waits for the prompt
    EXPECT_EQ(box_text(), "");
    g->answer_prompt("");
    g->step(2);
    EXPECT_EQ(global.G_TAPING, 0);
    EXPECT_EQ(title()->dev_skip, 0);
}

TEST_F(Title, TheDeveloperWordArmsABackKeySkipThatHandsOffOnTheTwelfthPress) {
    ASSERT_EQ(logo_dev_word(), "kovel");
    force_menu();
    g->tap(kLogoTransferX, kLogoButtonY);
    g->answer_prompt("kovel");
    g->step(2);
    EXPECT_EQ(title()->dev_skip, 1);
    for (int k = 0; k < 11; ++k) g->tap_key(8);
    g->step(2);
    EXPECT_EQ(g->world().room(), 0);
    g->tap_key(8);
    g->step(5);
    EXPECT_NE(g->world().room(), 0);
}

TEST_F(Title, TheStoreReviewFlagSkipsTheIntroOnAFirstRun) {
    restart([] { SC_INI_W("game_db", "privacy", 1); });
    force_menu();
    ASSERT_EQ(title()->first_game, 0);
    global.IOS_CHECK = 1;
    g->tap(kLogoStartX, kLogoButtonY);
    global.IOS_CHECK = -1;
    g->step(1);
    EXPECT_EQ(g->world().room(), kHubRoom);
}

TEST(StoryCaption, FadesInHoldsAndFadesOut) {
    struct Case {
        double t, alpha;
    } cases[] = {{0, 0}, {25, 0.5}, {50, 1}, {100, 1}, {150, 0.5}, {200, 0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(story_caption_alpha(c.t), c.alpha) << c.t;
}

TEST_F(Title, TheCrackIntroMakesFourCracksDownTheScreenThenGoesBlack) {
    auto* story = g->world().create<obj_story>(0, 0);
    std::vector<double> ys;
    for (int k = 0; k < 110; ++k) {
        const int before = g->count<ef_ani>();
        g->step();
        if (g->count<ef_ani>() > before) {
            eng::Instance* newest = nullptr;
            eng::with<ef_ani>([&](ef_ani& e) { newest = &e; });
            ys.push_back(newest->y);
            EXPECT_EQ(newest->depth, -100);
        }
    }
    ASSERT_EQ(ys.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_GE(ys[k], 500 + 200 * static_cast<double>(k));
        EXPECT_LE(ys[k], 600 + 200 * static_cast<double>(k));
    }
    EXPECT_EQ(story->pp, 4);
    ASSERT_TRUE(g->step_until([&] { return story->pp == 5; }, 500));
}

TEST_F(Title, TheCaptionComesOnStep104AndTheMonologueOnStep504) {
    auto* story = g->world().create<obj_story>(0, 0);
    // The monologue's panel is the only cut-in placed above the intro.
    auto monologue = [&] {
        bool found = false;
        eng::with<obj_sp_dialog>([&](obj_sp_dialog& p) { found = found || p.depth == -30001; });
        return found;
    };
    int caption_at = -1, monologue_at = -1;
    for (int k = 1; k <= 600 && monologue_at < 0; ++k) {
        g->step();
        if (caption_at < 0 && story->pp == 4) caption_at = k;
        if (monologue()) monologue_at = k;
    }
    EXPECT_EQ(caption_at, 104);
    EXPECT_EQ(monologue_at, 504);
}

// The whole way in against the local server: a fresh save reaches the menu, consents,
// plays the intro and lands in the tutorial run.
TEST_F(Title, AFreshSaveReachesTheMenuAgainstTheLocalServerAndTheIntroStartsTheTutorial) {
    ServerProcess srv{in_process_options()};
    ASSERT_TRUE(srv.start()) << srv.error();
    net_set_servers(srv.base_url(), srv.base_url());
    skip_splash();
    g->step(125);
    g->tap(360, 640);
    ASSERT_NE(net_find(), nullptr);
    ASSERT_TRUE(run_until([&] { return title() && title()->pp == kLogoMenu; }, 20));
    // Replies still on their way may open a box over the menu after it is closed: wait for
    // the start-up requests to finish first (slow on a loaded machine).
    ASSERT_TRUE(until_requests_settle());
    close_boxes();
    g->step(2);
    g->tap(200, 1215);
    ASSERT_EQ(title()->privacy, 1);
    g->tap(kLogoStartX, kLogoButtonY);
    ASSERT_EQ(title()->pp, kLogoLeadIn);
    ASSERT_TRUE(g->step_until([&] { return title()->pp == kLogoIntro; }, 600));
    ASSERT_TRUE(g->step_until([&] { return g->exists<obj_story>(); }, 400));
    ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 2500));
    g->step(5);
    ASSERT_NE(g->first<system>(), nullptr);
    EXPECT_EQ(global.g_guide, 0);
    EXPECT_EQ(SC_INI_R("game_db", "g_guide_r", 0), 0);   // only the hub marks the story seen
    net_reset_servers();
}

}  // namespace
}  // namespace game::testing
