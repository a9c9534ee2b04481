# Writes a C++ source holding a file's bytes as base64 text (for a data: URL):
#   cmake -DINPUT=font.ttf -DOUTPUT=out.cpp -DNAME=WebFontVga9 -P embed_base64.cmake
# defines `extern const std::span<const std::string_view> NAME`, the text in pieces
# (declared by the caller's header).
execute_process(COMMAND base64 -w0 ${INPUT} OUTPUT_VARIABLE encoded RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "base64 of ${INPUT} failed")
endif()
# Each piece a literal of its own: a compiler need not take one longer than 65,536
# characters (clang warns of one), and adjacent literals would make one.
string(LENGTH "${encoded}" length)
set(pieces "")
set(at 0)
while(at LESS length)
  string(SUBSTRING "${encoded}" ${at} 4096 piece)
  string(APPEND pieces "    \"${piece}\",\n")
  math(EXPR at "${at} + 4096")
endwhile()
file(WRITE ${OUTPUT} "// Generated at build time from ${INPUT}: its bytes in base64.\n"
  "#include <span>\n#include <string_view>\n\nnamespace {\nconstexpr std::string_view Pieces[] = {\n${pieces}};\n}\n\n"
  "extern const std::span<const std::string_view> ${NAME};\n"
  "const std::span<const std::string_view> ${NAME} = Pieces;\n")
