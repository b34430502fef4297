#include "engine/io/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

using namespace eng;

using TextFile = TempDirTest;

TEST_F(TextFile, WholeTextComesBackByteForByte) {
    const std::string samples[] = {
        "", "one line", "crlf\r\nand lf\nand cr\rend", "no final line end", "\n\n",
        std::string("nul\0inside", 10), "子弹时间\n", "\xff\xfe bad bytes",
    };
    for (const auto& s : samples) {
        ASSERT_TRUE(write_text_file(path("a.txt"), s));
        auto back = read_text_file(path("a.txt"));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, s);
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"a.txt"}));  // no temporaries left over
}

TEST_F(TextFile, RewriteReplacesTheWholeFile) {
    ASSERT_TRUE(write_text_file(path("a.txt"), std::string(10000, 'x')));
    ASSERT_TRUE(write_text_file(path("a.txt"), "short"));
    EXPECT_EQ(read_text_file(path("a.txt")).value_or("?"), "short");
}

TEST_F(TextFile, BadPathsFailQuietly) {
    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(read_text_file(path("missing.txt")).has_value());
    EXPECT_FALSE(read_text_file(path("folder")).has_value());
    EXPECT_FALSE(read_text_file("").has_value());
    EXPECT_FALSE(write_text_file(path("no/such/folder/a.txt"), "x"));
    EXPECT_FALSE(write_text_file(path("folder"), "x"));   // never replaces a folder
    EXPECT_FALSE(write_text_file("", "x"));
    EXPECT_FALSE(write_text_file(path("folder/"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(path("folder")));
    EXPECT_EQ(listing(), (std::vector<std::string>{"folder"}));
}

TEST_F(TextFile, ExistsAndDelete) {
    std::filesystem::create_directory(path("folder"));
    EXPECT_FALSE(file_exists(path("a.txt")));
    EXPECT_FALSE(file_exists(path("folder")));
    ASSERT_TRUE(write_text_file(path("a.txt"), "x"));
    EXPECT_TRUE(file_exists(path("a.txt")));
    EXPECT_TRUE(delete_file(path("a.txt")));
    EXPECT_FALSE(file_exists(path("a.txt")));
    EXPECT_TRUE(delete_file(path("a.txt")));     // already gone
    EXPECT_FALSE(delete_file(path("folder")));   // a folder is not deleted
    EXPECT_TRUE(std::filesystem::is_directory(path("folder")));
}
