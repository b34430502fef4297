#include "core/save_store.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/global.h"
#include "core/message_box.h"
#include "core/snapshot.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/app/folders.h"
#include "engine/crypto/hash.h"
#include "engine/input/prompt.h"
#include "engine/io/ini.h"
#include "engine/io/textfile.h"
#include "engine/util/utf8.h"
#include "engine/world/instance.h"
#include "objects/net.h"

#ifndef STAIRDUEL_SAVE_KEY
#error "the save key is a setting of the build (STAIRDUEL_SAVE_KEY)"
#endif
#ifndef STAIRDUEL_CHAT_GROUP
#define STAIRDUEL_CHAT_GROUP ""
#endif
#ifndef STAIRDUEL_SAVE_DIR
#define STAIRDUEL_SAVE_DIR ""
#endif

namespace game {

namespace {

constexpr std::string_view kSaveKey = STAIRDUEL_SAVE_KEY;
static_assert(kSaveKey.size() == 7, "the save key has 7 characters");

std::string& dir_setting() {
    static std::string dir;
    return dir;
}

// Each notice is told once: 50 reads of a missing save are one dialog, not 50. The write
// notice comes back after a write has gone through again.
struct Notices {
    bool missing_told = false;
    bool write_failed_told = false;
};

Notices& notices() {
    static Notices n;
    return n;
}

// The missing-save dialog of a test, once per start of the save area.
void missing_save_dialog() {
    if (notices().missing_told) return;
    notices().missing_told = true;
    save_error();
}

constexpr int kWriteTries = 3;
// Damaged copies kept of one file; past that the oldest goes.
constexpr int kKeptDamaged = 100;

// A write that did not go through: a console line each time, the player told once.
void write_failed(const std::string& path) {
    report_line("save: could not write " + path);
    if (notices().write_failed_told) return;
    notices().write_failed_told = true;
    eng::show_message_async(save_write_failed_text());
}

std::string save_file_path() { return save_path(kSaveFile); }

// The whole text of the save, "" when it is missing.
std::string read_save_text() { return eng::read_text_file(save_file_path()).value_or(""); }

// The seal test of a file of the save area for a text already read; a missing file passes
// (after the damaged-save dialog but for the entry book), as a test of the file itself would.
// What stands at the name but is no file (a folder, a FIFO) fails like a damaged save: it is
// neither read nor written over.
bool area_text_passes(std::string_view file, const std::optional<std::string>& text, bool letters_digits = false) {
    if (!text) {
        if (eng::other_than_file(save_path(file))) return false;
        if (file != kBookFile) missing_save_dialog();
        return true;
    }
    return seal_ok(*text, letters_digits);
}

bool save_text_passes(const std::optional<std::string>& text) { return area_text_passes(kSaveFile, text); }

// One test of the save and a store over the same bytes: what the reader tests is what it reads.
eng::IniStore read_tested_save() {
    const std::optional<std::string> text = eng::read_text_file(save_file_path());
    if (!save_text_passes(text)) save_ban();
    eng::IniStore ini;
    ini.open_text(text.value_or(""));
    return ini;
}

// The store is changed in memory and written once, body and trailer together, so a kill at
// any moment leaves either the old sealed file or the new one.
template <class F>
bool write_save(F&& change, bool from_scratch = false) {
    if (global.SSN > 0) return false;
    eng::IniStore ini;
    if (!from_scratch) ini.open_text(read_save_text());
    change(ini);
    return store_sealed(save_file_path(), ini.text());
}

}  // namespace

// ---- Where the save files lie --------------------------------------------------------

const std::string& save_dir() { return dir_setting(); }

void set_save_dir(std::string dir) {
    dir_setting() = std::move(dir);
    notices() = {};
}

std::string save_path(std::string_view file) {
    const std::string& dir = save_dir();
    if (dir.empty()) return std::string(file);
    return dir + (dir.back() == '/' ? "" : "/") + std::string(file);
}

std::string player_save_dir(std::string* why) {
    const std::string built = STAIRDUEL_SAVE_DIR;
    if (built.empty()) return eng::user_data_dir("stairduel", why);
    std::error_code ec;
    std::filesystem::create_directories(built, ec);
    if (std::filesystem::is_directory(built, ec)) return built;
    if (why) *why = "the build's save folder " + built + " cannot be made";
    return {};
}

void move_old_save(const std::string& old_dir) {
    namespace fs = std::filesystem;
    const std::string& new_dir = save_dir();
    std::error_code ec;
    if (new_dir.empty() || old_dir.empty() || fs::equivalent(old_dir, new_dir, ec)) return;
    const auto old_path = [&](std::string_view file) { return (fs::path(old_dir) / file).string(); };
    if (!eng::file_exists(old_path(kSaveFile))) return;
    if (eng::file_exists(save_path(kSaveFile))) {
        report_line("save: an older save stays in " + old_dir + ", since " + new_dir + " holds one already");
        return;
    }
    // The save itself goes last: until it has moved, the next start still finds it here and
    // finishes the move.
    std::string moved;
    for (std::string_view file : {kSnapshotFile, kBookFile, kSaveFile}) {
        if (!eng::file_exists(old_path(file))) continue;
        switch (eng::move_file_no_replace(old_path(file), save_path(file))) {
            case eng::MoveResult::moved:
                moved += (moved.empty() ? "" : ", ") + std::string(file);
                break;
            case eng::MoveResult::target_exists:
                report_line("save: " + std::string(file) + " stays in " + old_dir + ", since " + new_dir + " holds one already");
                break;
            case eng::MoveResult::failed:
                report_line("save: " + std::string(file) + " could not be moved from " + old_dir + " to " + new_dir);
                break;
        }
    }
    if (!moved.empty()) report_line("save: moved " + moved + " from " + old_dir + " to " + new_dir);
}

// ---- The trailer ---------------------------------------------------------------------

std::string sha1_string_utf8_hmac(std::string_view key, std::string_view message) {
    return eng::hmac_sha1_hex(key, message);
}

int hex_string_byte(std::string_view hex, int n) {
    auto nibble = [&](long i) -> int {
        if (i < 0 || i >= static_cast<long>(hex.size())) return 0;
        const char c = hex[static_cast<std::size_t>(i)];
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return 0;
    };
    const long at = 2L * n;
    return nibble(at) * 16 + nibble(at + 1);
}

std::string seal_digest(std::string_view body, bool letters_digits) {
    if (letters_digits) return sha1_string_utf8_hmac(kSaveKey, eng::string_letters_digits(body));
    return sha1_string_utf8_hmac(kSaveKey, body);
}

std::string seal_text(std::string_view body, bool letters_digits) {
    std::string out(body);
    out += 'e';
    out += seal_digest(body, letters_digits);
    out += 'o';
    return out;
}

bool seal_ok(std::string_view text, bool letters_digits) {
    if (text.size() < kTrailerLength) return false;
    // The two letters around the digest are not compared.
    const std::string_view stored = text.substr(text.size() - kTrailerLength + 1, 40);
    const std::string_view body = text.substr(0, text.size() - kTrailerLength);
    return stored == seal_digest(body, letters_digits);
}

bool write_sealed(const std::string& path, std::string_view body, bool letters_digits) {
    return eng::write_text_file(path, seal_text(body, letters_digits));
}

bool store_sealed(const std::string& path, std::string_view body, bool letters_digits) {
    // The whole file goes out each time and the old one stands until the rename, so trying
    // again can only help.
    for (int i = 0; i < kWriteTries; ++i) {
        if (write_sealed(path, body, letters_digits)) {
            notices().write_failed_told = false;
            return true;
        }
    }
    write_failed(path);
    return false;
}

std::string save_write_failed_text() { return "存档写入失败\n请检查磁盘空间或存档文件夹"; }

std::string keep_damaged(std::string_view file) {
    // Put aside where the file really lies: a linked save's copy stays in its synced folder,
    // and the link then leads the new file there too.
    const std::string from = eng::resolve_links(save_path(file));
    const auto kept_name = [&](int n) { return from + ".damaged" + (n == 1 ? "" : std::to_string(n)); };
    const std::string what = file == kBookFile ? "entry book" : file == kSaveFile ? "save" : std::string(file);
    const auto kept = [&](const std::string& as) {
        report_line("save: the damaged " + what + " is kept as " + as);
        return as;
    };
    const auto not_kept = [&](const std::string& as, int err) {
        report_line("save: the damaged " + what + " could not be kept as " + as + ": " +
                    std::strerror(err));
        write_failed(save_path(file));
        return std::string();
    };
    for (int n = 1; n <= kKeptDamaged; ++n) {
        errno = 0;
        const eng::MoveResult r = eng::move_file_no_replace(from, kept_name(n));
        if (r == eng::MoveResult::moved) return kept(kept_name(n));
        if (r == eng::MoveResult::failed) return not_kept(kept_name(n), errno);
    }
    // Every place is taken: the oldest copy goes and the others move down one, so the newest
    // are kept and the file can always be started again.
    if (::unlink(kept_name(1).c_str()) != 0 && errno != ENOENT) return not_kept(kept_name(1), errno);
    for (int n = 2; n <= kKeptDamaged; ++n)
        if (::rename(kept_name(n).c_str(), kept_name(n - 1).c_str()) != 0 && errno != ENOENT)
            return not_kept(kept_name(n - 1), errno);
    report_line("save: " + std::to_string(kKeptDamaged) + " damaged copies of the " + what +
                " are kept already; the oldest is let go");
    errno = 0;
    const eng::MoveResult r = eng::move_file_no_replace(from, kept_name(kKeptDamaged));
    if (r == eng::MoveResult::moved) return kept(kept_name(kKeptDamaged));
    return not_kept(kept_name(kKeptDamaged), errno != 0 ? errno : EEXIST);
}

bool is_save_area_file(std::string_view name) {
    for (std::string_view file : {kSaveFile, kSnapshotFile, kBookFile}) {
        if (name.substr(0, file.size()) != file) continue;
        std::string_view rest = name.substr(file.size());
        if (rest.empty()) return true;
        constexpr std::string_view kept = ".damaged";
        if (rest.substr(0, kept.size()) != kept) continue;
        rest.remove_prefix(kept.size());
        return rest.find_first_not_of("0123456789") == std::string_view::npos;
    }
    return false;
}

std::string keep_damaged_book() { return keep_damaged(kBookFile); }

std::string kept_save_text(const std::string& kept) {
    return "存档文件已损坏\n已另存为:\n" + kept + "\n游戏将从新的存档开始";
}

double Pload(std::string_view file, double variant) {
    return area_text_passes(file, eng::read_text_file(save_path(file)), variant == 1) ? 1 : 0;
}

void Psave(std::string_view file, double variant) {
    const std::string path = save_path(file);
    store_sealed(path, eng::read_text_file(path).value_or(""), variant == 1);
}

// ---- The four accessors ----------------------------------------------------------------

double SC_INI_R(std::string_view section, std::string_view key, double fallback) {
    return read_tested_save().read_real(section, key, fallback);
}

std::string SC_INI_STR_R(std::string_view section, std::string_view key, const eng::Value& fallback) {
    return read_tested_save().read_string(section, key, fallback.text());
}

bool SC_INI_W(std::string_view section, std::string_view key, double value) {
    return write_save([&](eng::IniStore& ini) { ini.write_real(section, key, value); });
}

bool SC_INI_STR_W(std::string_view section, std::string_view key, const eng::Value& value) {
    return write_save([&](eng::IniStore& ini) { ini.write_string(section, key, value.text()); });
}

// ---- Start-up and the failure path -----------------------------------------------------

void Pfirst() {
    notices() = {};
    // Writers killed mid-save left their temporary files here; none is at work yet.
    eng::remove_stale_temp_files(save_dir().empty() ? "." : save_dir(), is_save_area_file);
    // A link to a save not there yet (a synced folder still empty) is a first launch too.
    const std::string at = eng::resolve_links(save_file_path());
    struct stat st {};
    if (::lstat(at.c_str(), &st) == 0) {
        // Anything but a file is left for the first read to find damaged; so is a file that
        // cannot be read now.
        if (!S_ISREG(st.st_mode)) return;
        // Forty bytes hold ten characters at least: a real save is not read again here.
        if (st.st_size >= 40) return;
        const std::optional<std::string> text = eng::read_text_file(at);
        if (!text || eng::utf8_length(*text) >= 10) return;
        // Shorter than any save ever written: an emptied or cut file. Kept aside whole, so
        // nothing is lost without a word, and the game starts again on a fresh save.
        const std::string kept = keep_damaged(kSaveFile);
        if (kept.empty()) return;
        eng::show_message_async(kept_save_text(kept));
    } else if (errno != ENOENT && errno != ENOTDIR) {
        return;
    }
    write_save([](eng::IniStore& ini) { ini.write_real(kSaveSection, "d_continue", 0); }, true);
}

void save_ban() {
    sys_ALL* app = sys_all_ensure();
    diagnostic_line("EeEeEeEeEeEeEeEeEeEeEeEeEeEeEeEeEe");
    // Each further failure arms it again, so the box waits for the last one.
    if (app) app->alarms[5] = 5;
    global.SSN = 64;
}

std::string savef_text() {
    return "您的数据已经异常\n希望您能正常游玩~\n感谢您的游玩(有疑问请加群联系)\n" +
           get_str_playernfo() + "\n ";
}

ui_info* savef_info() { return s_call_info(0, savef_text()); }

std::string save_error_text() {
    return std::string("存档数据异常\n为避免服务器存档损坏\n当前无法上传存档\n请加群联系群主继承数据\nQ群") +
           STAIRDUEL_CHAT_GROUP;
}

void save_error() { eng::show_message_async(save_error_text()); }

// ---- Owned guns and outfits ------------------------------------------------------------

std::string db_gun_key(int gun_id) { return "db_gun" + std::to_string(gun_id); }

std::string db_outfits_key(int outfit_id) { return "db_outfits" + std::to_string(outfit_id); }

void s_get_db_item(eng::Instance& self) {
    const std::optional<std::string> text = eng::read_text_file(save_file_path());
    if (!save_text_passes(text)) {
        save_ban();
        return;
    }
    eng::IniStore ini;
    ini.open_text(text.value_or(""));
    eng::GArray gun, out;
    for (int i = 0; i < kCollectionSize; ++i) {
        gun.set(static_cast<std::size_t>(i), ini.read_real(kSaveSection, db_gun_key(i), -1));
        out.set(static_cast<std::size_t>(i), ini.read_real(kSaveSection, db_outfits_key(i), -1));
    }
    self.set_field("db_gun", gun);
    self.set_field("db_out", out);
}

void s_set_db_qq(int gun_id, double level) { SC_INI_W(kSaveSection, db_gun_key(gun_id), level); }

void s_set_db_outfits(int outfit_id, double level) {
    SC_INI_W(kSaveSection, db_outfits_key(outfit_id), level);
}

double s_get_db_qq(int gun_id) { return SC_INI_R(kSaveSection, db_gun_key(gun_id), -1); }

double s_get_db_outfits(int outfit_id) { return SC_INI_R(kSaveSection, db_outfits_key(outfit_id), -1); }

void s_db_initial() {
    if (SC_INI_R(kSaveSection, "s_db_initial", 0) != 0) return;
    for (int i = 1; i <= 4; ++i) {
        s_set_db_qq(i, 0);
        s_set_db_outfits(i, 0);
    }
    // One id from each band, in this order, each band's bounds included.
    struct Band { bool gun; int lo, hi; };
    constexpr std::array<Band, 14> bands{{
        {true, 9, 12}, {true, 13, 16}, {false, 6, 7}, {false, 8, 10}, {true, 17, 20},
        {true, 21, 24}, {false, 11, 12}, {false, 13, 15}, {true, 25, 28}, {true, 29, 32},
        {true, 33, 40}, {false, 16, 20}, {false, 21, 25}, {true, 41, 48},
    }};
    for (const Band& b : bands) {
        const int id = static_cast<int>(irand2(b.lo, b.hi));
        if (b.gun) s_set_db_qq(id, 0);
        else s_set_db_outfits(id, 0);
    }
    SC_INI_W(kSaveSection, "s_db_initial", 1);
}

}  // namespace game
