// The error-text and explanation files: any file read as the error texts of a language (the first byte
// chooses), and scanned by the tag reader under the rules of both kinds of file.

#include <optional>

#include "harness.h"
#include "os/paths.h"
#include "qwmarlet/errortexts/nWZError.h"
#include "qwmarlet/errortexts/tagScanner.h"

namespace nWZError = nQWKVRF100::nQWMARLET_1_0::nWZError;
using nQWKVRF100::nQWAOSK000::tStatusRecord;

namespace {

/// Takes every definition, as a reader that looks for each code in turn would.
class tEveryEntry final : public nWZError::iEntryVisitor {
 public:
  bool beginEntry(std::int32_t code) override {
    _open = code;
    return true;
  }
  bool addLine(std::string_view line) override {
    QW_FUZZ_EXPECT(_open.has_value());
    _length += line.size();
    return true;
  }
  bool endEntry(std::int32_t code) override {
    QW_FUZZ_EXPECT(_open == code);
    _open.reset();
    return true;
  }

 private:
  std::optional<std::int32_t> _open;
  std::size_t _length = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto language = static_cast<nWZError::tLanguage>(data[0] % 6);
  const std::string text = nFuzz::textOf(data + 1, size - 1);
  const std::filesystem::path file = nFuzz::home() / "qwkvrfu.txt";
  nFuzz::writeFile(file, std::span(data + 1, size - 1));
  nWZError::tErrorTexts table;
  tStatusRecord status;
  nWZError::parseErrorFile(file.u16string(), language, table, status);
  for (const auto& rules :
       {nWZError::tScanRules{}, nWZError::tScanRules{nWZError::tCodeSyntax::prefixed, false}}) {
    nWZError::tTextLines lines(text);
    tEveryEntry visitor;
    nWZError::scanTaggedFile(lines, rules, visitor);
  }
  return 0;
}

void writeSeeds() {
  const std::filesystem::path errors = nOS::dataFolder() / "Errors";
  for (const auto& row : nWZError::languageRows()) {
    nFuzz::tBytes bytes = nFuzz::readFile(errors / std::string(row.narrowFolder) / "qwkvrfu.txt");
    // The first definitions are enough of the English file.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t end = 0;
    for (int entry = 0; entry < 8 && end != std::string_view::npos; ++entry)
      end = text.find("</qwerror>\n", end ? end + 1 : 0);
    if (end != std::string_view::npos) {
      bytes.resize(end + std::string_view("</qwerror>\n").size());
      const std::string_view close = "</qwdocument>\n";
      bytes.insert(bytes.end(), close.begin(), close.end());
    }
    bytes.insert(bytes.begin(), static_cast<std::uint8_t>(&row - nWZError::languageRows().data()));
    nFuzz::seed(std::string(row.narrowFolder) + ".txt", bytes);
  }
}
