// Writes the error-text files of the six languages from the rows of the status tables and their
// translations: one entry per code, the first row of a code winning, each file in the code page that its
// language is read in. A language's file holds the codes whose translation is current; the reader takes
// the others from the English file.

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "qwkvra/tables.h"
#include "qwkvra/translations.h"

namespace {

struct tLanguageFile {
  tLanguageCode language;
  const char* folder;
  const char* codePage;  ///< as iconv names it
  const char* encoding;  ///< as the declaration of the file names it
};

constexpr tLanguageFile kFiles[] = {
    {kLanguageCodeEnglish, "English", "CP1252", "windows-1252"},
    {kLanguageCodeFrench, "French", "CP1252", "windows-1252"},
    {kLanguageCodeGerman, "German", "CP1252", "windows-1252"},
    {kLanguageCodeJapanese, "Japanese", "CP932", "shift_jis"},
    {kLanguageCodeKorean, "Korean", "CP949", "euc-kr"},
    {kLanguageCodeSimplifiedChinese, "ChineseS", "CP936", "gb2312"},
};

/// UTF-8 to the code page; false when a character has no place in it.
bool toCodePage(iconv_t converter, std::string_view utf8, std::string& converted) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string input(utf8);
  char* in = input.data();
  std::size_t inLeft = input.size();
  std::string output(input.size() * 2 + 8, '\0');
  char* out = output.data();
  std::size_t outLeft = output.size();
  if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return false;
  if (iconv(converter, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) return false;
  output.resize(output.size() - outLeft);
  converted = std::move(output);
  return true;
}

/// The messages of the language by code, the first row of a code first; English for language 0.
std::map<tStatusCode, std::string_view> messagesOf(tLanguageCode language) {
  std::map<tStatusCode, std::string_view> messages;
  if (language == kLanguageCodeEnglish) {
    for (const tStatusRow& row : statusRows()) messages.emplace(row.code, row.message);
    return messages;
  }
  for (const tTranslationRow& row : translationRows(language))
    if (row.kind == kTextMessage && isCurrent(row)) messages.emplace(row.number, row.text);
  return messages;
}

bool writeFile(const tLanguageFile& file, const std::filesystem::path& folder) {
  iconv_t converter = iconv_open(file.codePage, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::cerr << "No conversion to " << file.codePage << ".\n";
    return false;
  }
  std::string text =
      std::string("<?xml version=\"1.0\" encoding=\"") + file.encoding + "\"?>\n<qwdocument>\n";
  bool converted = true;
  for (const auto& [code, message] : messagesOf(file.language)) {
    std::string inCodePage;
    if (!toCodePage(converter, message, inCodePage)) {
      std::cerr << "The " << file.folder << " message of " << code << " has a character outside code page "
                << file.codePage << ".\n";
      converted = false;
      continue;
    }
    text += "<qwerror code=\"" + std::to_string(code) + "\">\n" + inCodePage + "\n</qwerror>\n";
  }
  iconv_close(converter);
  if (!converted) return false;
  text += "</qwdocument>\n";
  const std::filesystem::path path = folder / file.folder / "qwkvrfu.txt";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream output(path, std::ios::binary);
  output << text;
  output.close();
  return static_cast<bool>(output);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kUsage =
      "usage: error_text_writer ERRORS_FOLDER\n"
      "Writes the error texts of the six languages into ERRORS_FOLDER/<language>/qwkvrfu.txt.\n";
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 2 || std::string_view(argv[1]).starts_with("-")) {
    std::cerr << "error_text_writer: "
              << (argc < 2   ? std::string("needs the ERRORS_FOLDER")
                  : argc > 2 ? std::string(argv[2]) + " is one argument too many"
                             : std::string(argv[1]) + " is not an option; the one argument is the ERRORS_FOLDER")
              << " (see --help)\n";
    return 2;
  }
  bool written = true;
  for (const tLanguageFile& file : kFiles) written = writeFile(file, argv[1]) && written;
  return written ? 0 : 1;
}
