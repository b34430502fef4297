// The entry book file: what goes in comes back, damage empties the book and nothing else,
// and the record actions keep the seal sound.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "achievements/medal_book.h"
#include "core/digit_string.h"
#include "core/save_store.h"
#include "engine/io/ini.h"
#include "engine/util/numtext.h"
#include "engine/util/utf8.h"
#include "tests/core/save_fixture.h"

namespace game::testing {
namespace {

// Tests the book functions on the file itself, without a screen: a test writes records or lays
// down a whole file, calls the function and reads the bytes back. lay() seals its body, so odd
// content can be tried apart from damage, while put() writes a text as it is and can leave the
// seal wrong. Listing may rewrite the file, so a text needed for comparison is read before
// mt_list, and slots are taken from a fresh listing after each change.
class EntryBook : public SaveArea {
protected:
    // A book that does not exist reads as "<missing>", which keeps it apart from an empty file.
    std::string book() const { return text(kBookFile); }
    // A book whose body is exactly `body`, sealed as the game seals it.
    void lay(const std::string& body) const { put(seal_text(body, true), kBookFile); }
    static std::vector<std::string> raws(const BookListing& l) {
        std::vector<std::string> out;
        for (const BookRecord& r : l.shown) out.push_back(r.raw);
        return out;
    }
    static std::vector<double> ids(const BookRecord& r) {
        std::vector<double> out;
        for (std::size_t k = 0; k < r.ids.size(); ++k) out.push_back(r.ids.num(k));
        return out;
    }
    bool sealed() const { return seal_ok(book(), true); }
    // Works on the text it is given and not on the disk. The default of -1 lets a missing counter
    // be told from a counter of 0.
    static double read(const std::string& whole, const char* key) {
        eng::IniStore ini;
        ini.open_text(whole);
        return ini.read_real(kBookSection, key, -1);
    }
};

TEST_F(EntryBook, WhatIsStoredListsBackInOrderAndSurvivesACopyWithOtherLineBreaks) {
    // The four forms a record can take: with a description, without a bar, with a bar and nothing
    // after it, and with quotes and an equals sign, which also have a meaning in an ini line.
    const std::vector<std::string> stored = {"0102|*初始攻击+6", "010203", "99|", "0512|一个\"引号\"和=号"};
    for (const std::string& s : stored) ASSERT_EQ(write_mt(s), 0) << s;
    BookListing l = mt_list();
    EXPECT_FALSE(l.damaged);
    EXPECT_EQ(raws(l), stored);
    ASSERT_EQ(l.shown.size(), 4u);
    EXPECT_EQ(ids(l.shown[0]), (std::vector<double>{1, 2}));
    EXPECT_EQ(l.shown[0].description, "*初始攻击+6");
    EXPECT_FALSE(l.shown[1].has_bar);
    EXPECT_TRUE(l.shown[2].has_bar);
    EXPECT_EQ(l.shown[2].description, "");
    EXPECT_EQ(mt_medal_string(l.shown[1].ids), "1|2|3|");
    EXPECT_TRUE(sealed());
    EXPECT_EQ(read(book(), "rnum"), 4);

    // The cloud copy joins the lines with CR LF; the seal covers letters and digits only.
    std::string copy = book();
    std::string crlf;
    for (char c : copy) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    put(crlf, kBookFile);
    l = mt_list();
    EXPECT_FALSE(l.damaged);
    EXPECT_EQ(raws(l), stored);
    // Listing twice changes nothing more.
    const std::string once = book();
    mt_list();
    EXPECT_EQ(book(), once);
}

TEST_F(EntryBook, ADamagedBookShowsAsDamagedIsEmptiedAndSealedAndTheSaveIsUntouched) {
    struct Case {
        const char* name;
        // Gets the text of a sound book and returns what is put in its place.
        std::function<std::string(const std::string&)> spoil;
        bool damaged;
    };
    // Throws when the text to replace is not found, so a case cannot pass with its book unspoilt.
    const auto replace_first = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The seal covers letters and digits. The last two cases touch just Chinese characters or
    // spaces, so the book stays sound and both records remain.
    const Case cases[] = {
        {"truncated mid-record", [](const std::string& s) { return s.substr(0, s.size() / 2); }, true},
        {"trailer cut off", [](const std::string& s) { return s.substr(0, s.size() - kTrailerLength); }, true},
        {"garbage", [](const std::string&) { return std::string("\x01\xff\xfe garbage [[[ ==="); }, true},
        {"empty file", [](const std::string&) { return std::string(); }, true},
        {"one digit of a code", [&](const std::string& s) { return replace_first(s, "0102", "0103"); }, true},
        {"a counter raised", [&](const std::string& s) { return replace_first(s, "num=2", "num=3"); }, true},
        {"only Chinese of a description", [&](const std::string& s) { return replace_first(s, "攻击", "生命"); }, false},
        {"quotes and spaces", [&](const std::string& s) { return replace_first(s, "mt1=", " mt1 = "); }, false},
    };
    // Counts the damaged cases over the whole loop, because copies from earlier cases stay on the
    // disk. The names run from .damaged through .damaged2 up to .damaged6.
    int kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the records of the case before would still be there, and writing the same
        // codes would be refused as repeats.
        mt_clear();
        ASSERT_EQ(write_mt("0102|*初始攻击+6"), 0);
        ASSERT_EQ(write_mt("0305|我的组合"), 0);
        Pfirst();
        SC_INI_STR_W(kSaveSection, "starmedal_str", "1|2|");
        const std::string save_before = text();
        put(c.spoil(book()), kBookFile);
        // Drops messages from the set-up, so what is compared below comes from the listing.
        diag_.clear();

        // Has to be read before mt_list, which puts a new book in place of a damaged one.
        const std::string spoilt = text(kBookFile);
        const BookListing l = mt_list();
        EXPECT_EQ(l.damaged, c.damaged);
        EXPECT_EQ(l.shown.size(), c.damaged ? 0u : 2u);
        if (c.damaged) {
            // Each damaged book is kept whole beside the new one, none over another.
            const std::string as = "mt.ini.damaged" + (++kept == 1 ? std::string() : std::to_string(kept));
            EXPECT_EQ(diag_, (std::vector<std::string>{"save: the damaged entry book is kept as " + path(as),
                                                       "词条本已损坏,进行重置"}));
            EXPECT_EQ(text(as), spoilt);
        } else {
            EXPECT_TRUE(diag_.empty());
        }
        EXPECT_TRUE(sealed());
        EXPECT_EQ(text(), save_before) << "the save is never touched by the book";
        // The reset book is sound: the next listing reports nothing and a record goes in.
        EXPECT_FALSE(mt_list().damaged);
        EXPECT_EQ(write_mt("0909"), 0);
        // A reset book holds the new record alone; a sound one holds it after its two old ones.
        EXPECT_EQ(mt_list().shown.size(), c.damaged ? 1u : 3u);
    }
}

TEST_F(EntryBook, CountersThatDoNotMatchTheRecordsNeverLoseOrHangAndAreSetRight) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> shown;
        double num_after;   // the counter after listing
    };
    // num ends at least one past the highest slot in use: mt2 raises 1 to 3, and mt0 turns -5 into
    // 1. A num already beyond is left alone. mtx and mt01 do not count as slots, so mt1 decides
    // and num stays 2.
    const Case cases[] = {
        {"num behind the records", "[mt]\nnum=1\nrnum=1\nmt0=\"01\"\nmt1=\"02\"\nmt2=\"03\"\n", {"01", "02", "03"}, 3},
        {"num far beyond", "[mt]\nnum=1000000000000\nrnum=0\nmt7=\"07\"\n", {"07"}, 1000000000000},
        {"rnum too high", "[mt]\nnum=1\nrnum=500\nmt0=\"01\"\n", {"01"}, 1},
        {"no counters", "[mt]\nmt0=\"01\"\n", {"01"}, 1},
        {"num not a number", "[mt]\nnum=\"lots\"\nmt0=\"01\"\n", {"01"}, 1},
        {"negative num", "[mt]\nnum=-5\nmt0=\"01\"\n", {"01"}, 1},
        {"keys that are not slots", "[mt]\nnum=2\nmtx=\"05\"\nmt01=\"06\"\nmt1=\"02\"\n", {"02"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sealed after the wrong counters are in, so they are a matter for the listing to set
        // right and not damage.
        lay(c.body);
        const auto start = std::chrono::steady_clock::now();
        const BookListing l = mt_list();
        // A loop over every slot up to a num of 1000000000000 would not end in this time; the work
        // has to follow the records that exist.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_FALSE(l.damaged);
        EXPECT_EQ(raws(l), c.shown);
        // rnum is the number of records shown, whatever it said before: 500 becomes 1.
        EXPECT_EQ(read(book(), "rnum"), static_cast<double>(c.shown.size()));
        EXPECT_EQ(read(book(), "num"), c.num_after);
        EXPECT_TRUE(sealed());
        // An addition now never writes over a stored record.
        ASSERT_EQ(write_mt("4444"), 0);
        std::vector<std::string> more = c.shown;
        more.push_back("4444");
        EXPECT_EQ(raws(mt_list()), more);
    }
}

TEST_F(EntryBook, RecordsAreReadByTheirPairsAndBadOnesAreDroppedOrHidden) {
    lay("[mt]\nnum=8\n"
        "mt0=\"\"\n"                 // empty: dropped from the file
        "mt1=\"01|a|b\"\n"           // two bars: dropped
        "mt2=\"012\"\n"              // odd: hidden, kept
        "mt3=\"0\"\n"                // shorter than 2: hidden, kept
        "mt4=\"00\"\n"               // reads as entry 1
        "mt5=\"" + std::string(60, '9') + "|long\"\n"    // first 28 pairs only
        "mt6=\"a1x9|letters\"\n"     // pairs read by their digits, none: 1
        "mt7=\"1099|\"\n");
    const BookListing l = mt_list();
    // Hidden and dropped records are both absent here; the file below tells them apart. The raw
    // text stays whole even where not all of its pairs are read.
    EXPECT_EQ(raws(l), (std::vector<std::string>{"00", std::string(60, '9') + "|long", "a1x9|letters", "1099|"}));
    EXPECT_EQ(ids(l.shown[0]), (std::vector<double>{1}));
    // Sixty digits are 30 pairs; 28 are read, which leaves a code of 56 characters.
    EXPECT_EQ(l.shown[1].ids.size(), 28u);
    EXPECT_EQ(eng::utf8_length(l.shown[1].code), 56u);
    // a1 and x9 keep just their digits and give 1 and 9.
    EXPECT_EQ(ids(l.shown[2]), (std::vector<double>{1, 9}));
    EXPECT_EQ(ids(l.shown[3]), (std::vector<double>{10, 99}));
    const std::string after = book();
    EXPECT_EQ(after.find("mt0="), std::string::npos);
    EXPECT_EQ(after.find("mt1="), std::string::npos);
    EXPECT_NE(after.find("mt2=\"012\""), std::string::npos);
    EXPECT_NE(after.find("mt3=\"0\""), std::string::npos);
    // Of eight records two are dropped and two hidden, so the count is 4 although six remain in
    // the file.
    EXPECT_EQ(read(after, "rnum"), 4);
    // A hidden record still blocks its code.
    EXPECT_EQ(write_mt("012|again"), 1);
}

TEST_F(EntryBook, DeleteSwapMoveToTopAndClearKeepTheBookSound) {
    for (const char* s : {"01|a", "02|b", "03|c"}) ASSERT_EQ(write_mt(s), 0);
    // Delete the first, then the remaining two trade places.
    BookListing l = mt_list();
    // Takes the record's slot and not its row. The two can differ once a deletion has left a gap,
    // so the book is listed again before the next action.
    ASSERT_TRUE(mt_delete(l.shown[0].slot));
    l = mt_list();
    EXPECT_EQ(raws(l), (std::vector<std::string>{"02|b", "03|c"}));
    ASSERT_TRUE(mt_swap(l.shown[0].slot, l.shown[1].slot));
    l = mt_list();
    EXPECT_EQ(raws(l), (std::vector<std::string>{"03|c", "02|b"}));
    EXPECT_TRUE(sealed());

    // Move to top closes the gaps and drops hidden records.
    ASSERT_EQ(write_mt("123|odd"), 0);
    ASSERT_EQ(write_mt("04|d"), 0);
    l = mt_list();
    ASSERT_EQ(l.shown.size(), 3u);
    // The book shows c, b, d; moving the third up gives d, c, b. The records are renumbered from
    // slot 0, so num falls to 3.
    ASSERT_TRUE(mt_move_top(l.shown[2].slot));
    l = mt_list();
    EXPECT_EQ(raws(l), (std::vector<std::string>{"04|d", "03|c", "02|b"}));
    EXPECT_EQ(l.shown[0].slot, 0);
    EXPECT_EQ(l.shown[2].slot, 2);
    EXPECT_EQ(book().find("123|odd"), std::string::npos);
    EXPECT_EQ(read(book(), "num"), 3);

    // A damaged book refuses both and stays as it is for the listing to report.
    put(book().substr(0, book().size() - 3), kBookFile);
    const std::string damaged = book();
    // These actions refuse without resetting. Had they emptied the book, the next listing would
    // find a sound one and the player would get no message.
    EXPECT_FALSE(mt_move_top(0));
    EXPECT_FALSE(mt_swap(0, 1));
    EXPECT_FALSE(mt_delete(0));
    EXPECT_EQ(book(), damaged);

    // Clearing does not need a sound book: it works on the damaged one and leaves an empty, sealed
    // file.
    mt_clear();
    EXPECT_TRUE(sealed());
    l = mt_list();
    EXPECT_FALSE(l.damaged);
    EXPECT_TRUE(l.shown.empty());
}

// No file is an ordinary start, whereas a file that exists but is empty counts as damage in the
// test of damaged books.
TEST_F(EntryBook, AMissingBookIsSoundAndTheFirstListingCreatesIt) {
    EXPECT_EQ(book(), "<missing>");
    const BookListing l = mt_list();
    EXPECT_FALSE(l.damaged);
    EXPECT_TRUE(l.shown.empty());
    EXPECT_TRUE(sealed());
    EXPECT_EQ(read(book(), "rnum"), 0);
}

}  // namespace
}  // namespace game::testing
