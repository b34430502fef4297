#pragma once
// Pictures taken twice, each time by one test of this same test program run alone in a fresh
// process: they agree byte for byte when nothing of them comes from the wall clock, an
// unseeded draw or memory left as it was found.
#include <cstddef>
#include <string>

namespace game {

// Runs the tests matching `filter` twice, each in a new process of this program with its
// pictures going to a folder of its own (removed afterwards), and expects both runs to pass,
// to take `pictures` pictures and to take the same ones.
void expect_same_pictures_twice(const std::string& filter, std::size_t pictures);

}  // namespace game
