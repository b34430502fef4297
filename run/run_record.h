#pragma once
// The league record of a run: one line of "[tag]value[/tag]" fields that other players'
// league cards read back by tag.
#include <string>
#include <string_view>

namespace game {

struct system;

// One field. A value never carries a tag marker: its brackets are replaced by full-width
// ones, so a player name cannot open or close a field of its own.
std::string record_field(std::string_view tag, std::string_view value);
std::string record_field(std::string_view tag, double value);

// The record of the run the controller settled (after the result screen filled its values).
std::string run_record(const system& s);

// The result screen's mode text: the mode name, the difficulty in brackets in normal, arcade
// and practice modes, and the rebirth level in normal mode ("#" breaks the line).
std::string result_mode_text(double mode, double difficulty, double rebirth_level);

}  // namespace game
