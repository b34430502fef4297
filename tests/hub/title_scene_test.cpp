// The title's scene as it runs: the close-up that widens and pans, the logo's arrival with
// its stars, flash and shake, the sparks at every odd tick, the reveal with its sound, music,
// bursts and flash, the tint cycle and the wandering gaze of the menu, the lead-in that
// carries the logo off and sinks the buttons, the privacy page link and the order of the
// start button's checks.
#include <cmath>
#include <vector>

#include "art/art.h"
#include "core/sys_all.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "engine/app/app.h"
#include "engine/audio/sound.h"
#include "engine/gfx/particles.h"
#include "tests/hub/hub_fixture.h"

namespace game::testing {
namespace {

class TitleScene : public HubTest {
protected:
    ui_logo* title() { return g->first<ui_logo>(); }
    void skip_splash() {
        g->tap(360, 640);
        g->tap(360, 640);
        ASSERT_EQ(title()->pp, kLogoTitle);
    }
    void force_menu() {
        skip_splash();
        ui_logo* t = title();
        t->pp = kLogoMenu;
        t->atime2 = 1;
        t->vy = 0;
        g->step(2);
    }
    // Particles of `type` made this step (age 0 or 1), optionally within r of (x, y).
    static int fresh(int type, double x = 0, double y = 0, double r = -1) {
        int n = 0;
        for (const eng::PartView& p : eng::part_particles_view(parts()._p_ui))
            n += p.type == type && p.age <= 1 && (r < 0 || std::hypot(p.x - x, p.y - y) < r);
        return n;
    }
    // Plays of sound `number` at `pitch`: a play's pitch is the call right after it.
    int plays(int number, double pitch) const {
        const eng::SoundData* d = eng::sounds().get(sound_of_number(number));
        if (!d) return 0;
        const std::vector<eng::AudioCall>& calls = g->audio().calls();
        int n = 0;
        for (std::size_t k = 0; k + 1 < calls.size(); ++k)
            n += calls[k].kind == eng::AudioCall::Kind::play && calls[k].name == d->name &&
                 calls[k + 1].kind == eng::AudioCall::Kind::pitch && std::fabs(calls[k + 1].pitch - pitch) < 1e-6;
        return n;
    }
    static std::vector<ef_flash*> flashes() {
        std::vector<ef_flash*> out;
        eng::with<ef_flash>([&](ef_flash& f) { out.push_back(&f); });
        return out;
    }
    // The gui y at which `text` was drawn this frame, -1 when it was not.
    double text_y(const std::string& text) const {
        double y = -1;
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::text && c.text == text) y = c.y;
        return y;
    }
};

TEST_F(TitleScene, TheCloseUpWidensAndPansThenTheLogoArrivesWithStarsAFlashAndAShake) {
    skip_splash();
    ui_logo* t = title();
    double last_pan = 2, last_zoom = 0;
    // Until the tenth tick: the camera centred on the figure at 900 - 100 x pan, widening.
    while (t->atime <= 10) {
        g->step();
        const eng::ViewRect v = eng::view_get();
        ASSERT_NEAR(v.y + v.h / 2, 900 - 100 * t->atime4, 1e-6);
        ASSERT_NEAR(v.w, 720 * t->atime2, 1e-9);
        ASSERT_LE(t->atime4, last_pan);
        ASSERT_GE(t->atime2, last_zoom);
        ASSERT_LE(t->atime2, 0.1 + 1e-9);
        last_pan = t->atime4;
        last_zoom = t->atime2;
    }
    EXPECT_LT(t->atime4, 0.9);   // it has panned
    EXPECT_EQ(fresh(parts()._p_title2), 0);
    // The eleventh tick: sparks rise, stars burst, a white flash of speed 1, 10 steps of shake.
    struct Tick {
        double at;
        int sparks;
    } ticks[] = {{11, 6}, {12, 0}, {13, 6}};
    for (const Tick& k : ticks) {
        SCOPED_TRACE(k.at);
        while (t->atime < k.at - 0.05) g->step();
        ASSERT_NEAR(t->atime, k.at, 0.06);
        g->step();
        EXPECT_EQ(fresh(parts()._p_title2), k.sparks);
        if (k.at != 11) continue;
        EXPECT_EQ(fresh(parts()._p_title_t), 24);
        EXPECT_EQ(fresh(parts()._p_title4), 10);
        const std::vector<ef_flash*> f = flashes();
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0]->time, 1);
        EXPECT_EQ(f[0]->cc, 0xFFFFFF);
        EXPECT_GE(t->alarms[1], 9);
        EXPECT_LE(std::fabs(t->shake_x), 3);
    }
    // The logo zooms in toward a fifth of the design size.
    g->step(60);
    EXPECT_NEAR(t->atime2, 0.2, 0.01);
    EXPECT_EQ(t->alarms[1], -1);   // the shake is over
    EXPECT_EQ(t->shake_x, 0);
}

TEST_F(TitleScene, TheRevealComesTheStepAfterTheCameraReachesTheTop) {
    skip_splash();
    ui_logo* t = title();
    ASSERT_TRUE(g->step_until([&] { return t->atime > 12; }, 200));
    t->pp = kLogoReveal;   // the poll found everything in
    const int chimes = plays(76, 1.5);
    ASSERT_TRUE(g->step_until([&] { return t->vy <= 0; }, 200));
    EXPECT_EQ(t->pp, kLogoReveal);   // not yet: the next step makes it
    EXPECT_EQ(plays(76, 1.5), chimes);
    g->step();
    EXPECT_EQ(t->pp, kLogoMenu);
    EXPECT_EQ(t->vy, 0);
    EXPECT_EQ(plays(76, 1.5), chimes + 1);
    const sys_ALL* app = g->first<sys_ALL>();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->snd_bgm_i.num(0), sound_of_number(239));
    EXPECT_EQ(app->snd_bgm_i.num(1), sound_of_number(242));
    EXPECT_EQ(app->snd_bgm_l.num(1), 0);
    // Bursts over the logo in the sky and along the foot of the screen.
    EXPECT_EQ(fresh(parts()._p_title_t, 360, kLogoMenuY, 60), 40);
    EXPECT_EQ(fresh(parts()._p_title4, 360, kLogoMenuY, 60), 16);
    EXPECT_EQ(fresh(parts()._p_title), 24);
    // The flash one depth above the title, at full strength whatever the setting.
    bool found = false;
    for (ef_flash* f : flashes())
        if (f->time == 0.1) {
            found = true;
            EXPECT_EQ(f->sp_flag, 1);
            EXPECT_EQ(f->depth, t->depth - 1);
        }
    EXPECT_TRUE(found);
    EXPECT_GE(t->alarms[1], 19);
}

TEST_F(TitleScene, TheMenuTurnsItsTintEachCycleAndTheEyesWander) {
    force_menu();
    ui_logo* t = title();
    const double hue = t->bg_hue;
    int turns = 0;
    double eye_time = t->eye_time;
    bool flashed = false;
    for (int k = 0; k < 2200 && !flashed; ++k) {
        const double before = t->bg_time;
        g->step();
        // A new gaze each time the countdown starts again, 60 to 100 steps ahead.
        if (t->eye_time > eye_time) {
            ++turns;
            EXPECT_GE(t->eye_time, 60);
            EXPECT_LE(t->eye_time, 100);
            EXPECT_GE(t->eye_dir, 0);
            EXPECT_LT(t->eye_dir, 360);
        }
        eye_time = t->eye_time;
        if (t->bg_time < before) {
            flashed = true;
            bool cycle_flash = false;
            for (ef_flash* f : flashes()) cycle_flash |= f->time == 0.2;
            EXPECT_TRUE(cycle_flash);
            EXPECT_LE(std::fmod(t->bg_hue - hue + 256, 256), 100);
        }
    }
    EXPECT_TRUE(flashed);
    EXPECT_GE(turns, 20);
}

TEST_F(TitleScene, TheLeadInCarriesTheLogoOffAndSinksTheButtonsAndTheIntroDrawsNone) {
    force_menu();
    ui_logo* t = title();
    const double logo0 = text_y("STAIR DUEL"), start0 = text_y("开始游戏");
    ASSERT_GE(logo0, 0);
    ASSERT_GE(start0, 0);
    t->pp = kLogoLeadIn;
    g->step(30);
    // 30 steps carry the logo 360 design pixels up and sink the buttons 240 (the gui may
    // be smaller than the design).
    const double k = eng::gui_get_height() / global.GHV;
    EXPECT_NEAR(text_y("STAIR DUEL"), logo0 - 360 * k, 1);
    EXPECT_NEAR(text_y("开始游戏"), start0 + 240 * k, 1);
    EXPECT_FALSE(g->drew_text("我已经阅读并同意"));   // the strip is the menu's alone
    t->pp = kLogoIntro;
    g->step(2);
    EXPECT_FALSE(g->drew_text("开始游戏"));
    EXPECT_FALSE(g->drew_text("继承数据"));
}

TEST_F(TitleScene, TheConsentStripTicksOnTheLeftAndOpensThePageOnTheRight) {
    force_menu();
    ui_logo* t = title();
    struct Case {
        double x;
        double privacy;   // after the press
        double pitch;
        bool page;
    } cases[] = {{200, 1, 3, false}, {200, 0, 0.5, false}, {560, 0, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const std::size_t urls = eng::urls_asked().size();
        const int clicks = plays(10, c.pitch);
        g->tap(c.x, 1215);
        EXPECT_EQ(t->privacy, c.privacy);
        EXPECT_EQ(SC_INI_R("game_db", "privacy", -1), c.privacy);
        EXPECT_EQ(plays(10, c.pitch), clicks + 1);
        EXPECT_EQ(eng::urls_asked().size(), urls + (c.page ? 1 : 0));
    }
}

TEST_F(TitleScene, TheStartButtonsChecksStopAtTheFirstThatFails) {
    struct Case {
        const char* what;
        double off_game, idcard, privacy, first_game;
        bool form;          // the real-name form opens
        const char* box;    // the notice shown, "" none
        double pp;          // the title's state afterwards
    } cases[] = {
        // The app's own notice stands over the menu while it ends: the start does nothing.
        {"the app is ending", 1, 1, 1, 0, false, "请关闭游戏,重新启动游戏", kLogoMenu},
        {"no real name yet", 0, 0, 1, 0, true, "", kLogoMenu},
        {"no consent", 0, 1, 0, 0, false, "请先点击屏幕下方#阅读并同意《用户隐私协议》", kLogoMenu},
        {"a first run", 0, 1, 1, 0, false, "", kLogoLeadIn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart([&] { SC_INI_W("game_db", "privacy", c.privacy); });
        force_menu();
        ui_logo* t = title();
        t->first_game = c.first_game;
        global.OFF_GAME = c.off_game;
        global.IDCARD_CK = c.idcard;
        g->tap(kLogoStartX, kLogoButtonY);
        EXPECT_EQ(first_named("ui_18") != nullptr, c.form);
        EXPECT_EQ(box_text(), c.box);
        EXPECT_EQ(t->pp, c.pp);
        // The transfer button asks for nothing either while the app ends.
        if (c.off_game == 1) {
            g->tap(kLogoTransferX, kLogoButtonY);
            EXPECT_EQ(g->prompt(), nullptr);
        }
        global.OFF_GAME = 0;
        global.IDCARD_CK = 1;
        close_boxes();
    }
}

}  // namespace
}  // namespace game::testing
