# Writes the bytes of INPUT as a C++ array named SYMBOL into OUTPUT; with
# -DPROGRAM=ON, the bytes also register themselves as the program's own
# resource module as the program starts.
#   cmake -DINPUT=a.res -DOUTPUT=a.cpp -DSYMBOL=name [-DPROGRAM=ON] -P EmbedFile.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.
#include <cstddef>

extern \"C\" const unsigned char ${SYMBOL}[] = {
    ${bytes}
};
extern \"C\" const std::size_t ${SYMBOL}Size = ${size};
")
if(PROGRAM)
  file(APPEND "${OUTPUT}.tmp" "
#include \"framework/resources/ResourceModule.h\"

[[maybe_unused]] static const bool s_bRegistered = afx::SetModuleResources(
    std::span<const BYTE>(${SYMBOL}, ${SYMBOL}Size));
")
endif()
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
