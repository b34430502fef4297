/*
 * Gives each test its own folder on disk and points the save code at it, with global.SSN at 0 and
 * no prompts pending. Tests place and read real files there, then look at diag_, frozen and the
 * dialogs for what the save code reported. No save file exists after SetUp, and a derived fixture
 * with its own SetUp or TearDown must call these as well.
 */
#pragma once
// A save area of its own in a temp folder, a world for the failure path, writes allowed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/input/prompt.h"
#include "engine/io/textfile.h"
#include "engine/world/world.h"

namespace game::testing {

class SaveArea : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates tests within one process, and the process id separates test
        // processes running side by side.
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("save_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(dir_);
        set_save_dir(dir_.string());
        global.SSN = 0;
        eng::prompt_reset();
        set_diagnostic_sink([this](const std::string& l) { diag_.push_back(l); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be taken out before the fixture
        // goes away.
        set_diagnostic_sink(nullptr);
        eng::prompt_reset();
        set_save_dir("");
        global.SSN = 0;
        std::filesystem::remove_all(dir_);
    }

    std::string path(std::string_view file = kSaveFile) const { return save_path(file); }
    std::string text(std::string_view file = kSaveFile) const {
        // A missing file reads as a marker text, which sets it apart from an empty one.
        return eng::read_text_file(path(file)).value_or("<missing>");
    }
    void put(const std::string& t, std::string_view file = kSaveFile) const {
        ASSERT_TRUE(eng::write_text_file(path(file), t));
    }
    bool frozen() const { return global.SSN > 0; }
    // The platform message dialogs asked for so far, oldest first; each is dismissed.
    std::vector<std::string> take_dialogs() const {
        std::vector<std::string> out;
        while (const eng::Prompt* p = eng::prompt_current()) {
            // Prompts that are not messages are submitted too, so the loop can move on, but they
            // are not listed.
            if (p->message) out.push_back(p->caption);
            eng::prompt_submit();
        }
        return out;
    }

    eng::World world_;
    std::vector<std::string> diag_;   // diagnostic lines written
    std::filesystem::path dir_;
};

}  // namespace game::testing
