#pragma once
// mocuna.so, the purchase-document audit plug-in: its one entry, showdll.
//
// A C++ header: the entry takes C++ objects (the host's QWidget and the platform's TSession) and raises
// C++ exceptions, so only a C++ host can call it. Its symbol is a C name, unmangled, for dlsym.
//
// Building a host. The installed tree's include/mocuna holds this header and the platform headers it
// includes; lib/libmocuna-platform.so is the library a host links. find_package(mocuna 1 CONFIG)
// gives the target mocuna::platform and the variable mocuna_PLUGIN (the path of mocuna.so); pkg-config
// gives the same as mocuna-platform (its variable plugin).
//
// Loading. A host loads lib/mocuna.so of the installed tree with dlopen and finds showdll with dlsym
// (symbol version MOCUNA_1). mocuna.so needs lib/libmocuna-platform.so.1 beside it and finds it there
// wherever the tree is moved. The host makes its session with that same platform library file, so that
// both sides share one class layout.
//
// The call. showdll(word1, handle, session, word4, texts, lastIndex) takes six pointer-sized words and
// returns nothing once the audit window has closed:
//   word1, word4  ignored; any value.
//   handle        the host's top-level window. For the call it owns every window and message box of
//                 the plug-in; the host's other windows are disabled while the audit window is shown
//                 and enabled again, the active one re-activated, when it closes.
//   session       the host's live TSession (platform/db/TSession.h). Its alias "kvo" names the host
//                 database (the installed share/mocuna/sql holds the SQL that creates it on SQLite or
//                 PostgreSQL). It becomes the platform's default session and stays so after the call;
//                 the plug-in never frees it.
//   texts         the address of the first of at least twelve context texts.
//   lastIndex     the index of the last text (the number of texts minus one).
//
// The texts. Each element is the address of a text's first byte, or null for an empty text. The bytes
// are UTF-8 and end with a zero byte; the 32-bit int just before the first byte holds the length in
// bytes (the zero byte not counted), and the 32-bit int before that a reference count (-1 for a constant
// text). The plug-in reads them only during the call: it never writes, counts or frees them.
//   0  company code whose documents are shown and audited
//   2  auditor's code                3  auditor's name
//   4  working date, in the locale's short date format (the audit dialog's first date)
//   5  access mode: "R" or "r" opens read-only, anything else for full access
//   8  the audit window's client height    9  its client width
//   10 its top                              11 its left, screen pixels as integer texts
//   Where these leave the window outside the available area of the host window's screen, or smaller
//   than its commands need, the window is brought whole onto that area instead.
//   1, 6, 7 and every text from index 12 on are not read.
//
// Errors. Nothing is caught for the host: an error raised by the call passes on to the caller as a C++
// exception of the platform's class Exception (platform/rtl/Exceptions.h; its Message is the text to
// show), after the call has freed its windows and given the window handle back. Fewer than twelve
// texts or a null session fail before anything changes; a geometry text that is not an integer fails
// with EConvertError "'<text>' is not a valid integer value" before the window shows. An error inside
// the audit window (a refused save, a lost connection) is shown in a message box owned by the host's
// window and leaves the window open; it does not end the call.
//
// On close. While the audit window is freed, handle receives message 48306 with both parameters 0: a
// TMessageEvent (platform/forms/TMessageEvent.h; type TMessageEvent::Type(), Msg 48306) sent to its
// QWidget::event before showdll returns, also when a bad geometry text stopped the call.
//
// One call at a time, on the thread that owns handle.
#ifndef __cplusplus
#error "mocuna/showdll.h is a C++ header: showdll takes a QWidget and a TSession and raises C++ exceptions"
#endif

#include "platform/db/TSession.h"
#include "platform/forms/TMessageEvent.h"
#include "platform/rtl/Exceptions.h"

#include <QWidget>

#include <cstdint>

extern "C" {
using ShowDllProc = void (*)(intptr_t word1, QWidget* handle, TSession* session, intptr_t word4,
                             const char* const* texts, intptr_t lastIndex);

__attribute__((visibility("default"))) void showdll(intptr_t word1, QWidget* handle, TSession* session,
                                                    intptr_t word4, const char* const* texts,
                                                    intptr_t lastIndex);
}
