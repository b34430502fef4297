#pragma once
// The star and moon wallet: the two balances in the save, the lifetime star totals, and the
// hub counter's change feedback. Every grant and price goes through set_star or set_moon.

namespace game {

// Changes the star balance by delta (negative to pay). Never refuses: callers test
// run value 51 against the price first.
void set_star(double delta);
// Stores a balance in d_star, 0 when it is 0 or below.
void s_set_star(double balance);
// The moon balance (d_moon, 0 when absent).
double get_moon();
// Changes the moon balance, never below 0; returns the new balance.
double set_moon(double delta);
// Tell the hub counter to show that currency afresh (nothing without a hub).
void refresh_star();
void refresh_moon(double balance);

}  // namespace game
