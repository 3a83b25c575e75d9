#include "framework/app/WriteFailure_p.h"

#include <cerrno>
#include <cstring>

namespace afx {

namespace {

using Step = FileWriteError::Step;

CString WhyNotCreatable(int nErrno)
{
    switch (nErrno) {
    case ENOENT:
        return Reason("保存先のフォルダーが見つかりません。", nErrno);
    case ENOTDIR:
        return Reason("保存先がフォルダーではありません。", nErrno);
    case EACCES:
    case EPERM:
        return Reason("保存先のフォルダーに書き込む権限がありません。", nErrno);
    default:
        return Reason("ファイルを作成できません。", nErrno);
    }
}

}  // namespace

CString WhyNotSaved(const FileWriteError& error)
{
    switch (error.step) {
    case Step::Folder:
        return "同じ名前のフォルダーがあります。";
    case Step::NotRegularFile:
        return "通常のファイルではありません。";
    case Step::ReadOnly:
        return Reason("ファイルに書き込む権限がありません。", error.nErrno);
    case Step::Inspect:
    case Step::Create:
        return WhyNotCreatable(error.nErrno);
    case Step::Write:
        return Reason("ファイルに書き込めません。", error.nErrno);
    case Step::Sync:
    case Step::Close:
    case Step::Rename:
    case Step::None:
        break;
    }
    return Reason("ファイルを保存できません。", error.nErrno);
}

CString Reason(LPCTSTR lpszReason, int nErrno)
{
    CString text = lpszReason;
    if (nErrno != 0)
        text += CString(" (") + std::strerror(nErrno) + ")";
    return text;
}

}  // namespace afx
