// Prints what the string-table accessor and the stack printer give when their libraries are missing, one
// "key=value" line each. With the argument "held", the first call of the process comes with an error held.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qwmarlet/tKVRAStringTablePackAccessor.h"
#include "qwmarlet/zya/tStackPrinter.h"
#include "qwmsts/numberTexts.h"

namespace {

using nQWKVRF100::nQWMARLET_1_0::tKVRAStringTablePackAccessor;

std::string narrow(const std::u16string& wide) { return {wide.begin(), wide.end()}; }

}  // namespace

int main(int argc, char** argv) {
  const bool held = argc > 1 && std::strcmp(argv[1], "held") == 0;
  if (held) {
    nQWSDX100::tStatus2 status;
    status.code = -1;
    void* function = tKVRAStringTablePackAccessor::getFunction("getAttributeNameForID", status);
    std::printf("held=%d %s\n", status.code, function ? "found" : "null");
  }

  nQWSDX100::tStatus2 name;
  std::u16string text;
  tKVRAStringTablePackAccessor::getAttributeNameForID(6242, 1, 0, 0, text, name);
  std::printf("name=%s %d\n", narrow(text).c_str(), name.code);

  nQWSDX100::tStatus2 again;
  std::u16string text2;
  tKVRAStringTablePackAccessor::getAttributeNameForID(6242, 1, 0, 0, text2, again);
  std::printf("again=%s %d\n", narrow(text2).c_str(), again.code);

  nQWSDX100::tStatus2 enumeration;
  std::u16string value;
  std::uint32_t found = tKVRAStringTablePackAccessor::getEnumStringForValue(10871, 0, -1, value, enumeration);
  std::printf("enum=%s %u %d\n", narrow(value).c_str(), found, enumeration.code);

  nQWSDX100::tStatus2 multi, isEnum, fromText;
  std::int32_t number = 5;
  const std::uint32_t isMulti =
      tKVRAStringTablePackAccessor::isAttributePossiblyAMultiAttribute(4723, 2, multi);
  std::printf("multi=%u %d\n", isMulti, multi.code);
  const std::uint32_t enumerated = tKVRAStringTablePackAccessor::isAttributeEnum(1, 10871, 0, 1, isEnum);
  std::printf("isEnum=%u %d\n", enumerated, isEnum.code);
  const std::uint32_t known =
      tKVRAStringTablePackAccessor::getEnumValueForString(10871, 0, u"True", number, fromText);
  std::printf("fromText=%u %d %d\n", known, number, fromText.code);

  nQWSDX100::tStatus2 warned;
  warned.code = 200;
  void* function = tKVRAStringTablePackAccessor::getFunction("getAttributeTypeForID", warned);
  std::printf("warned=%d %s\n", warned.code, function ? "found" : "null");

  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  std::vector<std::string> lines;
  auto* printer = nQWKVRF100::nQWMARLET_1_0::tStackPrinter::forErrorReport();
  if (printer)
    printer->printStack({reinterpret_cast<std::uint64_t>(&nQWMSTS100::getTokenCount)}, lines, record);
  std::printf("stack=%s %d\n", lines.empty() ? "" : lines.front().c_str(), record.code);
  return 0;
}
