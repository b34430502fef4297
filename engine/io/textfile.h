#pragma once
// Whole-file text access. Nothing here throws: a bad path, a missing file or a full disk
// comes back as an empty optional or false, and the caller takes its failure path.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The file's bytes exactly, line ends included; nothing for a missing or unreadable file.
std::optional<std::string> read_text_file(const std::string& path);

// Replaces the file in one step: the text goes to a temporary file in the same folder,
// is flushed to the disk, then renamed over the old one, so a crash leaves either the
// old file or the new one, never a torn one.
bool write_text_file(const std::string& path, std::string_view text);

bool file_exists(const std::string& path);   // a file, not a folder
bool delete_file(const std::string& path);   // true when the file is gone afterwards

}  // namespace eng
