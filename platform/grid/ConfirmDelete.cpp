/*
 * Asks the user, through the application's message box, before a record is deleted.
 */
#include "platform/grid/ConfirmDelete.h"

#include "platform/forms/TApplication.h"

bool ConfirmDelete() {
    return Application()->MessageBox("Delete record?", "Confirm", MB_OKCANCEL | MB_ICONQUESTION) != IDCANCEL;
}
