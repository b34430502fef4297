#pragma once
// Whole-file text access. Nothing here throws: a bad path, a missing file or a full disk
// comes back as an empty optional or false, and the caller takes its failure path.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The file's bytes exactly, line ends included; nothing for a missing or unreadable file, or
// for anything but a regular file (a folder, a FIFO, a device), which is never waited on.
std::optional<std::string> read_text_file(const std::string& path);

// Replaces the file in one step: the text goes to a temporary file in the same folder,
// is flushed to the disk, then renamed over the old one, so a crash leaves either the
// old file or the new one, never a torn one.
// A name that is a symbolic link is written through: the temporary file lies beside the
// link's final target and is renamed there, and the link stays as it was.
// Fails (false) when the text is not wholly on the disk under its name: a full disk, a
// folder that cannot be written, a path whose folder is a file.
bool write_text_file(const std::string& path, std::string_view text);

// The path a name finally stands for, its symbolic links followed one by one (the last
// target need not exist yet); the name itself when it is no link.
std::string resolve_links(const std::string& path);

// Whether a name is one of the temporary files the writer or a move leaves when killed: a
// form of their own that no other program writes, so nothing of the player's looks like one.
bool is_temp_file_name(std::string_view name);
// The name of the file such a temporary file was made for ("savedata.ini" for
// "savedata.ini.half-moved-12"); nothing for any other name.
std::optional<std::string_view> temp_file_owner(std::string_view name);
// Removes the temporary files left in a folder by writers that died (a writer still at
// work keeps its own), only those made for a file that `own` names: the folder may be shared
// with the player's other files. Returns how many went.
int remove_stale_temp_files(const std::string& folder, bool (*own)(std::string_view file));

// Moves a file to a new path that must not exist yet; an existing one is never replaced.
// The file appears at `to` whole or not at all: across file systems the bytes go to a
// temporary file beside `to` first. The old file is removed only once the new one stands.
enum class MoveResult { moved, target_exists, failed };
MoveResult move_file_no_replace(const std::string& from, const std::string& to);

bool file_exists(const std::string& path);   // a file, not a folder
// Something stands at the path that is not a regular file: a folder, a FIFO, a device.
bool other_than_file(const std::string& path);
bool delete_file(const std::string& path);   // true when the file is gone afterwards

}  // namespace eng
