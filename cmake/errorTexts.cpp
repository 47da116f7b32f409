// Writes the English error-text file from the rows of the status tables: one entry per code, the first row
// of a code winning, in code page 1252 as the English texts are read.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#define QW_ROWS_AS_DATA
#include "qwkvra/rows.h"

namespace {

struct tRow {
  tStatusCode code;
  const char* name;
  const char* message;
};

#define QW_STATUS(name, code, message) {code, #name, message},
constexpr tRow kRows[] = {
#include "qwkvra/status/all.h"
};
#undef QW_STATUS

/// UTF-8 to code page 1252, for the characters that both share with Latin-1; false for any other.
bool toWestern(std::string_view utf8, std::string& western) {
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    auto lead = static_cast<unsigned char>(utf8[at]);
    if (lead < 0x80) {
      western += static_cast<char>(lead);
      continue;
    }
    if ((lead & 0xE0) != 0xC0 || at + 1 == utf8.size()) return false;
    unsigned code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[++at]) & 0x3Fu);
    if (code < 0xA0 || code > 0xFF) return false;
    western += static_cast<char>(code);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT\n";
    return 2;
  }
  std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<qwdocument>\n";
  std::set<tStatusCode> written;
  for (const tRow& row : kRows) {
    if (!written.insert(row.code).second) continue;
    std::string message;
    if (!toWestern(row.message, message)) {
      std::cerr << "The message of " << row.name << " has a character outside code page 1252.\n";
      return 1;
    }
    text += "<qwerror code=\"" + std::to_string(row.code) + "\">\n" + message + "\n</qwerror>\n";
  }
  text += "</qwdocument>\n";
  std::ofstream output(argv[1], std::ios::binary);
  output << text;
  output.close();
  return output ? 0 : 1;
}
