#pragma once
// The main window over a small database with cached line edits of document 1001 of company 01 (the
// price of A001 changed to 13, A002 deleted), and views of the lines table and of the line cache
// that tell "as before the save", "fully saved" and a mix of the two apart.
#include "tests/support/MainWindowFixture.h"

#include <string>

class FaultTest : public MainWindowTest {
protected:
    // Shows the window, enters edit mode and makes the edits; remembers the table and the cache.
    void editDocument1001();
    // Every row of the lines table in key order, read through a connection of its own.
    std::string linesTable();
    // Each line of the line cache with its update status and price, and whether changes are pending.
    static std::string lineCache();
    bool inEditMode() const;
    // The texts of the message boxes since the edits were made, joined by " | ".
    std::string boxesSinceEdit() const;
    // The fault left nothing behind: the table as before the save, the cache and edit mode as they were.
    void expectNothingLost();
    // A later save completes: its success message only, and the table holds exactly the edits.
    void expectLaterSaveCompletes();
    // Pages down the document grid until the whole list is read (or an error box shows).
    void scrollDocumentsToTheEnd();
    // The numbers of the documents the list has read, in its order.
    static std::string documentNumbers();
    // The same list read afresh, whole, with a query of its own.
    static std::string freshDocumentNumbers();

    std::string m_tableBefore;
    std::string m_cacheBefore;
    qsizetype m_boxesBefore = 0;
};
