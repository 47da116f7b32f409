// The JSON text reader: every parser on any text, and strings through escaping and back.

#include <cstring>

#include "harness.h"
#include "qwjlt/json.h"

using namespace nQWJLT100;

namespace {

/// Unescapes a string token, escapes the result again and checks that it reads back the same.
void checkStringRoundTrip(const tJSONParseResult& token) {
  std::string plain(token.length + 1, '\0');
  char* end = jsonUnescapeString(token.at, token.length, plain.data());
  if (!end) return;
  plain.resize(static_cast<std::size_t>(end - plain.data()));
  // The two extra characters are the quotes, which the escaping itself does not write.
  std::string escaped(jsonEscapedLength(plain.c_str()) + 2, '\0');
  escaped[0] = '"';
  // The returned pointer marks the end of the escaped text, which is where the closing quote
  // belongs.
  char* close = jsonEscapeInto(escaped.data() + 1, plain.c_str());
  *close = '"';
  tJSONParseResult again;
  QW_FUZZ_EXPECT(jsonParseString(escaped.c_str(), &again) != nullptr);
  std::string back(again.length + 1, '\0');
  char* backEnd = jsonUnescapeString(again.at, again.length, back.data());
  QW_FUZZ_EXPECT(backEnd != nullptr);
  back.resize(static_cast<std::size_t>(backEnd - back.data()));
  QW_FUZZ_EXPECT(back == plain);
}

void walkObject(const char* object) {
  const char* at = object + 1;
  while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n') ++at;
  // The limit of 64 members bounds the work, since each key also starts a search from the
  // beginning of the object.
  for (int members = 0; *at == '"' && members < 64; ++members) {
    tJSONParseResult key;
    const char* value = jsonParseKey(at, &key);
    if (!value) return;
    checkStringRoundTrip(key);
    std::string name(key.length + 1, '\0');
    // The lookup needs the unescaped name, so it is skipped when the key does not unescape. Its
    // result is not compared, as a repeated key could lead to another member.
    if (jsonUnescapeString(key.at, key.length, name.data())) jsonFindMember(object, name.c_str());
    tJSONParseResult member;
    const char* next = jsonParseValue(value, &member);
    if (!next) return;
    std::int32_t number = 0;
    std::uint32_t unsignedNumber = 0;
    // The comma operator puts both conversions under the `if`. A number may fit one type and not
    // the other, so neither result is checked.
    if (member.kind == kJSONNumber) parseLong(member, number), parseUnsignedLong(member, unsignedNumber);
    jsonGetInt(value);
    while (*next == ' ' || *next == '\t' || *next == '\r' || *next == '\n' || *next == ',') ++next;
    at = next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = nFuzz::textOf(data, size);
  tJSONParseResult result;
  const char* end = jsonParseValue(text.c_str(), &result);
  if (!end) {
    // The error position may be the terminator but not beyond it. strlen is used because a zero
    // byte ends the text for the parser: five bytes with a zero in third place have their limit at
    // offset 2.
    QW_FUZZ_EXPECT(result.kind == kJSONError && result.at >= text.c_str() &&
                   result.at <= text.c_str() + std::strlen(text.c_str()));
    return 0;
  }
  QW_FUZZ_EXPECT(end > text.c_str() && end <= text.c_str() + text.size());
  switch (result.kind) {
    case kJSONString:
      checkStringRoundTrip(result);
      break;
    case kJSONObject:
      // The token includes both brackets, so its last character is the closing one. For `{}` the
      // length is 2 and the end has to be at offset 1.
      QW_FUZZ_EXPECT(jsonFindEnd(text.c_str()) == result.at + result.length - 1);
      walkObject(text.c_str());
      break;
    case kJSONArray:
      QW_FUZZ_EXPECT(jsonFindEnd(text.c_str()) == result.at + result.length - 1);
      break;
    default:
      break;
  }
  return 0;
}

void writeSeeds() {
  char buffer[512];
  char* at = jsonCopyText(buffer, sizeof buffer, "{}");
  at = jsonAppendString(at, "name", "Dev1/ai0 \"quoted\" \\ tab\t\xC3\xA4");
  at = jsonAppendInt(at, "code", -200279);
  // The value is above 2147483647, so it fits only an unsigned 32-bit integer.
  at = jsonAppendUInt(at, "line", 4000000000u);
  char* list = jsonAppendArray(at, "items");
  // Array elements have no name, hence the null where the members above pass theirs.
  list = jsonAppendString(list - 1, nullptr, "a");
  jsonAppendRaw(list, nullptr, "[1.5e3,true,null,{}]");
  nFuzz::seed("object.json", std::string_view(buffer));
  nFuzz::seed("string.json", R"("\ud83d\ude00\n\u00e4")");
  nFuzz::seed("array.json", "[-0.25E-2, false, [[]], {\"k\": 1}]");
}
