#pragma once
// The title screen: the app's first screen. It prepares the save, makes the app controller,
// plays the splash and the title, starts the network client on the first tap, waits for the
// configuration and the login, and then offers start and save transfer.
#include <string>

#include "engine/world/instance.h"

namespace game {

// Title states (pp).
inline constexpr double kLogoSplashIn = 0, kLogoSplashHold = 1, kLogoTitle = 2, kLogoReveal = 3,
                        kLogoMenu = 4, kLogoLeadIn = 5, kLogoIntro = 6;
// Answer id of the continue prompt.
inline constexpr double kContinueAnswer = 17;
// The two menu buttons, in design pixels, and their radius.
inline constexpr double kLogoStartX = 110, kLogoTransferX = 610, kLogoButtonY = 1000,
                        kLogoButtonR = 160;
// The privacy strip spans this band of the design height; left of kPrivacySplitX toggles.
inline constexpr double kPrivacyTop = 1150, kPrivacyBottom = 1280, kPrivacySplitX = 405;
// Where the logo stands, in design pixels of the screen: under the figure in the close-up,
// in the sky over the throne once the scene is revealed.
inline constexpr double kLogoTitleY = 960, kLogoMenuY = 300;
// Steps of one background cycle: the moon sinks through it and the tint changes after it.
inline constexpr double kLogoTintCycle = 2100;
// Data version of the save; a save of another version loses its interrupted run.
inline constexpr double kSaveDataVersion = 6003;

struct ui_logo : eng::Object<ui_logo> {
    FIELDS(ui_logo,
        (double, pp, 0)
        (double, privacy, 0)           // 1 once the consent is ticked (saved at once)
        (double, first_game, 0)        // 0: the start button plays the intro
        (double, mb_left_kicks, 0)     // splash release counter; 20 locks the title's tap
        (double, atime, 0)
        (double, atime2, 0.05)         // camera zoom
        (double, atime4, 1)            // pan of the title state
        (double, atime8, 0)            // intro lead-in counter
        (double, comtime, 0)           // splash hold
        (double, vy, 0)                // camera top
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})
        (double, btn_num, 2)
        (double, btnid, -1)
        (double, i, 0)
        (double, netsave, -1)          // the open code prompt
        (double, dev_skip, 0)
        (double, skip_test, 0)
        (double, call_id, -1)
        (double, call_c_id, -1)
        (double, bg_hue, 0)            // background tint, 0-255
        (double, bg_time, 0)           // steps into the background cycle
        (double, eye_dir, 0)           // gaze of the title figure
        (double, eye_time, 60)
        (double, opened, 0)            // 1 once the opening sound played: the scene shows
        (double, shake_x, 0))

    void create() override;
    void step() override;
    void draw() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void async_dialog(const eng::AsyncEvent& e) override;
    void key_press(int key) override;
    void destroy() override;

private:
    void enter_title();
    void state_step();
    void continue_answer();
    void camera();
    void input();
    void start_action();
    void transfer_action(double release_x, double release_y);
    // The title's particles: the rising drizzle through the close-up, the star burst as the
    // logo arrives, and the reveal's bursts over the logo and along the bottom edge.
    void title_sparks();
    void title_star_burst();
    void title_reveal_bursts();
    // Drawing, in ui_logo_draw.cpp.
    void draw_splash();
    void draw_scene();
    void draw_overlay();
    // Where the last release of a button landed, in design pixels.
    double release_x_ = 0, release_y_ = 0;
};

// What the network client tells the title: the poll may run (configuration in or login
// passed), or the login failed and the title's tap is open again.
void ui_logo_wait(double steps);
void ui_logo_login_failed();

// The developer word of this build ("" : the skip is off).
const std::string& logo_dev_word();

}  // namespace game
