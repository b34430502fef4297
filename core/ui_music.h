#pragma once
// The music player: the unlocked tracks of the music list, played in order, on repeat or
// at random on the player's own channel while the game's music waits muted. The play list
// and mode live on the app controller, which starts the next track when one ends; this
// screen lists, starts and stops.
#include <string>

#include "core/ui_basic.h"

namespace game {

struct ui_music : eng::Object<ui_music, ui_basic> {
    FIELDS(ui_music,
        (double, play, 0)             // copy of global.G_MP3, for drawing
        (double, play_bgm, 0)         // copies of the app controller's play state
        (double, play_mode, 0)
        (double, play_list_index, 0)
        (std::string, play_bgm_name, "")   // title (English title)
        (double, mus_num, 0)          // tracks listed
        (double, animaxy, 0)          // scroll range
        (double, anisp, 0)            // scroll speed
        (double, anioy, 0)            // pointer y of the last step
        (double, tomove, 1)           // 1 while a drag is live
        (double, ani, 0)              // title underline, 0 to 1
        (eng::GArray, row_track, {})  // by button (3 + k): the track and its label
        (eng::GArray, row_label, {}))

    void create() override;
    void step() override;
    void user_event(int n) override;
    void draw() override;

    static constexpr int kFirstRow = 3;
    // A row's y on screen now (its y plus the scroll offset).
    double row_y(int k) const;
};

// The track title with its English title in brackets, as the player's header shows it.
std::string music_title(double track);
// Tests the badge rules and unlocks what they grant in MUS (the first opening lays down the
// key with the hub's two tracks); the unlocked tracks in ascending order.
eng::GArray music_unlocked();

}  // namespace game
