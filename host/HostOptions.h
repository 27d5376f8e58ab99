#pragma once
// The sample host's command line: which database to use and the twelve context texts it hands to
// showdll (company, auditor, working date, access mode and the audit window's geometry).
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class HostOptions {
public:
    // Reads the arguments, the program name first; a bad option raises Exception with the reason.
    static HostOptions Parse(const QStringList& arguments);
    // The --help text: every option with its default.
    static QString HelpText();

    bool HelpRequested = false;
    // A libpq connection string; empty for the SQLite file in the user's data folder.
    std::string Postgres;
    // The texts for showdll, by position (entries 1, 6 and 7 are empty).
    std::vector<std::string> ContextTexts;
};
