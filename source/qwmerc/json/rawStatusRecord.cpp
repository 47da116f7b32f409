/*
 * Carries a status through an error record of a code and a JSON text, and back. `createStatusJSON`
 * stores a JSON description as it is, and otherwise writes the location members plus the whole
 * status, serialised and in base64, under the "sdx" translator. `readStatusJSON` first sets the
 * code and location from the plain members, then replaces them with the carried status if there is
 * one, or else attaches the JSON text as the description.
 */
#include "qwmerc/json/rawStatusRecord.h"

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "qwkvra/status/general.h"
#include "qwobku/objectStreams.h"
#include "qwosku/types.h"
#include "qwsdxu/tJSONStatusDescription.h"
#include "qwzysl/byteStreams.h"

namespace nQWMERC100 {

namespace {

using tBytes = nQWZYSL100::tGrowableArrayWriter<unsigned char>;
using tBytesWriter = nQWZYSL100::tVirtualDataWriter<nQWZYSL100::tDataWriter<tBytes>>;
using tBytesView = nQWZYSL100::tArrayReader<unsigned char>;
using tBytesReader = nQWZYSL100::tVirtualDataReader<nQWZYSL100::tDataReader<tBytesView>>;

constexpr std::size_t kReservedBytes = 1024;
constexpr std::uint32_t kEmptyTextSize = 4;  // "{}", its NUL and the sentinel
constexpr std::size_t kComponentKept = 23;
constexpr std::size_t kFileKept = 100;
constexpr const char* kTranslatorName = "sdx";
constexpr const char* kComponentOfEmptyRecord = "qwkvrfu";
constexpr const char* kFileOfEmptyRecord = "json empty sdxStatus_errStatus";

// A record without a `grow` function has a fixed capacity, so it passes only if it is already
// large enough.
bool makeRoomForEmptyText(tErrorTextRecord& record) {
  return record.capacity >= kEmptyTextSize || (record.grow && record.grow(&record, kEmptyTextSize));
}

/// The string member `key` with its escapes resolved, cut to its last `kept` bytes; "" when it is missing.
std::string readTail(const char* object, const char* key, std::size_t kept) {
  const char* member = nQWJLT100::jsonFindMember(object, key);
  std::size_t length = 0;
  const char* token = member ? nQWJLT100::jsonGetStringToken(member, nullptr, &length) : nullptr;
  if (!token) return {};
  // A JSON escape is never shorter than the UTF-8 it stands for, so the unescaped text fits in the
  // length of the token.
  std::string text(length + 1, '\0');
  char* end = nQWJLT100::jsonUnescapeString(token, length, text.data());
  if (!end) return {};
  text.resize(static_cast<std::size_t>(end - text.data()));
  if (text.size() <= kept) return text;
  // For a text of 30 bytes with 23 kept, this starts at byte 7. If that byte continues a
  // character, the loop moves on to byte 8 and 22 bytes remain.
  std::size_t first = text.size() - kept;
  // Start on a whole character.
  while (first < text.size() && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80) ++first;
  return text.substr(first);
}

bool attachText(const tErrorTextRecord& record, tStatus2& status) {
  nQWSDX100::tJSONStatusDescription description;
  // The status already carries the record's error at this point, so `setJSON` reports into a
  // separate one, and its failure shows only in the return value.
  tStatus2 setting;
  description.setJSON(record.text ? record.text : "{}", setting);
  status.setDescription(&description);
  return setting.isNotFatal();
}

}  // namespace

// Returns false and leaves `text` alone if serialising or the allocation of the strings fails.
bool encodeStatusBase64(const tStatus2& status, std::string& text) {
  nQWOBK100::tLongStatus serialising = 0;
  tBytes bytes;
  bytes.reserve(kReservedBytes, serialising);
  tBytesWriter data(bytes);
  nQWOBK100::tSafeObjectWriter writer(data, serialising);
  status.writeExternal(writer, serialising);
  if (serialising < 0) return false;
  try {
    const std::size_t count = bytes.size();
    // Four characters per three bytes, a line feed per 72 characters, the padding and the last line feed.
    std::string encoded(count * 2 + 16, '\0');
    base64_encodestate state;
    base64_init_encodestate(&state);
    int written = base64_encode_block(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(count),
                                      encoded.data(), &state);
    written += base64_encode_blockend(encoded.data() + written, &state);
    // The encoder returns a count and adds no NUL, so the string is cut to what was written. For
    // 54 bytes that is 72 characters and two line feeds, 74 of the 124 reserved.
    encoded.resize(static_cast<std::size_t>(written));
    // Without its line feeds the base64 goes into a JSON string with nothing to escape.
    encoded.erase(std::remove(encoded.begin(), encoded.end(), '\n'), encoded.end());
    text = std::move(encoded);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// `status` is assigned only after a complete read, so a false result leaves it untouched.
bool decodeStatusBase64(const char* text, std::size_t length, tStatus2& status) {
  if (!text) return false;
  // Four characters decode to at most three bytes, so the length of the text is room enough; an
  // empty text still gets a buffer of one byte.
  std::unique_ptr<char[]> bytes(new (std::nothrow) char[length ? length : 1]);
  if (!bytes) return false;
  base64_decodestate state;
  base64_init_decodestate(&state);
  const int count = base64_decode_block(text, static_cast<int>(length), bytes.get(), &state);
  nQWOBK100::tLongStatus reading = 0;
  tBytesView view(reinterpret_cast<const unsigned char*>(bytes.get()), static_cast<std::uint32_t>(count));
  tBytesReader data(view);
  nQWOBK100::tSafeObjectReader reader(data, reading);
  // A status cut short reads as the warning "end of data" and leaves the status as it was: not a status.
  tStatus2 decoded;
  decoded.readExternal(reader, reading);
  // Any nonzero code counts as failure here, warnings included, unlike in the encoder, which stops
  // only on negative ones.
  if (reading != 0 || data.hasEnded()) return false;
  status = decoded;
  return true;
}

bool createStatusJSON(const tStatus2& status, tErrorTextRecord& record) {
  if (status.code == 0) return true;
  // When the code is not taken, the text is left alone and the call still counts as a success.
  if (!nQWJLT100::jsonSetErrorCode(record, status.code)) return true;
  const nQWSDX100::iStatus2Description* description = status.getDescription();
  if (const auto* json = description ? nQWOBK100::classCast<nQWSDX100::tJSONStatusDescription>(
                                           static_cast<const nQWOBK100::tObject*>(description))
                                     : nullptr)
    return nQWJLT100::jsonSetText(record, json->getJSON()) != nullptr;

  std::string base64;
  // A failed encoding is not acted on until the end, where it leads to the same fallback as a text
  // that could not grow.
  const bool encoded = encodeStatusBase64(status, base64);
  char* at = makeRoomForEmptyText(record) && record.text ? nQWJLT100::jsonFindEnd(record.text) : nullptr;
  const nQWJLT100::tJSONGrowContext grow = nQWJLT100::jsonGrowContext(record);
  at = nQWJLT100::jsonAppendStringGrowing(at, "file", status.getFile(), grow);
  at = nQWJLT100::jsonAppendIntGrowing(at, "line", static_cast<std::int32_t>(status.getLine()), grow);
  if (const char* component = status.getComponent())
    at = nQWJLT100::jsonAppendStringGrowing(at, "component", component, grow);
  at = nQWJLT100::jsonAppendStringGrowing(at, "translator", kTranslatorName, grow);
  char* info = nQWJLT100::jsonAppendObjectGrowing(at, "translator_info", grow);
  info = nQWJLT100::jsonAppendStringGrowing(info, "tStatus2_base64", base64.c_str(), grow);
  if (encoded && info) return true;
  // Half-written members are replaced by an empty object, while the code set above stays in the
  // record. The caller gets false because the details are lost.
  if (!makeRoomForEmptyText(record) || !record.text) return false;
  nQWJLT100::jsonCopyText(record.text, record.capacity, "{}");
  return false;
}

bool readStatusJSON(const tErrorTextRecord& record, tStatus2& status) {
  // A record without a code has nothing to report, and an error already in the status takes
  // precedence over the record.
  if (record.code == 0 || status.isFatal()) return true;
  if (!record.text) {
    if (!status.setCodeByRule(record.code, kComponentOfEmptyRecord, kFileOfEmptyRecord, 0, nullptr))
      return true;
    return attachText(record, status);
  }
  const std::string component = readTail(record.text, "component", kComponentKept);
  const std::string file = readTail(record.text, "file", kFileKept);
  const char* line = nQWJLT100::jsonFindMember(record.text, "line");
  const std::int32_t lineNumber = line ? nQWJLT100::jsonGetInt(line) : 0;
  // This comes before the carried status is looked at, so where that turns out unusable and false
  // is returned, the status still has the code and location from the record.
  if (!status.setCodeByRule(record.code, component.c_str(), file.c_str(),
                            static_cast<std::uint32_t>(lineNumber), nullptr))
    return true;

  std::size_t length = 0;
  const char* translator = nQWJLT100::jsonFindMember(record.text, "translator");
  const char* name = translator ? nQWJLT100::jsonGetStringToken(translator, nullptr, &length) : nullptr;
  // The token is a stretch of the record's text with no NUL of its own, so the lengths are
  // compared first, which also keeps `memcmp` within the token.
  if (name && length == std::strlen(kTranslatorName) && std::memcmp(name, kTranslatorName, length) == 0) {
    const char* info = nQWJLT100::jsonFindMember(record.text, "translator_info");
    nQWJLT100::tJSONParseResult parsed;
    // Under this translator a missing or malformed "translator_info" is a failure. One that is not
    // an object, or has no base64 text, falls through to the plain JSON description.
    if (!info || !nQWJLT100::jsonParseValue(info, &parsed)) return false;
    if (parsed.kind == nQWJLT100::kJSONObject) {
      const char* member = nQWJLT100::jsonFindMember(info, "tStatus2_base64");
      std::size_t base64Length = 0;
      const char* base64 = member ? nQWJLT100::jsonGetStringToken(member, nullptr, &base64Length) : nullptr;
      if (base64 && base64Length > 0) {
        // The carried status must be the one the record names: a record of an error must not read back
        // as success, nor a warning's as an error.
        tStatus2 decoded;
        if (!decodeStatusBase64(base64, base64Length, decoded) || decoded.code != record.code) return false;
        status = decoded;
        return true;
      }
    }
  }
  return attachText(record, status);
}

}  // namespace nQWMERC100
