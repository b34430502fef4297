#pragma once
// A pending badge write. Progress earned in a floor waits here until the run's next save
// point, so the save and the run snapshot always tell the same moment.
#include "engine/world/instance.h"

namespace game {

struct o_ac : eng::Object<o_ac> {
    FIELDS(o_ac,
        (double, type, 0)            // 0 level (ac0), 1 kill digit (ac_e), 2 deed counter (_ap)
        (double, ac_delay_id, 0)     // badge id, or the digit index of a kill digit
        (double, ac_delay_lv, 0)     // level to write (level records)
        (double, ac_delay_num, 0)    // digit or counter value to write
        (double, ac_delay_adn, 0)    // what the deed added, to step back after a game over
        (double, suc_flag, 0)        // 1 once a save point has confirmed it
        (double, recovery, 0))       // 1 while the game-over pass writes it

    void draw() override {}
    // Event 0 is the write step; the game-over pass runs it without destroying the record.
    void user_event(int n) override;
    void destroy() override;

    void write();
};

// Queues a level, a kill digit or a deed counter write in the current room.
o_ac* ac_delay_level(double badge, double level);
o_ac* ac_delay_digit(double index, double value, double added);
o_ac* ac_delay_counter(double badge, double value, double added);

// A save point: every pending record is written and gone; `line`, when given, is logged
// once per record.
void ac_confirm_all(const char* line = nullptr);
// The game-over pass: every record writes its value and steps back, staying pending, so a
// revive writes it once more and so rewinds it with the run.
void ac_record_all();

}  // namespace game
