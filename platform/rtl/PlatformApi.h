#pragma once
// Marks what the platform library exports: the classes and functions that the plug-in and its hosts
// call. The library is built with hidden visibility, so everything else (the database drivers, the
// report engine's and the grid's inner parts) stays inside it.
#define PLATFORM_API __attribute__((visibility("default")))
