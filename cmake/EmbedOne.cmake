# Writes one resource file as a C++ byte array (called by EmbedResources.cmake at build time).
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "#include <cstddef>\nnamespace mm::embedded {\nextern const unsigned char resource_${NAME}[] = {${bytes} 0x00};\nextern const std::size_t resource_${NAME}_size = ${size};\n}\n")
