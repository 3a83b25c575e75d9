// A picture module of another build, for the exporter to refuse before it
// uses it: it states another version, or with KELPA_STATES_NO_VERSION none.
// Its maker ends the process, so that a use of it cannot go unnoticed.
#include <cstdlib>

extern "C" void* KelpaExportPictureMaker()
{
    std::abort();
}

#ifndef KELPA_STATES_NO_VERSION
extern "C" const char* KelpaExportPictureModuleVersion()
{
    return "0.9/0";
}
#endif
