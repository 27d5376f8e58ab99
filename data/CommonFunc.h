#pragma once
// The two routines that the commands of the audit workspace share.
#include <string>

class TQuery;

// Shows one of the system's own messages in a modal information box captioned "系统提示", owned by
// the application window; returns when the user has closed it.
void ShowPrompt(const std::string& text);

// Writes the cached changes of a query to the database: posts its pending edit, applies the cache
// through its update object, then commits the cache. Each step runs only when the one before it
// completed; nothing is caught.
void SaveQueryUpdates(TQuery* query);
