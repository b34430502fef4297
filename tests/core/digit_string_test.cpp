/*
 * Checks the save's digit strings, where one text holds a row of one-digit values, and the entry
 * book, a numbered list in a file of its own. Digits are written and read through the element
 * calls, and the raw text is then compared, so padding, limits and refused writes show up in the
 * save itself. The book tests add entries, then read the file again to check its counters, its
 * seal and the copies kept of damaged books. Elements of a stored key count from 0, while
 * positions in the fixed-width field helpers count from 1.
 */
#include "core/digit_string.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include <string>

#include "core/save_store.h"
#include "engine/io/ini.h"
#include "save_fixture.h"

namespace game {
namespace {

using testing::SaveArea;

class DigitSave : public SaveArea {
protected:
    // Pfirst runs after the base set-up, so that it works on the save area prepared for this test.
    void SetUp() override {
        SaveArea::SetUp();
        Pfirst();
    }
    // The fallback text tells a key that is absent from one that holds an empty text or a zero.
    std::string stored(std::string_view key) { return SC_INI_STR_R("game_db", key, "<absent>"); }
};

TEST_F(DigitSave, AnAbsentKeyReadsZeroEverywhereAndItsFirstWriteLaysTheTemplate) {
    // Element 49 is the last of this key's 50 digits, so the range is covered up to its end.
    for (double i : {0.0, 5.0, 41.0, 49.0}) EXPECT_EQ(get_sv("MUS", i), 0);
    set_sv("MUS", 41, 1);
    std::string want(50, '0');
    want[41] = '1';
    EXPECT_EQ(stored("MUS"), want);
    EXPECT_EQ(get_sv("MUS", 41), 1);
    EXPECT_EQ(get_sv("MUS", 40), 0);
    set_sv("MUS", 0, 9);   // a second write keeps the first
    want[0] = '9';
    EXPECT_EQ(stored("MUS"), want);
    // The save must still load as intact after element writes, not merely hold the right text.
    EXPECT_EQ(Pload(kSaveFile), 1);
}

TEST_F(DigitSave, TemplatesByKey) {
    struct Case { const char* key; std::size_t length; };
    // MUS and mus differ only in case and have 50 and 10 digits, so the lookup has to respect
    // case.
    const Case cases[] = {{"awake_lv", 72},  {"awake_alv", 288}, {"awake_clv", 108}, {"ac_e", 110},
                          {"map_lock", 20},  {"MUS", 50},        {"elf", 70},        {"spelfc", 15},
                          {"spelf", 130},    {"spelf2", 130},    {"spelflv", 130},   {"spelflv2", 130},
                          {"spelfad", 26},   {"spelfad2", 26},   {"hide_lock", 10},  {"mus", 10}};
    for (const Case& c : cases) EXPECT_EQ(ini_sv(c.key), std::string(c.length, '0')) << c.key;
    set_sv("hide_lock", 3, 7);
    EXPECT_EQ(stored("hide_lock"), "0007000000");
}

TEST_F(DigitSave, AStoredZeroMeansNeverWritten) {
    SC_INI_STR_W("game_db", "map_lock", "0");
    EXPECT_EQ(get_sv("map_lock", 0), 0);
    // Element 19 is the last of 20. A stored "0" is replaced by the whole template before the
    // digit goes in, which gives nineteen zeros and a 1.
    set_sv("map_lock", 19, 1);
    EXPECT_EQ(stored("map_lock"), std::string(19, '0') + "1");
}

TEST_F(DigitSave, AKeysTextIsNeverShorterThanItsTemplate) {
    struct Case { const char* stored; const char* key; std::string want; };
    // The absent row has to come first: the later rows write to the same key, and nothing removes
    // it between cases.
    const Case cases[] = {
        {nullptr, "spelfad", std::string(26, '0')},        // absent
        {"0", "spelfad", std::string(26, '0')},            // never written
        {"1234", "spelfad", "1234" + std::string(22, '0')},   // cut short by hand
        {"12345678901", "mus", "12345678901"},              // longer than the template: kept
    };
    for (const Case& c : cases) {
        if (c.stored) SC_INI_STR_W("game_db", c.key, c.stored);
        EXPECT_EQ(sv_text(c.key), c.want) << (c.stored ? c.stored : "absent");
    }
}

TEST(DigitFields, AValueFillsItsWidthAndNoMore) {
    struct Case { double value; int width; const char* want; };
    // The width is fixed so that a value cannot push its neighbours out of place. Fractions are
    // cut off (42.9 gives 42), a value too large becomes all nines (123 in two digits gives 99),
    // and negative values and NaN become zeros.
    const Case cases[] = {{7, 2, "07"},   {42.9, 2, "42"},  {123, 2, "99"}, {-3, 2, "00"},
                          {5, 4, "0005"}, {0, 1, "0"},      {NAN, 2, "00"}, {INFINITY, 3, "999"}};
    for (const Case& c : cases) EXPECT_EQ(digits_of(c.value, c.width), c.want) << c.value << " in " << c.width;
}

TEST_F(DigitSave, WritesFollowTheFreeze) {
    set_sv("map_lock", 2, 1);
    const std::string before = text();
    // This value freezes the save: writes are dropped without an error while reads go on, so
    // element 3 stays 0 and element 2 keeps its 1.
    global.SSN = 64;
    set_sv("map_lock", 3, 1);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(get_sv("map_lock", 3), 0);
    EXPECT_EQ(get_sv("map_lock", 2), 1);
}

TEST_F(DigitSave, OddElementsAndValuesNeverBreakTheText) {
    SC_INI_STR_W("game_db", "short", "12");
    EXPECT_EQ(get_sv("short", 5), 0);       // past the stored text
    EXPECT_EQ(get_sv("short", -1), 0);
    // Such an index has to be caught before it becomes an integer, because C++ leaves that
    // conversion undefined for NaN and for values out of range.
    for (double i : {std::nan(""), 1e300, -1e300}) EXPECT_EQ(get_sv("short", i), 0) << i;
    set_sv("short", 4, 3);                  // pads up to it
    EXPECT_EQ(stored("short"), "12003");
    set_sv("short", 0, 12);                 // one digit only: held at 9
    // A negative value is stored as 0. Together with the 12 held at 9, this turns "12003" into
    // "90003".
    set_sv("short", 1, -5);
    EXPECT_EQ(stored("short"), "90003");
    SC_INI_STR_W("game_db", "junk", "1a3");
    // Element 1 is the letter "a", and a character that is not a digit reads as 0.
    EXPECT_EQ(get_sv("junk", 1), 0);
}

// An index past the key's template (from a damaged count, say) is refused: the save never
// grows to meet it.
TEST_F(DigitSave, AnIndexOutsideTheTemplateIsRefused) {
    set_sv("map_lock", 2, 1);
    const std::string before = text();
    // map_lock has 20 digits, so 20 is the first index outside it. Comparing the whole file also
    // shows that the refused writes do not create sv_guide.
    for (double i : {20.0, 1e9, 1e18, -1.0, std::nan(""), HUGE_VAL}) {
        set_sv("map_lock", i, 1);
        set_sv("sv_guide", i, 1);
        EXPECT_EQ(text(), before) << i;
        EXPECT_EQ(get_sv("map_lock", i), 0) << i;
    }
    set_sv("sv_guide", 9, 4);   // a key without a template of its own has ten digits
    EXPECT_EQ(stored("sv_guide"), "0000000004");
}

TEST(DigitFields, ReadAndOverwriteFixedWidthFields) {
    struct Get { const char* text; double pos, len, want; };
    // Positions count from 1, so position 3 with length 2 reads "23". A field that runs past the
    // end gives what is left, 89 here, and one that starts past the end gives 0.
    const Get gets[] = {{"0123456789", 3, 2, 23}, {"0123456789", 1, 1, 0}, {"0123456789", 10, 1, 9},
                        {"0123456789", 9, 5, 89},  {"00120", 3, 3, 120},   {"", 1, 1, 0},
                        {"12", 5, 1, 0}};
    for (const Get& g : gets) EXPECT_EQ(get_str_i(g.text, g.pos, g.len), g.want) << g.text << " " << g.pos;
    EXPECT_EQ(get_str_i("0123456789", 4), 3);   // one character by default

    struct Set { const char* text; eng::Value v; double pos; const char* want; };
    // Text overwrites the characters from the position on and is cut at the end: "12345" at 2 in
    // "000" leaves "012". A text keeps its leading zero, the whole number 7 is written as one
    // character, and 5.5 takes eight.
    const Set sets[] = {
        {"000000", "12", 3, "001200"},
        {"000000", 7, 6, "000007"},
        {"0000", "01", 1, "0100"},
        {"000", "12345", 2, "012"},      // the length never changes
        {"000", "9", 4, "000"},
        {"00000000", 5.5, 1, "5.500000"}, // numbers go through the one formatter
    };
    for (const Set& s : sets) EXPECT_EQ(set_str_i(s.text, s.v, s.pos), s.want) << s.text << " " << s.pos;
}

class EntryBook : public SaveArea {
protected:
    // Writes a correctly sealed book, so that a test can start from chosen counters or damage the
    // file afterwards. It returns void because a fatal assertion leaves its function without a
    // value.
    void book(const std::string& body) { ASSERT_TRUE(write_sealed(path(kBookFile), body, true)); }
    // The store is a copy of the file at this moment, so it has to be read again after a further
    // write.
    eng::IniStore read_book() {
        eng::IniStore ini;
        ini.open_text(text(kBookFile));
        return ini;
    }
};

TEST_F(EntryBook, StoresNewCodesAndRefusesRepeats) {
    // The part before the "|" is the code and the rest is its description. The answer is 0 for
    // stored, 1 for a code already held and 2 for a full book.
    EXPECT_EQ(write_mt("a12|first"), 0);
    EXPECT_EQ(write_mt("b7|second"), 0);
    EXPECT_EQ(Pload(kBookFile, 1), 1);
    eng::IniStore ini = read_book();
    EXPECT_EQ(ini.read_string("mt", "mt0", ""), "a12|first");
    EXPECT_EQ(ini.read_string("mt", "mt1", ""), "b7|second");
    // num is the number the next entry will get, while rnum counts the entries held. They agree
    // only as long as no number has been skipped or emptied.
    EXPECT_EQ(ini.read_real("mt", "num", 0), 2);
    EXPECT_EQ(ini.read_real("mt", "rnum", 0), 2);
    const std::string before = text(kBookFile);
    EXPECT_EQ(write_mt("a12|another description"), 1);
    EXPECT_EQ(write_mt("b7"), 1);
    EXPECT_EQ(text(kBookFile), before);
    // Codes are compared whole, so "a1" is new although "a12" is stored.
    EXPECT_EQ(write_mt("a1|prefix of a stored code"), 0);
}

TEST_F(EntryBook, NumberingGoesOnFromNumAndTheCapStopsAt200) {
    // num may stand above 200 because the cap applies to rnum. The new entry becomes mt250, num
    // moves to 251 and rnum goes from 199 to 200, which fills the book.
    book("[mt]\nnum=250\nrnum=199\nmt3=\"x|emptied neighbours\"\nmt249=\"\"\n");
    EXPECT_EQ(write_mt("n|new"), 0);
    eng::IniStore ini = read_book();
    EXPECT_EQ(ini.read_string("mt", "mt250", ""), "n|new");
    EXPECT_EQ(ini.read_real("mt", "rnum", 0), 200);
    EXPECT_EQ(ini.read_real("mt", "num", 0), 251);
    const std::string full = text(kBookFile);
    EXPECT_EQ(write_mt("m|one more"), 2);
    // The cap is tested before the search for repeats, so a stored code also gets 2 here.
    EXPECT_EQ(write_mt("x|repeat, but full first"), 2);
    EXPECT_EQ(text(kBookFile), full);
}

TEST_F(EntryBook, ADamagedBookIsKeptAsideAndTheEntryStartsANewOne) {
    book("[mt]\nnum=3\nrnum=3\nmt0=\"a|1\"\nmt1=\"b|2\"\nmt2=\"c|3\"\n");
    std::string damaged = text(kBookFile);
    // Changes one letter without sealing again, so the book no longer matches its seal.
    damaged[damaged.find("b|2")] = 'q';
    put(damaged, kBookFile);
    EXPECT_EQ(write_mt("a|again"), 0);   // the old "a" went aside with its book
    EXPECT_EQ(diag_, (std::vector<std::string>{"save: the damaged entry book is kept as " + path(kBookFile) + ".damaged",
                                               "词条本已损坏,进行重置"}));
    EXPECT_EQ(text("mt.ini.damaged"), damaged);
    eng::IniStore ini = read_book();
    // The three keys are num, rnum and mt0, so nothing of the old book was carried over.
    EXPECT_EQ(ini.keys("mt").size(), 3u);
    EXPECT_EQ(ini.read_string("mt", "mt0", ""), "a|again");
    EXPECT_EQ(ini.read_real("mt", "num", 0), 1);
    EXPECT_EQ(ini.read_real("mt", "rnum", 0), 1);
    EXPECT_EQ(Pload(kBookFile, 1), 1);
}

// With 100 damaged books kept already, the oldest goes and the others move down one: the book
// can be written again, the newest copies are all there, and nothing speaks of a full disk.
TEST_F(EntryBook, AHundredKeptBooksMakeRoomByLettingTheOldestGo) {
    // The first copy has no number in its name; the numbers start at 2.
    const auto copy = [&](int n) { return std::string("mt.ini.damaged") + (n == 1 ? "" : std::to_string(n)); };
    for (int n = 1; n <= 100; ++n) put("old book " + std::to_string(n), copy(n));
    book("[mt]\nnum=1\nrnum=1\nmt0=\"a|1\"\n");
    std::string damaged = text(kBookFile);
    damaged[damaged.find("a|1")] = 'q';
    put(damaged, kBookFile);
    EXPECT_EQ(write_mt("b|new"), 0);
    EXPECT_EQ(read_book().read_string("mt", "mt0", ""), "b|new");
    EXPECT_EQ(Pload(kBookFile, 1), 1);
    // Copy n now holds what was copy n + 1: "old book 1" is gone and "old book 2" is first. The
    // book damaged just now takes the freed place 100.
    for (int n = 1; n < 100; ++n) EXPECT_EQ(text(copy(n)), "old book " + std::to_string(n + 1)) << n;
    EXPECT_EQ(text(copy(100)), damaged);
    EXPECT_FALSE(std::filesystem::exists(path("mt.ini.damaged101")));
    const std::vector<std::string> told = take_dialogs();
    ASSERT_EQ(told.size(), 1u);   // the book's own reset notice, and no failed write
    EXPECT_NE(told[0], save_write_failed_text());
    EXPECT_NE(std::find(diag_.begin(), diag_.end(),
                        "save: 100 damaged copies of the entry book are kept already; the oldest is let go"),
              diag_.end());
}

// The seal covers letters and digits only, so a "-" or a "." slipped into a counter still
// passes it: the counters come back in their ranges (a count of the entries, a number past
// them), never carried on from a value no book can hold.
TEST_F(EntryBook, CountersAlteredPastTheSealComeBackInTheirRanges) {
    struct Case { const char* from; const char* to; double rnum, num; };
    // Each change adds only a sign or a point and keeps the digits, as when 25 becomes 2.5. The
    // "\n" before num keeps the search from finding the end of "rnum".
    const Case cases[] = {
        {"rnum=3", "rnum=-3", 4, 4},     // three entries held, one more
        {"rnum=3", "rnum=-.3", 4, 4},
        {"rnum=25", "rnum=2.5", 4, 4},
        {"\nnum=3", "\nnum=-3", 4, 4},      // the next number: past the highest entry
        {"\nnum=12", "\nnum=1.2", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const bool of_rnum = std::string_view(c.from).starts_with("rnum");
        // The counter that is not under test stays at 3, which matches the three entries mt0 to
        // mt2.
        const std::string body = std::string("[mt]\n") + (of_rnum ? c.from : "rnum=3") + (of_rnum ? "\nnum=3" : c.from) +
                                 "\nmt0=\"a|1\"\nmt1=\"b|2\"\nmt2=\"c|3\"\n";
        book(body);
        std::string altered = text(kBookFile);
        altered.replace(altered.find(c.from), std::string_view(c.from).size(), c.to);
        put(altered, kBookFile);
        ASSERT_EQ(Pload(kBookFile, 1), 1) << "the change must pass the seal";
        EXPECT_EQ(write_mt("d|new"), 0);
        eng::IniStore ini = read_book();
        // A count that is negative or not whole is replaced by the 3 entries found, and the new
        // entry makes it 4. A bad num restarts after mt2, so the entry becomes mt3 and num ends at
        // 4.
        EXPECT_EQ(ini.read_real("mt", "rnum", -1), c.rnum);
        EXPECT_EQ(ini.read_real("mt", "num", -1), c.num);
        EXPECT_EQ(ini.read_string("mt", "mt3", ""), "d|new");
        EXPECT_EQ(ini.read_string("mt", "mt0", ""), "a|1");
    }
}

TEST_F(EntryBook, TheEmptyCodeMatchesAnAbsentEntry) {
    // Nothing stands before the "|", and an absent entry reads as the same empty code, so this
    // counts as a repeat and no book is created.
    EXPECT_EQ(write_mt("|no code"), 1);
    EXPECT_EQ(text(kBookFile), "<missing>");
}

}  // namespace
}  // namespace game
