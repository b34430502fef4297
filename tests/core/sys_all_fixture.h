#pragma once
// The app controller started as the title starts it, over a save area of its own: the
// design globals, the save's first launch, then sys_ALL. Close requests are caught.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/app_services.h"
#include "core/global.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/input/input.h"
#include "engine/io/ini.h"
#include "tests/core/save_fixture.h"

namespace game::testing {

class AppStart : public SaveArea {
protected:
    void SetUp() override {
        SaveArea::SetUp();
        eng::particles_reset();
        eng::input_reset();
        eng::view_set(0, 0, 720, 1280);
        set_platform(Platform::windows);
        global = Globals{};
        set_endgame_sink([this](const std::string& text) { closes_.push_back(text); });
    }
    void TearDown() override {
        set_endgame_sink(nullptr);
        set_platform(Platform::windows);
        global = Globals{};
        eng::view_set(0, 0, 720, 1280);
        eng::input_reset();
        eng::particles_reset();
        SaveArea::TearDown();
    }

    // What the title does before it makes the app controller, then the controller.
    sys_ALL* start() {
        global.SSN = 0;
        global.GWV = 720;
        global.GHV = 1280;
        global.GHS = 0.5625;
        Pfirst();
        global.dpi_fix_y = 0;
        app_ = world_.create<sys_ALL>(0, 0);
        return app_;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            eng::input_begin_step();
            world_.step();
        }
    }

    // A save with these keys (numbers written bare, texts quoted), sealed.
    void put_save(const std::vector<std::pair<std::string, std::string>>& keys) {
        eng::IniStore ini;
        for (const auto& [k, v] : keys) ini.write_string(kSaveSection, k, v);
        ASSERT_TRUE(write_sealed(path(), ini.text()));
    }
    std::string key(const std::string& k) const {
        eng::IniStore ini;
        ini.open_text(text());
        return ini.read_string(kSaveSection, k, "<absent>");
    }
    bool has_key(const std::string& k) const { return key(k) != "<absent>"; }

    // Identity of the save file on disk: an atomic rewrite makes a new file.
    struct FileStamp {
        ino_t inode = 0;
        long long mtime_ns = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stamp() const {
        struct stat st {};
        if (::stat(path().c_str(), &st) != 0) return {};
        return {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }

    sys_ALL* app_ = nullptr;
    std::vector<std::string> closes_;   // texts of the close requests
};

}  // namespace game::testing
