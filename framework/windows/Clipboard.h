// The system clipboard, filled as the class library's programs fill it:
// CWnd::OpenClipboard, EmptyClipboard, one SetClipboardData per format,
// CloseClipboard. What is set between opening and closing is offered
// together, each format as the platform names it, once the clipboard
// closes.
//
// Formats: CF_TEXT, text in this library's UTF-8; and formats registered
// by name. The name "PNG" takes PNG bytes and offers them as an image in
// every form the platform knows; any other name is a MIME type whose
// bytes are offered as they are ("image/svg+xml").
#ifndef KELPA_FRAMEWORK_WINDOWS_CLIPBOARD_H
#define KELPA_FRAMEWORK_WINDOWS_CLIPBOARD_H

#include <cstddef>

#include "framework/core/Types.h"

#define CF_TEXT 1

// The format id of a name, the same for the same name; 0 for an empty name.
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);

// Take the clipboard from its owner (done by CWnd::OpenClipboard; FALSE when
// it is open already), empty it, and hand it back with what was set.
BOOL EmptyClipboard();
// FALSE when the clipboard is not open, the format is unknown or the data
// cannot be read as the format says (PNG bytes that are no image).
BOOL SetClipboardData(UINT nFormat, const void* pData, std::size_t nBytes);
BOOL CloseClipboard();

#endif
