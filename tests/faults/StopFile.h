#pragma once
// A file whose appearance tells the worker processes of a test to stop, named for this process and
// removed when it goes.
#include <filesystem>
#include <string>

class StopFile {
public:
    StopFile();
    ~StopFile();
    StopFile(const StopFile&) = delete;
    StopFile& operator=(const StopFile&) = delete;

    // The path the workers watch.
    std::string path() const { return m_path.string(); }
    // Tells the workers to stop.
    void stop() const;
    // Takes the sign away, for workers started later.
    void reset() const;

private:
    std::filesystem::path m_path;
};
