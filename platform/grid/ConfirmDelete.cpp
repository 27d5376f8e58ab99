#include "platform/grid/ConfirmDelete.h"

#include <QMessageBox>

bool ConfirmDelete() {
    return QMessageBox::question(nullptr, "Confirm", "Delete record?",
                                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Cancel;
}
