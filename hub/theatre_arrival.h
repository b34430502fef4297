#pragma once
// What the star theatre checks as it opens and while it stays open: the silent refreshes,
// the pop-up, the version refusal, the daily challenge's moons, the red dots, the server's
// time windows, the patch notes and the server notice; and the extras of the hall page.

namespace eng {
struct AsyncEvent;
}

namespace game {

struct sys_level;

// Answer ids of the theatre's boxes handled here.
inline constexpr double kAnswerFreeStars = 30, kAnswerTutorial = 50;

// Early in the set-up: the silent configuration refresh once its cool-down is over.
void theatre_config_refresh();
// Late in the set-up: the version refusal, the watermark, the lifetime badges, the daily
// challenge's moons and the red dots.
void theatre_arrival(sys_level& s);
// The offer box or the review ask (the pop-up of the set-up, when no review was wanted).
void theatre_popup(sys_level& s);
// User event 8: the rate-up and training windows and the server notice, from the client.
void theatre_windows(sys_level& s);
// Each step: the patch notes or the server notice once they are due and nothing covers them.
void theatre_notices(sys_level& s);
// The moons of today's daily challenge not paid yet: the sum over the steps above `paid`
// up to `reached` of the step plus the challenge map's tier.
double daily_moons(double paid, double reached, double tier);

// The extras' buttons (1-4, 31, 39-49); false for any other button.
bool theatre_extras_button(sys_level& s, int b);
// Answers 30 and 50; false for any other answer id.
bool theatre_extras_answer(double id, double answer);
// The code prompt's reply, when it is the theatre's.
void theatre_code_reply(sys_level& s, const eng::AsyncEvent& e);

}  // namespace game
