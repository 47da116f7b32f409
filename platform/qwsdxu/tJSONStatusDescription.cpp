/*
 * Keeps a JSON text and passes it on unparsed: into a caller's buffer, into a clone, or through an
 * object stream as one string. Cloning and streaming do nothing under a status that already holds
 * an error, but go ahead under a warning. Running out of memory in setJSON or clone becomes a
 * status code.
 */
#include "qwsdxu/tJSONStatusDescription.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "qwsdxu/internal.h"

namespace nQWSDX100 {

QW_DEFINE_CLASS(tJSONStatusDescription);

tJSONStatusDescription::tJSONStatusDescription(const tJSONStatusDescription& other)
    : nQWOBK100::tObject(other), _json(other._json) {}

tJSONStatusDescription& tJSONStatusDescription::operator=(const tJSONStatusDescription& other) {
  if (this != &other) _json = other._json;
  return *this;
}

void tJSONStatusDescription::setJSON(const char* json, tStatus2& status) {
  try {
    _json = json ? json : "";
  } catch (const std::bad_alloc&) {
    nInternal::raise(status, kErrorOutOfMemory);
  }
}

std::int32_t tJSONStatusDescription::toString(char* buffer, std::uint32_t size) const {
  if (!buffer || !size) return 0;
  // One byte is kept for the NUL: with size 8, a text of 10 characters is cut to 7 and 7 is
  // returned, the length copied and not the full one.
  const std::size_t count = std::min<std::size_t>(_json.size(), size - 1);
  std::memcpy(buffer, _json.data(), count);
  buffer[count] = 0;
  return static_cast<std::int32_t>(count);
}

nQWOBK100::iCloneable* tJSONStatusDescription::clone(nQWOBK100::tLongStatus& status) const {
  if (status < 0) return nullptr;
  try {
    return new tJSONStatusDescription(*this);
  } catch (const std::bad_alloc&) {
    nQWOSK100::mergeCode(status, kErrorOutOfMemory);
    return nullptr;
  }
}

void tJSONStatusDescription::writeExternal(nQWOBK100::iObjectWriter& writer,
                                           nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  writer.writeString(_json, status);
}

void tJSONStatusDescription::readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  // Starts at 0 so that a warning already held in `status` is not mistaken for a failed read.
  nQWOBK100::tLongStatus reading = 0;
  std::string json = reader.readString(reading);
  // A text cut short by the end of the data is not taken.
  if (reading == 0) _json = std::move(json);
  nQWOSK100::mergeCode(status, reading);
}

}  // namespace nQWSDX100
