#include "platform/db/sqlite/ReadOnlyStorage.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace sqlite {

namespace {
// The header bytes that give the file format versions to write and to read: 2 in write-ahead logging.
constexpr std::streamoff kFormatVersions = 18;
constexpr char kWriteAheadLogging = 2;
} // namespace

bool InReadOnlyFolder(const std::string& path) {
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0)
        return false;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    return ::access(folder.c_str(), W_OK) != 0;
}

bool InWriteAheadLogging(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    char versions[2] = {};
    return file.seekg(kFormatVersions) && file.read(versions, sizeof versions) &&
           versions[0] == kWriteAheadLogging && versions[1] == kWriteAheadLogging;
}

bool HasLogContent(const std::string& path) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(path + "-wal", missing);
    return !missing && size > 0;
}

std::string UnchangingFileUri(const std::string& path) {
    // An empty authority, then the absolute path with the characters a URI gives meaning to escaped.
    std::string uri = "file://";
    for (const char c : std::filesystem::absolute(path).string()) {
        if (c == '%')
            uri += "%25";
        else if (c == '?')
            uri += "%3F";
        else if (c == '#')
            uri += "%23";
        else
            uri += c;
    }
    return uri + "?immutable=1";
}

std::string UnreadableLogMessage(const std::string& path) {
    return "Cannot read " + path + ": its write-ahead log " + path + "-wal needs " + path +
           "-shm beside it, which this user may not create in that folder. Give this user write access "
           "to the folder, or let the database's owner run \"PRAGMA journal_mode = DELETE\" on it once";
}

} // namespace sqlite
