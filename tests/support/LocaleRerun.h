#pragma once
// The format settings are read once, when the platform loads: a test that needs another locale runs
// itself again in a child process of its binary with LC_ALL set.
#include <string>

// Runs the current test in a child process under the locale; true when it passed there.
bool PassesUnderLocale(const std::string& locale);

// True when this process already writes a decimal comma; otherwise the current test runs again
// under German in a child process, and the caller stops.
bool UnderADecimalComma();
