#include "engine/io/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace eng {

namespace {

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

std::optional<std::string> read_text_file(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

bool write_text_file(const std::string& path, std::string_view text) {
    if (path.empty() || path.back() == '/') return false;
    static std::atomic<unsigned> counter{0};
    const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "_" +
                            std::to_string(counter.fetch_add(1));
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable; a folder that cannot be synced still holds the file.
    const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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
    const std::string tmp = to + ".move" + std::to_string(::getpid());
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
