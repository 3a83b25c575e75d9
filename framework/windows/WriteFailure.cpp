#include "framework/windows/WriteFailure_p.h"

#include <cerrno>
#include <cstring>

#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"

namespace afx {

namespace {

using Step = FileWriteError::Step;

CString WhyNotCreatable(int nErrno)
{
    switch (nErrno) {
    case ENOENT:
        return Reason(AFX_IDS_SAVE_FOLDER_NOT_FOUND, nErrno);
    case ENOTDIR:
        return Reason(AFX_IDS_SAVE_FOLDER_IS_NO_FOLDER, nErrno);
    case EACCES:
    case EPERM:
        return Reason(AFX_IDS_NO_FOLDER_WRITE_PERMISSION, nErrno);
    default:
        return Reason(AFX_IDS_CANNOT_CREATE, nErrno);
    }
}

}  // namespace

CString WhyNotSaved(const FileWriteError& error)
{
    switch (error.step) {
    case Step::Folder:
        return Reason(AFX_IDS_FOLDER_OF_SAME_NAME);
    case Step::NotRegularFile:
        return Reason(AFX_IDS_NOT_A_REGULAR_FILE);
    case Step::UnsafeLink:
        return Reason(AFX_IDS_UNSAFE_LINK);
    case Step::SyncFolder:
        return Reason(AFX_IDS_NOT_DURABLE, error.nErrno);
    case Step::ReadOnly:
        return Reason(AFX_IDS_NO_WRITE_PERMISSION, error.nErrno);
    case Step::Inspect:
    case Step::Create:
        return WhyNotCreatable(error.nErrno);
    case Step::Write:
        return Reason(AFX_IDS_CANNOT_WRITE, error.nErrno);
    case Step::Sync:
    case Step::Close:
    case Step::Rename:
    case Step::None:
        break;
    }
    return Reason(AFX_IDS_CANNOT_SAVE, error.nErrno);
}

CString Reason(UINT nIDReason, int nErrno)
{
    CString text = AfxLoadString(nIDReason);
    if (nErrno != 0)
        text += CString(" (") + std::strerror(nErrno) + ")";
    return text;
}

}  // namespace afx
