# Writes a C++ source holding a file's bytes as base64 text (for a data: URL):
#   cmake -DINPUT=font.ttf -DOUTPUT=out.cpp -DNAME=WebFontVga9 -P embed_base64.cmake
# defines `extern const std::string_view NAME` (declared by the caller's header).
execute_process(COMMAND base64 -w0 ${INPUT} OUTPUT_VARIABLE encoded RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "base64 of ${INPUT} failed")
endif()
# String literals are kept short: some compilers cap a single literal's length.
string(LENGTH "${encoded}" length)
set(pieces "")
set(at 0)
while(at LESS length)
  string(SUBSTRING "${encoded}" ${at} 4096 piece)
  string(APPEND pieces "    \"${piece}\"\n")
  math(EXPR at "${at} + 4096")
endwhile()
file(WRITE ${OUTPUT} "// Generated at build time from ${INPUT}: its bytes in base64.\n"
  "#include <string_view>\n\nextern const std::string_view ${NAME};\n"
  "const std::string_view ${NAME} =\n${pieces};\n")
