# Writes OUTPUT, a header with a digest of the code in each of the FOLDERS below SOURCE.

set(text "#pragma once\n\n#include <string_view>\n#include <utility>\n\n")
string(APPEND text "inline constexpr std::pair<std::string_view, std::string_view> kCodeDigests[] = {\n")
foreach(folder IN LISTS FOLDERS)
  file(GLOB files ${SOURCE}/${folder}/*.h ${SOURCE}/${folder}/*.cpp)
  set(digest "")
  foreach(file IN LISTS files)
    file(MD5 ${file} file_digest)
    string(MD5 digest "${digest}${file_digest}")
  endforeach()
  string(APPEND text "    {\"${folder}\", \"${digest}\"},\n")
endforeach()
file(WRITE ${OUTPUT} "${text}};\n")
