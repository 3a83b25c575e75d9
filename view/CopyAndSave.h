// CopyAndSave.h : the steps the graph's and the further views' copy and
// save commands share
//
// Both windows copy a picture as PNG and SVG and their numbers as text,
// save bytes through a file dialog and the checked write path, and refuse a
// CSV at a sampling frequency that gives no frequencies. Each step tells
// the user of a failure in a message box, with the system's reason where
// there is one.
#ifndef KELPA_VIEW_COPYANDSAVE_H
#define KELPA_VIEW_COPYANDSAVE_H

#include <functional>
#include <string>

#include "framework/core/String.h"

class CWnd;

namespace afx {
class Picture;
}

// Whether fs gives the sweep's frequencies (analysis/SweepData.h), as the
// exporter asks for its CSV; if not, the user hears why.
BOOL CheckDataFsAndTell(double fs);

// The picture, drawn once, on the clipboard as an image and, for programs
// that take it, as SVG; pOwner opens the clipboard.
void CopyPictureToClipboard(CWnd* pOwner, const afx::Picture& picture);
// text on the clipboard as plain text.
void CopyTextToClipboard(CWnd* pOwner, const std::string& text);

// Asks for a file name, with the short name of command nID as the dialog's
// title, strName offered, the type of filter nIDFilter first and
// lpszExtension added to a name without one; then writes the bytes that
// make gives through the checked write path, which leaves an existing file
// as it was on a failure.
void SaveBytesAs(UINT nID, LPCTSTR lpszExtension, const CString& strName,
    UINT nIDFilter, const std::function<BOOL(std::string*)>& make);

#endif
