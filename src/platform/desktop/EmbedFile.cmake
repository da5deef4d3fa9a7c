# cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=kName -P EmbedFile.cmake
# Writes a C++ source that holds the bytes of INPUT as platform::generated::NAME and their
# count as NAME##Size.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  "
       bytes "${bytes}")
get_filename_component(from "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
  "// Made from ${from} when the game was built; not to be edited.\n"
  "#include <cstddef>\n#include <cstdint>\n\n"
  "namespace platform::generated {\n"
  "extern const std::uint8_t ${NAME}[];\n"
  "extern const std::size_t ${NAME}Size;\n"
  "const std::uint8_t ${NAME}[] = {\n  ${bytes}\n};\n"
  "const std::size_t ${NAME}Size = ${size};\n"
  "}  // namespace platform::generated\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
