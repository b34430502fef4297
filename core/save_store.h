#pragma once
// The sealed save: savedata.ini with one section, game_db, closed by a 42-character
// trailer ("e", an HMAC-SHA1 of everything before it, "o"). Every read tests the trailer,
// every write renews it in the same atomic file write, and a failed test freezes writes
// and ends the app through the app controller.
#include <string>
#include <string_view>

#include "engine/io/trailer.h"
#include "engine/util/value.h"

namespace eng {
class Instance;
}

namespace game {

struct ui_info;

// ---- Where the save files lie --------------------------------------------------------
// The app's save area: the working directory unless set. The game sets the player's own
// folder at start; tests point it at a temp dir.
const std::string& save_dir();
// A new save area starts with its notices untold.
void set_save_dir(std::string dir);
// A file of the save area: savedata.ini, game_now.ini, mt.ini.
std::string save_path(std::string_view file);
// The player's save folder: the build's STAIRDUEL_SAVE_DIR when it names one, else the
// desktop's data folder for the game (created when missing); "" when there is neither.
// `why` (when given) tells what stood in the way of the desktop's first choice, if anything.
std::string player_save_dir(std::string* why = nullptr);
// Moves a save left in an older save area (earlier versions saved in the working folder)
// into save_dir(), once, and says so in a diagnostic line. A save already in save_dir() is
// never replaced: the old one stays where it is, and a line says that too.
void move_old_save(const std::string& old_dir);

inline constexpr std::string_view kSaveFile = "savedata.ini";
inline constexpr std::string_view kSaveSection = "game_db";
inline constexpr std::string_view kBookFile = "mt.ini";
using eng::kTrailerLength;

// ---- The trailer ---------------------------------------------------------------------
// 40 lower-case hexadecimal digits of the HMAC-SHA1 of the message's bytes under the key.
std::string sha1_string_utf8_hmac(std::string_view key, std::string_view message);
// The n-th byte (from 0) of a hexadecimal text; any character but 0-9 and a-f counts as 0.
int hex_string_byte(std::string_view hex, int n);
// The digest the trailer carries for a body; `letters_digits` hashes only A-Z, a-z, 0-9.
std::string seal_digest(std::string_view body, bool letters_digits = false);
// body + "e" + digest + "o": the whole text of a sealed file.
std::string seal_text(std::string_view body, bool letters_digits = false);
// Whether a whole file text carries the right trailer (only the 40 digits are compared).
bool seal_ok(std::string_view text, bool letters_digits = false);
// Writes a body and its trailer in one atomic file write.
bool write_sealed(const std::string& path, std::string_view body, bool letters_digits = false);
// write_sealed for a file of the save area: tried again a few times, and a write that still
// fails is said in a diagnostic line and told to the player once, until a write succeeds.
bool store_sealed(const std::string& path, std::string_view body, bool letters_digits = false);
// The dialog of a failed save write.
std::string save_write_failed_text();
// Puts a damaged file of the save area aside before a new one replaces it, so nothing is lost
// for good: it moves to <file>.damaged beside it (.damaged2, 3, ... when one is kept
// already; once 100 are kept, the oldest goes and the others move down one), and a console
// line says where. A file reached through a link is kept beside the link's target. The kept
// path; "" when it could not be moved (the console line gives the reason, and the player is
// told as of a failed write), and the file is then to be left as it is.
std::string keep_damaged(std::string_view file);
std::string keep_damaged_book();   // keep_damaged(mt.ini)
// Whether a file name is one the game writes in its save area: the three files and the
// damaged copies it keeps of them.
bool is_save_area_file(std::string_view name);
// What the player is told once a short save was kept aside as `kept`.
std::string kept_save_text(const std::string& kept);

// Tests a file of the save area: 1 when it passes or is missing, 0 when it fails (as does
// anything at its name that is not a regular file). A missing file other than the entry book
// opens the damaged-save dialog, once per start.
double Pload(std::string_view file, double variant = 0);
// Renews the trailer of a file of the save area (whatever the write freeze says).
void Psave(std::string_view file, double variant = 0);

// ---- The four accessors (section is always game_db) ------------------------------------
double SC_INI_R(std::string_view section, std::string_view key, double fallback);
std::string SC_INI_STR_R(std::string_view section, std::string_view key, const eng::Value& fallback);
// True once the key is on the disk; false when frozen or when the write failed.
bool SC_INI_W(std::string_view section, std::string_view key, double value);
bool SC_INI_STR_W(std::string_view section, std::string_view key, const eng::Value& value);

// ---- Start-up and the failure path -----------------------------------------------------
// Clears dead writers' temporary files, then creates the save when there is none. A file
// shorter than 10 characters (an emptied or cut save) is kept aside as savedata.ini.damaged
// first, the player told where; a longer one that fails its seal stays for the first read to
// find damaged.
void Pfirst();
void save_ban();
// Opens the notice that the data went wrong, naming the player; returns the box.
ui_info* savef_info();
void save_error();
// The lines savef_info shows.
std::string savef_text();
// The lines of the damaged-save dialog.
std::string save_error_text();

// ---- Owned guns and outfits ------------------------------------------------------------
inline constexpr int kCollectionSize = 57;   // ids 0-56
// Fills the caller's `db_gun[0..56]` and `db_out[0..56]` from one test and one read.
void s_get_db_item(eng::Instance& self);
void s_set_db_qq(int gun_id, double level);
void s_set_db_outfits(int outfit_id, double level);
double s_get_db_qq(int gun_id);
double s_get_db_outfits(int outfit_id);
std::string db_gun_key(int gun_id);       // "db_gun<id>"
std::string db_outfits_key(int outfit_id);  // "db_outfits<id>"
// Grants the starting guns and outfits once.
void s_db_initial();

}  // namespace game
