/*
 * Checks the INI store by writing files in a temporary directory, reading them back and comparing
 * exact bytes. A store parses its file on opening, answers reads from memory and writes on close()
 * only if something changed. Tests therefore close one store before opening a second, so that the
 * values really come from the disk. The cases cover exact round trips, the trailer at the end of a
 * file, the order of keys and sections, damaged input and paths that cannot be used.
 */
#include "engine/io/ini.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/io/textfile.h"
#include "temp_dir.h"

using namespace eng;

namespace {

// Forty hex digits; the trailer wraps them in one letter on either side, 42 characters in all.
const std::string kDigest = "0123456789abcdef0123456789abcdef01234567";
const std::string kTrailer = "e" + kDigest + "o";

// Comparing with == would not do: it takes -0.0 and 0.0 as equal.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

struct Ini : TempDirTest {
    std::string file() const { return path("savedata.ini"); }
    // The marker makes a missing file differ from an empty one in a failed comparison.
    std::string contents() const { return read_text_file(file()).value_or("<missing>"); }
    void put(const std::string& text) const { ASSERT_TRUE(write_text_file(file(), text)); }
};

TEST_F(Ini, TrickyTextsReadBackExactly) {
    // These look like comments, headers, pairs or the trailer, or hold bytes that would end a
    // line. The text with a NUL needs its length, 3 + 1 + 4 = 8, or it would stop at "nul".
    const std::string values[] = {
        "#", ";", "a # b ; c", "x=y=z", "\"", "\"quoted\"", "'single'", "  lead", "trail  ",
        " ", "", "子弹时间", "back\\slash\\", "line\nbreak", "crlf\r\n", "tab\there",
        "[game_db]", "key=value", kTrailer, std::string("nul\0byte", 8), "\xff\xfe",
    };
    {
        IniStore ini(file());
        for (std::size_t i = 0; i < std::size(values); ++i)
            ASSERT_TRUE(ini.write_string("game_db", "k" + std::to_string(i), values[i]));
        ASSERT_TRUE(ini.close());
    }
    IniStore ini(file());
    // A value that spilled onto a line of its own could add or lose keys, which the count would
    // show.
    EXPECT_EQ(ini.keys("game_db").size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(ini.read_string("game_db", "k" + std::to_string(i), "<default>"), values[i])
            << "value " << i;
}

TEST_F(Ini, NumbersReadBackToTheSameBits) {
    // Includes the smallest subnormal, a negative zero, an infinity and 0.1 + 0.2, which needs 17
    // digits. The literal 9007199254740993 is 2^53 + 1 and is already rounded when compiled, so
    // the rounded double is what must come back.
    const double values[] = {
        0.1 + 0.2, 1e300, -0.0, 0.0, 5e-324, 123456789.123, -42, 4294967293.0,
        9007199254740993.0, std::numeric_limits<double>::infinity(),
    };
    {
        IniStore ini(file());
        for (std::size_t i = 0; i < std::size(values); ++i)
            ini.write_real("game_db", "n" + std::to_string(i), values[i]);
        // NaN is checked apart, as only its being NaN has to survive, not its bits.
        ini.write_real("game_db", "nan", std::nan(""));
        ASSERT_TRUE(ini.close());
    }
    IniStore ini(file());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const std::string key = "n" + std::to_string(i);
        // The default 7 is not among the values, so a key that failed to read cannot pass.
        EXPECT_TRUE(same_bits(ini.read_real("game_db", key, 7), values[i])) << values[i];
        // The text reader hands back a text that converts to the same number.
        const std::string text = ini.read_string("game_db", key, "");
        EXPECT_TRUE(same_bits(std::strtod(text.c_str(), nullptr), values[i])) << text;
    }
    EXPECT_TRUE(std::isnan(ini.read_real("game_db", "nan", 7)));
}

TEST_F(Ini, TextsAndNumbersCrossOver) {
    // Quotes do not stop a text from being read as a number, but the whole text must convert:
    // "12abc" gives the default, not 12.
    put("[s]\nq=\"12.5\"\nw=\"abc\"\nn=3\nodd=12abc\n");
    IniStore ini(file());
    EXPECT_EQ(ini.read_real("s", "q", -1), 12.5);
    EXPECT_EQ(ini.read_real("s", "w", -1), -1);
    EXPECT_EQ(ini.read_real("s", "odd", -1), -1);
    EXPECT_EQ(ini.read_string("s", "n", ""), "3");
    EXPECT_EQ(ini.read_real("s", "missing", -1), -1);
    EXPECT_EQ(ini.read_string("s", "missing", "dflt"), "dflt");
    EXPECT_EQ(ini.read_string("nosection", "n", "dflt"), "dflt");
}

// In the glued case the last line reads a=1e0123..., which could pass for a number with an
// exponent. The trailer must be cut off before the value is read for a to be 1.
TEST_F(Ini, TrailerIsNeitherAKeyNorKeptOnRewrite) {
    struct Case { const char* name; std::string text; };
    const Case cases[] = {
        {"own line", "[game_db]\nb=\"x\"\na=1\n" + kTrailer},
        {"glued to the last value", "[game_db]\nb=\"x\"\na=1" + kTrailer},
        {"letters changed", "[game_db]\nb=\"x\"\na=1\nX" + kDigest + "Y"},
        {"crlf body", "[game_db]\r\nb=\"x\"\r\na=1\r\n" + kTrailer},
    };
    for (const auto& c : cases) {
        put(c.text);
        IniStore ini(file());
        EXPECT_EQ(ini.keys("game_db"), (std::vector<std::string>{"b", "a"})) << c.name;
        EXPECT_EQ(ini.read_string("game_db", "b", "?"), "x") << c.name;
        EXPECT_EQ(ini.read_real("game_db", "a", -1), 1) << c.name;
        // A real change is needed here, since an unchanged store would leave the file alone. The
        // rewrite also turns CRLF into plain line feeds.
        ini.write_real("game_db", "c", 2);
        ASSERT_TRUE(ini.close());
        EXPECT_EQ(contents(), "[game_db]\nb=\"x\"\na=1\nc=2\n") << c.name;
    }
}

// A rewrite would lose the comments, spacing, CRLF and trailer of this file, so opening, reading,
// writing equal values and deleting absent names must not count as changes.
TEST_F(Ini, ReadsNeverRewriteTheFile) {
    const std::string odd = "; a comment\r\n[game_db]\r\n  spaced key =  7  \r\n#note\r\nt=\"v\"\r\n" + kTrailer;
    put(odd);
    {
        IniStore ini(file());
        EXPECT_EQ(ini.read_real("game_db", "spaced key", 0), 7);
        EXPECT_EQ(ini.read_string("game_db", "t", ""), "v");
        ini.write_real("game_db", "spaced key", 7);   // the same value: no change
        ini.write_string("game_db", "t", "v");
        EXPECT_FALSE(ini.changed());
        ini.key_delete("game_db", "absent");
        ini.section_delete("absent");
        ASSERT_TRUE(ini.close());
    }
    EXPECT_EQ(contents(), odd);
}

TEST_F(Ini, MissingFileReadsDefaultsAndCreatesNothing) {
    IniStore ini;
    // A missing file is no error: it opens as an empty store.
    EXPECT_TRUE(ini.open(file()));
    EXPECT_EQ(ini.read_real("game_db", "d_continue", 5), 5);
    EXPECT_EQ(ini.read_string("game_db", "name", "none"), "none");
    EXPECT_FALSE(ini.section_exists("game_db"));
    EXPECT_TRUE(ini.close());
    EXPECT_TRUE(listing().empty());
}

TEST_F(Ini, DeleteKeyAndSectionKeepTheRestInOrder) {
    put("[b]\nz=1\ny=2\nx=3\n[a]\nk=1\n[c]\nm=1\n");
    {
        IniStore ini(file());
        ini.key_delete("b", "y");
        ini.section_delete("a");
        EXPECT_FALSE(ini.key_exists("b", "y"));
        EXPECT_TRUE(ini.key_exists("b", "x"));
        EXPECT_FALSE(ini.section_exists("a"));
        ini.write_real("c", "new", 4);
        ini.write_real("a", "back", 5);   // a deleted section comes back at the end
        ini.write_real("b", "z", 9);      // an old key keeps its place
        ASSERT_TRUE(ini.close());
    }
    // Sections and keys stay in the order they first had; new keys join the end of their section.
    EXPECT_EQ(contents(), "[b]\nz=9\nx=3\n[c]\nm=1\nnew=4\n[a]\nback=5\n");
}

// A repeated section continues the first one, and a repeated key takes the last value but keeps
// its first place. Keys before any header belong to the section named "", which is written without
// a header.
TEST_F(Ini, RepeatedSectionsAndKeysMerge) {
    put("top=1\n[s]\nk=1\n[t]\nj=2\n[s]\nk=3\nl=4\n");
    IniStore ini(file());
    EXPECT_EQ(ini.read_real("", "top", 0), 1);
    EXPECT_EQ(ini.read_real("s", "k", 0), 3);
    EXPECT_EQ(ini.keys("s"), (std::vector<std::string>{"k", "l"}));
    ini.write_real("t", "j", 5);
    EXPECT_EQ(ini.text(), "top=1\n[s]\nk=3\nl=4\n[t]\nj=5\n");
}

// Stored as they are, these names would read back as something else: "a=b" as key a, "[x]" as a
// header, ";x" as a comment. They are refused before anything changes.
TEST_F(Ini, NamesThatCannotBeStoredAreRefused) {
    IniStore ini(file());
    EXPECT_FALSE(ini.write_real("s", "a=b", 1));
    EXPECT_FALSE(ini.write_real("s", "line\nbreak", 1));
    EXPECT_FALSE(ini.write_real("s", "", 1));
    EXPECT_FALSE(ini.write_real("s", "  ", 1));
    EXPECT_FALSE(ini.write_real("s", "[x]", 1));
    EXPECT_FALSE(ini.write_real("s", ";x", 1));
    EXPECT_FALSE(ini.write_real("bad]name", "k", 1));
    EXPECT_FALSE(ini.write_string("two\nlines", "k", "v"));
    EXPECT_FALSE(ini.changed());
    EXPECT_TRUE(ini.write_real(" s ", " k ", 1));  // names are trimmed
    EXPECT_EQ(ini.read_real("s", "k", 0), 1);
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(contents(), "[s]\nk=1\n");
}

// A byte-order mark opening the file is skipped; a key of a keyless first section that
// begins with those bytes keeps them through every write and read.
TEST_F(Ini, AByteOrderMarkOpensTheFileAndKeysKeepTheirOwnBytes) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string file, key;
    } cases[] = {
        {bom + "k=1\n", "k"},
        {bom + bom + "k=1\n", bom + "k"},
        {bom + bom + bom + "k=1\n[s]\nj=2\n", bom + bom + "k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.file));
        put(c.file);
        // Reading, writing out and reading again must settle at once. If the first key starts with
        // the mark's bytes, the text needs a mark of its own in front, or the next read would take
        // those bytes from the key.
        IniStore once(file());
        EXPECT_EQ(once.keys(""), std::vector<std::string>{c.key});
        IniStore again;
        again.open_text(once.text());
        EXPECT_EQ(again.keys(""), std::vector<std::string>{c.key});
        EXPECT_EQ(again.text(), once.text());
    }
    // The file still holds the last case, whose first key is removed so that the new one opens the
    // file.
    IniStore ini(file());
    ini.key_delete("", bom + bom + "k");
    ASSERT_TRUE(ini.write_real("", bom + "new", 3));
    ASSERT_TRUE(ini.close());
    IniStore back(file());
    EXPECT_EQ(back.read_real("", bom + "new", 0), 3);
}

TEST_F(Ini, DamagedLinesAreSkippedNotFatal) {
    // "[half" is no header, so the lines after it stay in section s. Values with a missing end
    // quote or an unknown escape are kept as raw text, quotes included, which leaves four keys.
    put("[s]\nok=1\nbroken=\"no end\n[half\n=nokey\njunk line\nk2=\"bad \\q\"\n\xff\xfe=\"v\"\n");
    IniStore ini(file());
    EXPECT_EQ(ini.read_real("s", "ok", 0), 1);
    EXPECT_EQ(ini.read_string("s", "broken", ""), "\"no end");
    EXPECT_EQ(ini.read_string("s", "k2", ""), "\"bad \\q\"");
    EXPECT_EQ(ini.read_string("s", "\xff\xfe", ""), "v");
    EXPECT_EQ(ini.keys("s").size(), 4u);
}

// A directory stands where the file should be, so both opening and writing report failure and
// leave it in place.
TEST_F(Ini, UnreadablePathFailsAndWritesFailCleanly) {
    std::filesystem::create_directory(path("folder"));
    IniStore ini;
    EXPECT_FALSE(ini.open(path("folder")));
    ini.write_real("s", "k", 1);
    EXPECT_FALSE(ini.close());
    EXPECT_TRUE(std::filesystem::is_directory(path("folder")));

    // Missing parent directories are not created, and the listing shows that nothing else is left
    // behind.
    IniStore nowhere(path("no/such/dir/x.ini"));
    nowhere.write_real("s", "k", 1);
    EXPECT_FALSE(nowhere.close());
    EXPECT_EQ(listing(), (std::vector<std::string>{"folder"}));
}

// The text comes out without the old trailer, so a caller can add a new one and write the file
// once.
TEST_F(Ini, TextFormForSealingBeforeOneWrite) {
    IniStore ini;
    ini.open_text("[game_db]\na=1\n" + kTrailer);
    ini.write_string("game_db", "b", "子");
    EXPECT_EQ(ini.text(), "[game_db]\na=1\nb=\"子\"\n");
    EXPECT_TRUE(ends_with_trailer(kTrailer));
    EXPECT_TRUE(ends_with_trailer("body\n" + kTrailer));
    EXPECT_FALSE(ends_with_trailer(kTrailer.substr(1)));
    // The length is right, but a g stands where the last hex digit belongs.
    EXPECT_FALSE(ends_with_trailer("e" + kDigest.substr(1) + "go"));
    // The letters count here, although a last line with other letters is still not read as a key.
    EXPECT_FALSE(ends_with_trailer("X" + kDigest + "o"));
    EXPECT_TRUE(ini.close());  // no path: nothing to write to, nothing written
    EXPECT_TRUE(listing().empty());
}
