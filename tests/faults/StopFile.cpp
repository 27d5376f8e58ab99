/*
 * Names the file after this process's id in the temporary directory, so concurrent test processes
 * never share one.
 */
#include "tests/faults/StopFile.h"

#include <fstream>

#include <unistd.h>

StopFile::StopFile()
    : m_path(std::filesystem::temp_directory_path() / ("mocuna-stop-" + std::to_string(getpid()))) {
    reset();
}

StopFile::~StopFile() {
    reset();
}

void StopFile::stop() const {
    std::ofstream(m_path.string()) << "stop";
}

void StopFile::reset() const {
    // A missing file is not an error here.
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}
