// kelpa-export's picture module, loaded on first use: the GUI layer and
// everything that draws come with it, so that a run that writes only CSV
// never loads them.
#ifndef KELPA_TOOLS_PICTUREMODULE_H
#define KELPA_TOOLS_PICTUREMODULE_H

#include <memory>
#include <string>

#include "tools/PictureMaker.h"

class PictureModule {
public:
    PictureModule() = default;
    ~PictureModule();
    PictureModule(const PictureModule&) = delete;
    PictureModule& operator=(const PictureModule&) = delete;

    // The module's maker; null, with the reason, when the module cannot be
    // loaded.
    PictureMaker* Maker(std::string* pstrWhy);
    // Whether the process may end without deleting the maker: true when
    // none was made.
    bool MayEndWithoutTeardown() const;

private:
    std::unique_ptr<PictureMaker> m_pMaker;
};

#endif
