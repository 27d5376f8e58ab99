#pragma once
// What a connection needs to know of a database file that lies where this user may not write (a
// read-only folder or mount). SQLite reads a database in write-ahead logging through an index, the
// "-shm" file, that its first reader makes beside it; there, none can be made.
#include <string>

namespace sqlite {

// Whether the path names a file (not a URI or an in-memory database) in a folder this user may not
// write.
bool InReadOnlyFolder(const std::string& path);
// Whether the file's header says it is in write-ahead logging.
bool InWriteAheadLogging(const std::string& path);
// Whether the file's write-ahead log exists and holds anything.
bool HasLogContent(const std::string& path);
// The URI that opens the file as one nobody changes while it is open (SQLite's "immutable"), read
// without the log, its index or locks.
std::string UnchangingFileUri(const std::string& path);
// The error for a log that cannot be read there: what is wrong and what to do.
std::string UnreadableLogMessage(const std::string& path);

} // namespace sqlite
