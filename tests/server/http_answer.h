#pragma once
// Reading raw HTTP answers off a socket.
#include <cstdlib>
#include <string>

namespace servertest {

// True once `text` holds a whole HTTP answer: status line, headers and the body they announce.
inline bool whole_answer(const std::string& text) {
    std::size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t at = text.find("Content-Length: ");
    if (at == std::string::npos || at > end) return true;
    return text.size() >= end + 4 + std::strtoul(text.c_str() + at + 16, nullptr, 10);
}

}  // namespace servertest
