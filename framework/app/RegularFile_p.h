// Private to the framework: opening a file that must be a regular file to
// be read, as a document or the profile is.
#ifndef KELPA_FRAMEWORK_APP_REGULARFILE_P_H
#define KELPA_FRAMEWORK_APP_REGULARFILE_P_H

#include <string>
#include <sys/types.h>

namespace afx {

// Opens strPath for reading only when it is a regular file, and never
// waits: a folder, pipe, device or socket in its place is not opened at
// all, and the descriptor is looked at again in case one took the file's
// place meanwhile (opened without blocking, so that a pipe cannot hold the
// open). -1 when it was not opened: *pnErrno is the system's error number,
// or 0 for something that is no regular file, whose mode is *pnMode.
int OpenRegularFile(const std::string& strPath, int* pnErrno, mode_t* pnMode);

}  // namespace afx

#endif
