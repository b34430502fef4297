// The configuration content: built-in values, the operator's JSON file laid over them, and
// damaged files or keys that never take the server down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/content.h"
#include "tests/server/server_fixture.h"

namespace servertest {
namespace {

using server::Content;

nlohmann::json inner_of(const nlohmann::json& fields) { return parse(fields["str"].get<std::string>()); }

TEST(ServerContent, TheFilesKeysReplaceTheBuiltInOnesAndTheRestStays) {
    std::vector<std::string> warnings;
    Content c = Content::parse(R"({
        "notice": "&6010&维护预告", "guncode2": 6004, "open": 2, "staradd": 1.5,
        "timebossline": [3, "4", 5], "quest": ["1|0|2"], "down_url": ["&7&哈"], "rewards": [10]
    })", &warnings);
    EXPECT_TRUE(warnings.empty());
    auto f = c.config_fields(20260615);
    auto in = inner_of(f);
    EXPECT_EQ(f["notice"], "&6010&维护预告");
    EXPECT_EQ(in["guncode2"], 6004);
    EXPECT_EQ(in["guncode"], 6003);  // not in the file
    EXPECT_EQ(in["open"], 2);
    EXPECT_EQ(in["staradd"], 1.5);
    EXPECT_EQ(parse(in["timebossline"].get<std::string>()), nlohmann::json::parse(R"([3, "4", 5])"));
    EXPECT_EQ(parse(in["quest"].get<std::string>()), nlohmann::json::parse(R"(["1|0|2"])"));
    EXPECT_EQ(parse(f["down_url"].get<std::string>()), nlohmann::json::parse(R"(["&7&哈"])"));
    EXPECT_EQ(parse(in["rewards"].get<std::string>()), nlohmann::json::parse("[10]"));
    // A fixed line is the same every day; one left to the day is not.
    EXPECT_EQ(inner_of(c.config_fields(20260616))["timebossline"], in["timebossline"]);
    EXPECT_NE(inner_of(c.config_fields(20260616))["cbossline"], in["cbossline"]);
}

TEST(ServerContent, KeysOfTheWrongFormKeepTheBuiltInValueAndAreReported) {
    const Content plain;
    // A gift text longer than the game takes would stop the player's whole mailbox.
    const std::string long_gift = R"({"gifts": {"A": {"details": ")" + std::string(1001, 'x') + R"(", "item": [1, 5]}}})";
    struct Case {
        const char* file;
        const char* key;
    } cases[] = {
        {R"({"open": "two"})", "open"},
        {R"({"rewards": [1, "x"]})", "rewards"},
        {R"({"rewards": "[1,2]"})", "rewards"},
        {R"({"notice": 5})", "notice"},
        {R"({"newday": [1, 2]})", "newday"},
        {R"({"utc_offset_hours": 99})", "utc_offset_hours"},
        {R"({"gifts": {"A": {"details": "x"}}})", "A"},
        {R"({"gifts": []})", "gifts"},
        {long_gift.c_str(), "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> warnings;
        Content got = Content::parse(c.file, &warnings);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.key), std::string::npos) << warnings[0];
        EXPECT_EQ(got.config_fields(20260615), plain.config_fields(20260615));
        EXPECT_EQ(got.utc_offset_seconds(), plain.utc_offset_seconds());
        EXPECT_FALSE(got.gift("A"));
    }
}

TEST(ServerContent, ADamagedOrMissingFileGivesTheBuiltInContent) {
    const Content plain;
    for (const char* text : {"", "{", "[1,2]", "null", "\xff\xfe{}", "{\"notice\": \"\xff\"}"}) {
        SCOPED_TRACE(text);
        std::vector<std::string> warnings;
        EXPECT_EQ(Content::parse(text, &warnings).config_fields(1), plain.config_fields(1));
        EXPECT_FALSE(warnings.empty());
    }
    std::vector<std::string> warnings;
    EXPECT_EQ(Content::load("/nonexistent/config.json", &warnings).config_fields(1), plain.config_fields(1));
    EXPECT_TRUE(warnings.empty());
}

TEST(ServerContent, TheShippedFileReadsCleanly) {
    std::vector<std::string> warnings;
    Content c = Content::load(std::string(STAIRDUEL_SOURCE_DIR) + "/server/config.json", &warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_TRUE(c.gift("STAIRDUEL"));
    EXPECT_EQ(parse(c.gift("STAIRDUEL")->item).size(), 2u);
}

TEST_F(ServerTest, TheServerReadsTheFileAgainWhenItChanges) {
    const std::string path = dir_ + "/config.json";
    auto write = [&](const std::string& text, int stamp) {
        std::ofstream(path) << text;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type{} + std::chrono::seconds(stamp));
    };
    write(R"({"notice": "&6004&first", "utc_offset_hours": 0})", 1000);
    open(path);
    auto config = [&] { return js(get("/config/", "random=2&sign=" + md5_sign({"2"}))); };
    EXPECT_EQ(config()["notice"], "&6004&first");
    write(R"({"notice": "&6004&second", "utc_offset_hours": 0})", 2000);
    EXPECT_EQ(config()["notice"], "&6004&second");
    // The zone of the file sets the server's date-time texts.
    EXPECT_EQ(js(get("/timestamp/", "random=1&sign=" + md5_sign({"1"})))["datetime"], "2026-06-15 04:00:00");
    // A damaged rewrite keeps the server answering, with the built-in content.
    write("{ damaged", 3000);
    auto j = config();
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["notice"], Content{}.config_fields(1)["notice"]);
}

}  // namespace
}  // namespace servertest
