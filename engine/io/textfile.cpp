#include "engine/io/textfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

namespace eng {

namespace {

// What a writer or a move killed half way leaves: "<file>.half-written-<pid>-<n>-<8 hex>" and
// "<file>.half-moved-<pid>". Only these names are ever cleared, so a file of the player's own
// that merely looks temporary (notes.tmp1_2) is never touched.
constexpr std::string_view kWriteTag = ".half-written-";
constexpr std::string_view kMoveTag = ".half-moved-";

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool write_all(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string resolve_links(const std::string& path) {
    std::string at = path;
    // A loop of links ends here; the write then fails on it as it would through the link.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n < 0 || static_cast<std::size_t>(n) >= to.size()) return at;
        to.resize(static_cast<std::size_t>(n));
        at = to.front() == '/' ? to : folder_of(at) + "/" + to;
    }
    return at;
}

std::optional<std::string> read_text_file(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Without O_NONBLOCK the open of a FIFO waits for a writer, for ever if none comes; what
    // is not a regular file is then left unread below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool write_text_file(const std::string& named, std::string_view text) {
    if (named.empty() || named.back() == '/') return false;
    // A save kept in a synced folder through a link is written there: a file renamed over the
    // link itself would leave the target with the old text for good.
    const std::string path = resolve_links(named);
    static std::atomic<unsigned> counter{0};
    // A killed writer's leftover can carry a process id and counter that come round again,
    // so a random tail makes each name new, and a clash just draws another.
    static thread_local std::mt19937 tail{std::random_device{}()};
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(tail()));
        tmp = path + std::string(kWriteTag) + std::to_string(::getpid()) + "-" +
              std::to_string(counter.fetch_add(1)) + "-" + hex;
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // Held until the rename is done: a lock nobody holds marks a dead writer's leftover.
    ::flock(fd, LOCK_EX);
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    ok = (::close(fd) == 0) && ok;
    if (!ok) return false;
    // Make the rename itself durable; a folder that cannot be synced still holds the file.
    const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::optional<std::string_view> temp_file_owner(std::string_view name) {
    // Takes `n` characters of `set` off the front of `rest` (n = 0: one or more); false when
    // they are not there.
    auto take = [](std::string_view& rest, std::string_view set, std::size_t n = 0) {
        const std::size_t run = std::min(rest.find_first_not_of(set), rest.size());
        if (run == 0 || (n > 0 && run != n)) return false;
        rest.remove_prefix(run);
        return true;
    };
    auto at_tag = [&](std::string_view tag) -> std::size_t {
        const auto at = name.rfind(tag);
        return at == std::string_view::npos || at == 0 ? std::string_view::npos : at;
    };
    constexpr std::string_view digits = "0123456789";
    if (const std::size_t at = at_tag(kWriteTag); at != std::string_view::npos) {
        std::string_view rest = name.substr(at + kWriteTag.size());
        if (take(rest, digits) && take(rest, "-", 1) && take(rest, digits) && take(rest, "-", 1) &&
            take(rest, "0123456789abcdef", 8) && rest.empty())
            return name.substr(0, at);
    }
    if (const std::size_t at = at_tag(kMoveTag); at != std::string_view::npos) {
        std::string_view rest = name.substr(at + kMoveTag.size());
        if (take(rest, digits) && rest.empty()) return name.substr(0, at);
    }
    return std::nullopt;
}

bool is_temp_file_name(std::string_view name) { return temp_file_owner(name).has_value(); }

int remove_stale_temp_files(const std::string& folder, bool (*own)(std::string_view file)) {
    const std::string dir_path = folder.empty() ? "." : folder;
    DIR* dir = ::opendir(dir_path.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        // The folder may be shared: only the leftovers of our own files are ours to clear.
        const std::optional<std::string_view> owner = temp_file_owner(name);
        if (!owner || !own || !own(*owner)) continue;
        const std::string path = dir_path + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {}, named {};
        // A live writer holds its lock; one we can take belongs to a writer that died.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev &&
            ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

MoveResult move_file_no_replace(const std::string& from, const std::string& to) {
    if (!file_exists(from) || to.empty() || to.back() == '/') return MoveResult::failed;
    // A hard link is the one step that both fails on an existing name and never tears.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return MoveResult::moved;
    }
    if (errno == EEXIST) return MoveResult::target_exists;
    if (errno != EXDEV && errno != EPERM && errno != EOPNOTSUPP) return MoveResult::failed;

    // Another file system, or one without links: copy beside the target, then link that in.
    if (file_exists(to)) return MoveResult::target_exists;
    const std::optional<std::string> bytes = read_text_file(from);
    if (!bytes) return MoveResult::failed;
    const std::string tmp = to + std::string(kMoveTag) + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    if (!write_text_file(tmp, *bytes)) return MoveResult::failed;
    MoveResult result = MoveResult::moved;
    if (::link(tmp.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) {
            result = MoveResult::target_exists;
        } else if (file_exists(to) || ::rename(tmp.c_str(), to.c_str()) != 0) {
            // No links here either: the rename is still whole, only the existence test is apart.
            result = file_exists(to) ? MoveResult::target_exists : MoveResult::failed;
        }
    }
    ::unlink(tmp.c_str());
    if (result == MoveResult::moved) ::unlink(from.c_str());
    return result;
}

bool other_than_file(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool delete_file(const std::string& path) {
    if (path.empty()) return false;
    if (!file_exists(path)) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) != 0;  // nothing there is gone; a folder is not
    }
    return ::unlink(path.c_str()) == 0;
}

}  // namespace eng
