// A file name, or any text a user gave, as a message shows it.
#ifndef KELPA_FILES_SHOWNNAME_H
#define KELPA_FILES_SHOWNNAME_H

#include <string>
#include <string_view>

namespace afx {

// Control characters, which could break a message's line or drive a
// terminal, become escapes: \n, \t and the like, \xNN for the other C0
// codes, DEL and the bytes 0x80-0x9F that are not part of well-formed UTF-8
// (C1 codes to a terminal that reads bytes), \uNNNN for the C1 codes as
// UTF-8 writes them; a backslash is doubled, so that what is shown reads
// back as one name. Every other byte stays as it is, UTF-8 or not, so that
// the message names the file the user gave.
std::string ShownName(std::string_view name);

}  // namespace afx

#endif
