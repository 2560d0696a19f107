/*
 * Appends 64 KiB binary chunks to the caller's string and checks the limit after each one, so
 * memory use stays within one chunk of the limit.
 */
#include "platform/core/FileText.h"

#include <fstream>

namespace TarnEngine {

bool ReadFileLimited(const std::string& path, std::size_t limit, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    text.clear();
    char buf[64 * 1024];
    while (in) {
        in.read(buf, sizeof buf);
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            error = "larger than " + std::to_string(limit / 1024) + " KiB; not read";
            text.clear();
            return false;
        }
    }
    // End of file also ends the loop, so only badbit marks a failed read.
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

}  // namespace TarnEngine
