#pragma once
// Runs one of our executables as a player would start it: from a chosen working folder,
// with a few environment variables of its own, until it ends by itself.
#include <string>
#include <utility>
#include <vector>

namespace apptest {

struct Ran {
    int exit_code = -1;   // -1 when it did not end by itself
    std::string output;   // stdout and stderr together
    std::string out;      // stdout alone
};

using Env = std::vector<std::pair<std::string, std::string>>;

Ran run_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                const Env& env);

// A fresh folder under the temp folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace apptest
