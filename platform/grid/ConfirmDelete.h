#pragma once
// The grid's question before it deletes a line.

// Shows "Delete record?" under the caption "Confirm" with OK and Cancel through the application's
// message box; true unless the answer is Cancel.
bool ConfirmDelete();
