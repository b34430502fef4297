/*
 * Holds earned badge progress as instances in the world until it may be saved. The ac_delay
 * functions create a record, ac_confirm_all flags and destroys the pending ones, and destruction
 * writes a record only if it is flagged. ac_record_all instead writes them unflagged, moves their
 * values back by the deed and leaves them waiting.
 */
#include "achievements/o_ac.h"

#include <vector>

#include "achievements/badges.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/util/numtext.h"
#include "engine/world/world.h"

namespace game {

namespace {

std::string n(double v) { return eng::num_to_text(v); }

// Collects the pointers first, so that destroying records does not disturb the walk over the
// instances.
std::vector<o_ac*> pending() {
    std::vector<o_ac*> out;
    eng::with<o_ac>([&](o_ac& r) { out.push_back(&r); });
    return out;
}

}  // namespace

void o_ac::write() {
    if (type == 2) {
        SC_INI_STR_W(kSaveSection, "_ap" + n(ac_delay_id), n(ac_delay_num));
        diagnostic_line("成就写入:计数" + n(ac_delay_id) + "," + n(ac_delay_num));
        if (recovery == 1) {
            // Stepped back only after the write: a counter of 12 with 2 added stores 12 now and
            // keeps 10 for the next write.
            ac_delay_num -= ac_delay_adn;
            recovery = 0;
        }
    } else if (type == 1) {
        set_sv("ac_e", ac_delay_id, ac_delay_num);
        diagnostic_line("成就写入:击杀" + n(ac_delay_id) + "," + n(ac_delay_num));
        if (recovery == 1) {
            ac_delay_num -= ac_delay_adn;
            recovery = 0;
        }
    } else {
        set_ac(ac_delay_id, ac_delay_lv);
        diagnostic_line("成就写入:等级" + n(ac_delay_id) + "," + n(ac_delay_lv));
        if (recovery == 1) {
            ac_delay_lv -= 1;
            recovery = 0;
        }
    }
}

void o_ac::user_event(int ev) {
    if (ev == 0) write();
}

void o_ac::destroy() {
    // A record destroyed without the flag, outside a save point, loses its progress.
    if (suc_flag > 0) write();
    else diagnostic_line("自动销毁成就记录点");
}

o_ac* ac_delay_level(double badge, double level) {
    o_ac* r = eng::instance_create<o_ac>(0, 0);
    r->type = 0;
    r->ac_delay_id = badge;
    r->ac_delay_lv = level;
    return r;
}

namespace {

// A pending count: a kill digit (type 1) or a deed counter (type 2).
o_ac* delay_count(double type, double id, double value, double added) {
    o_ac* r = eng::instance_create<o_ac>(0, 0);
    r->type = type;
    r->ac_delay_id = id;
    r->ac_delay_num = value;
    r->ac_delay_adn = added;
    return r;
}

}  // namespace

o_ac* ac_delay_digit(double index, double value, double added) { return delay_count(1, index, value, added); }

o_ac* ac_delay_counter(double badge, double value, double added) { return delay_count(2, badge, value, added); }

void ac_confirm_all(const char* line) {
    for (o_ac* r : pending()) {
        if (line) diagnostic_line(line);
        // Must precede the destruction, because destroy() reads it to decide whether to write.
        r->suc_flag = 1;
        eng::instance_destroy(*r);
    }
}

void ac_record_all() {
    for (o_ac* r : pending()) {
        diagnostic_line("成就记录");
        // Set again on each pass, since write() clears it after stepping back.
        r->recovery = 1;
        r->write();
    }
}

}  // namespace game
