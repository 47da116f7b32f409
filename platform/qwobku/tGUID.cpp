#include "qwobku/tGUID.h"

#include <cstdio>
#include <mutex>
#include <random>

#include "qwkvra/status/general.h"
#include "qwobku/streams.h"

namespace nQWOBK100 {

QW_DEFINE_CLASS(tGUID);

namespace {

/// The broker's own classes, known by name while the broker is loaded.
const tRegistration kOwnClasses[] = {registration<tGUID>("nQWOBK100::tGUID")};

struct tOwnClasses {
  tOwnClasses() { enroll(kOwnClasses); }
  ~tOwnClasses() { withdraw(kOwnClasses); }
} ownClasses;

}  // namespace

std::string tGUID::toString() const {
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                unsigned(value.data1), unsigned(value.data2), unsigned(value.data3), value.data4[0],
                value.data4[1], value.data4[2], value.data4[3], value.data4[4], value.data4[5],
                value.data4[6], value.data4[7]);
  return text;
}

tGUID tGUID::createNew() {
  static std::mutex mutex;
  static std::mt19937_64 generator{[] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }()};
  std::lock_guard lock(mutex);
  std::uint64_t high = generator();
  std::uint64_t low = generator();
  tSSGUID value;
  value.data1 = static_cast<std::uint32_t>(high >> 32);
  value.data2 = static_cast<std::uint16_t>(high >> 16);
  value.data3 = static_cast<std::uint16_t>((high & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) value.data4[i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  value.data4[0] = static_cast<std::uint8_t>((value.data4[0] & 0x3F) | 0x80);
  return tGUID(value);
}

iCloneable* tGUID::clone(tLongStatus& status) const {
  if (status < 0) return nullptr;
  try {
    return new tGUID(*this);
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(status);
    return nullptr;
  }
}

void tGUID::writeExternal(iObjectWriter& writer, tLongStatus& status) const {
  writer.writeU32(value.data1, status);
  writer.writeU16(value.data2, status);
  writer.writeU16(value.data3, status);
  for (std::uint8_t each : value.data4) writer.writeU8(each, status);
}

void tGUID::readExternal(iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  tSSGUID read;
  read.data1 = reader.readU32(status);
  read.data2 = reader.readU16(status);
  read.data3 = reader.readU16(status);
  for (std::uint8_t& each : read.data4) each = reader.readU8(status);
  // A GUID cut short is no GUID: keep the old value.
  if (status >= 0 && !reader.hasEnded()) value = read;
}

}  // namespace nQWOBK100
