# Writes the C++ source that holds engine/Glossary.tsv as one string, as the file is written
# (cmake -DINPUT=... -DOUTPUT=... -P EmbedGlossary.cmake, run by the build whenever the file
# changes). The file is plain UTF-8 without the raw string's closing sequence, so it goes in whole:
# no compression to undo at run time, and the engine looks texts up in place.
file(READ "${INPUT}" data)
# A checkout that writes CR+LF must not put a CR at the end of every name.
string(REPLACE "\r" "" data "${data}")
string(FIND "${data}" ")glossary\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's closing sequence")
endif()
file(WRITE "${OUTPUT}.new"
  "// Made by engine/EmbedGlossary.cmake from engine/Glossary.tsv; do not edit.\n"
  "#include \"engine/Glossary.h\"\n\n"
  "namespace tessaly {\n\n"
  "std::string_view GlossaryData() {\n"
  "    static constexpr char kData[] = R\"glossary(${data})glossary\";\n"
  "    return {kData, sizeof kData - 1};\n"
  "}\n\n"
  "}  // namespace tessaly\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
