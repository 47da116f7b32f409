/*
 * Unpacks transducer data sheets from bits: a virtual TEDS file is packed into bytes, fields are
 * read from them by bit position, and the templates behind the basic TEDS are found one after
 * another. Field reads go through getTedsBits, which checks the range and reports through the
 * status. findTedsTemplates reads a 2-bit selector and an 8-bit ID, then asks getTedsTemplateEnd
 * where the next selector lies; the units and the first ID come from that list. An error stays in
 * the status and later reads give 0, so several fields can be read before one check.
 */
#include "qwms/teds/tedsBitstream.h"

#include <array>
#include <fstream>
#include <iterator>

#include "qwkvra/status/accessories.h"

namespace nQWMS100 {

namespace {

constexpr std::array<std::uint8_t, 5> kVirtualTedsHeader{0x5B, 0x76, 0x30, 0x33, 0x5D};
constexpr std::uint32_t kBasicTedsBits = 64;
constexpr std::int8_t kWidestField = 32;
constexpr std::uint32_t kHighestMeasurand = 45;

void fail(std::int32_t& status) { status = kErrorTedsMalformed; }

std::uint32_t bit(const tTedsBitstream& stream, std::uint32_t position, std::int32_t& status) {
  return getTedsBits(stream, position, 1, status);
}
std::uint32_t bits(const tTedsBitstream& stream, std::uint32_t position, std::int8_t width,
                   std::int32_t& status) {
  return getTedsBits(stream, position, width, status);
}
/// The position rounded down to a whole byte, and one byte more.
std::uint32_t nextByte(std::uint32_t position) { return position / 8 * 8 + 8; }

/// A template that names a physical measurand allows only the known ones.
bool measurandKnown(const tTedsBitstream& stream, std::uint32_t p, std::int32_t& status) {
  // A failed read can yield a small value that passes here, so true does not prove that the field
  // was there; the status does.
  if (bits(stream, p + 8, 6, status) <= kHighestMeasurand) return true;
  fail(status);
  return false;
}

// Indexed by unit code. The nullptr holds the place of code 4; an entry added or removed in the
// middle would shift every later code, and the constants below with it.
constexpr char16_t const* kUnitTexts[] = {u"Kelvin",      u"degC",
                                          u"strain",      u"microstrain",
                                          nullptr,        u"forcelb",
                                          u"kgf",         u"mpersSquared",
                                          u"ga",          u"NmpPerRadian",
                                          u"Nm",          u"ozIn",
                                          u"Pa",          u"PSI",
                                          u"kg",          u"g",
                                          u"m",           u"mm",
                                          u"in",          u"mpers",
                                          u"mph",         u"fps",
                                          u"radian",      u"degrees",
                                          u"radianPerA",  u"rpm",
                                          u"Hz",          u"gperl",
                                          u"kgpermCubed", u"molePermCubed",
                                          u"molePerl",    u"mCubedPermCubed",
                                          u"lPerl",       u"kgPers",
                                          u"mCubedPers",  u"mCubedPerhr",
                                          u"gpm",         u"cfm",
                                          u"lPermin",     u"RH",
                                          u"percent",     u"V",
                                          u"Vrms",        u"A",
                                          u"Arms",        u"W",
                                          u"mA",          u"Ohm",
                                          u"VperV"};

constexpr std::uint32_t kUnitKelvin = 0, kUnitStrain = 2, kUnitNoText = 4, kUnitDegreesCelsius = 1;
constexpr std::uint32_t kUnitPascal = 12, kUnitGram = 15;
/// Template 34 measures a position or an angle, by its 3-bit selector.
constexpr std::uint32_t kDisplacementUnits[] = {16, 17, 18, 22, 23};

// Exactly 32 characters for the 5-bit letter field: 0 is a space, 1 is A, 26 is Z and 31 is @.
constexpr char kVersionLetters[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ,./_@";

// Start positions only; the widths stand in decodeBasicTeds and have to match. Standard: 14 + 15 +
// 5 + 6 + 24 = 64 bits; alternate: 12 + 16 + 5 + 6 + 25 = 64.
struct tBasicTedsLayout {
  std::uint32_t manufacturer, model, letter, version, serial;
};
constexpr tBasicTedsLayout kStandardLayout{0, 14, 29, 34, 40};
constexpr tBasicTedsLayout kAlternateLayout{0, 12, 28, 33, 39};

/// The unit code of a template that names a physical measurand, or a displacement, checking the fields
/// that must hold a known value; the caller's status holds any error.
std::uint32_t measurandUnit(const tTedsBitstream& stream, const tTedsTemplateLocation& first,
                            std::int32_t& status) {
  const std::uint32_t p = first.position;
  switch (first.templateID) {
    case 30: {
      const std::uint32_t measurand = bits(stream, p + 8, 6, status);
      const std::uint32_t q0 = p + 78;
      // Uses the same offsets as case 30 of getTedsTemplateEnd, so the two must change together.
      // The 2-bit check that follows is not made there: a stream can pass the walk and still fail
      // here.
      const std::uint32_t s = bits(stream, q0, 2, status);
      const std::uint32_t q = s <= 1 ? q0 + 2 : (s == 2 ? q0 + 24 : q0 + 66);
      if (bit(stream, q + 19, status) && bits(stream, q + 47, 2, status) == 3) fail(status);
      return measurand;
    }
    case 33: {
      const std::uint32_t measurand = bits(stream, p + 8, 6, status);
      if (bits(stream, p + 78, 2, status) == 3) fail(status);
      return measurand;
    }
    case 31:
    case 32:
    case 39:
      return bits(stream, p + 8, 6, status);
    case 34: {
      const std::uint32_t selector = bits(stream, p + 8, 3, status);
      // The selector is an index: 3 gives code 22, radian. 5 to 7 have no unit and fail.
      if (selector < std::size(kDisplacementUnits)) return kDisplacementUnits[selector];
      fail(status);
      return kUnitKelvin;
    }
    case 35:
      return kUnitStrain;
    default:  // 36 to 38: temperature
      return kUnitDegreesCelsius;
  }
}

}  // namespace

tTedsBitstream readVirtualTedsFile(std::string path, std::int32_t& status) {
  tTedsBitstream bytes;
  if (status < 0) return bytes;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    status = kErrorVirtualTedsFileUnreadable;
    return bytes;
  }
  std::uint8_t accumulator = 0;
  unsigned counter = 0;
  std::size_t fileBytes = 0;
  for (std::istreambuf_iterator<char> each(file), end; each != end; ++each, ++fileBytes) {
    // The first file byte becomes the lowest bit: 1, 0, 1, 0, 0, 0, 0, 0 packs to 0x05. The text
    // character '0' is not a zero byte and counts as 1.
    if (*each != 0) accumulator = static_cast<std::uint8_t>(accumulator | (1u << counter));
    if (++counter == 8) {
      bytes.push_back(accumulator);
      accumulator = 0;
      counter = 0;
    }
  }
  // Leftover bits are kept: 43 file bytes make 6 bytes, the last with 3 bits from the file and
  // zeros above them.
  if (counter != 0) bytes.push_back(accumulator);
  // The header is 40 whole file bytes: a file cut inside its last byte must not pass for it, although
  // the missing bits of that byte read as 0.
  if (fileBytes < kVirtualTedsHeader.size() * 8 ||
      !std::equal(kVirtualTedsHeader.begin(), kVirtualTedsHeader.end(), bytes.begin())) {
    fail(status);
    return bytes;
  }
  // With the header gone, bit 0 is the first bit of the basic TEDS, where decodeBasicTeds starts.
  bytes.erase(bytes.begin(), bytes.begin() + kVirtualTedsHeader.size());
  return bytes;
}

// Takes the rest of the first byte, then whole bytes, then the low bits of one more, filling the
// result from bit 0 upwards. Position 14 with width 15 takes the top 2 bits of byte 1, byte 2 as
// bits 2 to 9, and the low 5 bits of byte 3 as bits 10 to 14. A field cut by the end returns what
// was gathered, together with the error.
std::uint32_t getTedsBits(const tTedsBitstream& stream, std::uint32_t position, std::int8_t width,
                          std::int32_t& status) {
  if (status < 0) return 0;
  const std::uint64_t total = std::uint64_t{stream.size()} * 8;
  if (position >= total || width < 0 || width > kWidestField) {
    fail(status);
    return 0;
  }
  const unsigned shift = position % 8;
  std::size_t index = position / 8;
  const unsigned wanted = static_cast<unsigned>(width);
  // Handles a field that ends before its byte does. Past this line wanted is at least 8 - shift,
  // so gathered cannot exceed it and the unsigned wanted - gathered cannot wrap.
  if (wanted < 8 - shift) return (stream[index] >> shift) & ((1u << wanted) - 1);
  std::uint64_t value = 0;
  unsigned gathered = 0;
  if (shift != 0) {
    value = stream[index] >> shift;
    gathered = 8 - shift;
    ++index;
  }
  while (wanted - gathered >= 8) {
    if (index >= stream.size()) {
      fail(status);
      return static_cast<std::uint32_t>(value);
    }
    value |= std::uint64_t{stream[index++]} << gathered;
    gathered += 8;
  }
  if (gathered < wanted) {
    if (index >= stream.size()) {
      fail(status);
      return static_cast<std::uint32_t>(value);
    }
    value |= std::uint64_t{stream[index] & ((1u << (wanted - gathered)) - 1)} << gathered;
  }
  return static_cast<std::uint32_t>(value);
}

// Offsets count from the ID, which is two bits after its selector. Fixed lengths are returned
// without looking at the stream, so the end may lie beyond it; findTedsTemplates compares it with
// the size. After a failed read a position still comes back, but it means nothing.
std::uint32_t getTedsTemplateEnd(const tTedsBitstream& stream, const tTedsTemplateLocation& location,
                                 std::int32_t& status) {
  const std::uint32_t p = location.position;
  if (status < 0) return p;
  auto pick = [](std::uint32_t selector, std::uint32_t ifZero, std::uint32_t ifOne) {
    return selector ? ifOne : ifZero;
  };
  switch (location.templateID) {
    case 0:
      // With the ID at bit 66, 66 + 72 = 138 rounds down to 136 and gives 144. An end already on a
      // byte boundary still moves on a whole byte.
      return nextByte(p + 72);
    case 1:
      return nextByte(p + 123);
    case 12:
      return nextByte(p + 50);
    case 24:
      return p + 123;
    case 29:
      return p + 122;
    case 35:
      return p + 237;
    case 36:
      return p + 121;
    case 38:
      return p + 263;
    case 25: {
      const std::uint32_t a = bit(stream, p + 8, status), b = bit(stream, p + 9, status);
      // Two flags give four starting points for the rest. With p = 66, a set and b clear, q is
      // 112, bit 121 is read, and the end is 189 or 227.
      const std::uint32_t q = a ? (b ? p + 79 : p + 46) : (b ? p + 61 : p + 34);
      return pick(bit(stream, q + 9, status), q + 77, q + 115);
    }
    case 26:
    case 43: {
      // Both templates keep their selectors at the same places and differ in some lengths: with
      // bits 8 and 9 clear, 112 bits against 111.
      const bool is26 = location.templateID == 26;
      if (!bit(stream, p + 8, status))
        return is26 ? pick(bit(stream, p + 9, status), p + 112, p + 136)
                    : pick(bit(stream, p + 9, status), p + 111, p + 134);
      const std::uint32_t q = pick(bit(stream, p + 73, status), p + 105, p + 132);
      return pick(bit(stream, q + 2, status), q + 77, is26 ? q + 108 : q + 120);
    }
    case 27: {
      // Each selector is located by the one before it, so the order of the reads matters. The
      // template takes between 25 + 11 + 68 = 104 and 44 + 21 + 128 = 193 bits.
      const std::uint32_t q = pick(bit(stream, p + 8, status), p + 25, p + 44);
      const std::uint32_t r = pick(bit(stream, q + 10, status), q + 11, q + 21);
      return pick(bit(stream, r + 12, status), r + 68, r + 128);
    }
    case 28: {
      switch (bits(stream, p + 8, 2, status)) {
        case 0: {
          const std::uint32_t q = pick(bit(stream, p + 43, status), p + 56, p + 71);
          if (!bit(stream, q, status)) return q + 75;
          // A 5-bit count, 5 bits for each unit of it: a count of 4 ends at q + 164.
          return q + 144 + 5 * bits(stream, q + 70, 5, status);
        }
        case 1: {
          const std::uint32_t q = pick(bit(stream, p + 10, status), p + 27, p + 46);
          const std::uint32_t r = q + 65;
          const std::uint32_t t = pick(bit(stream, r + 2, status), r + 3, r + 13);
          return pick(bit(stream, t + 12, status), t + 87, t + 147);
        }
        case 2:
          return pick(bit(stream, p + 43, status), p + 308, p + 323);
        default:
          fail(status);
          return p;
      }
    }
    case 30: {
      if (!measurandKnown(stream, p, status)) return p;
      const std::uint32_t q0 = p + 78;
      const std::uint32_t s = bits(stream, q0, 2, status);
      // With p = 66 and s = 2, q0 is 144 and q is 168; bit 187 then decides between 242 and 277.
      const std::uint32_t q = s <= 1 ? q0 + 2 : (s == 2 ? q0 + 24 : q0 + 66);
      return pick(bit(stream, q + 19, status), q + 74, q + 109);
    }
    case 31: {
      if (!measurandKnown(stream, p, status)) return p;
      const std::uint32_t q0 = p + 78;
      const std::uint32_t q = pick(bit(stream, q0, status), q0 + 1, q0 + 65);
      return pick(bit(stream, q + 6, status), q + 79, q + 95);
    }
    case 32: {
      if (!measurandKnown(stream, p, status)) return p;
      const std::uint32_t q0 = p + 78;
      constexpr std::uint32_t kEnds[] = {94, 100, 112, 144};
      return q0 + kEnds[bits(stream, q0, 2, status) & 3];
    }
    case 33: {
      if (!measurandKnown(stream, p, status)) return p;
      const std::uint32_t q0 = p + 78;
      constexpr std::uint32_t kEnds[] = {131, 147, 173};
      const std::uint32_t s = bits(stream, q0, 2, status);
      // kEnds has no entry for selector 3, so it is refused before the lookup.
      if (s > 2) {
        fail(status);
        return p;
      }
      return q0 + kEnds[s];
    }
    case 34: {
      if (bits(stream, p + 8, 3, status) > 4) {
        fail(status);
        return p;
      }
      const std::uint32_t q = p + 75;
      return pick(bit(stream, q, status), q + 142, q + 184);
    }
    case 37: {
      const std::uint32_t q = bits(stream, p + 54, 2, status) == 3 ? p + 76 : p + 56;
      const std::uint32_t t = bits(stream, q, 3, status);
      // Values 0 to 5 share one length; 6 adds 30 bits to it and 7 adds 96.
      return t <= 5 ? q + 79 : (t == 6 ? q + 109 : q + 175);
    }
    case 39: {
      if (!measurandKnown(stream, p, status)) return p;
      const std::uint32_t q0 = p + 78;
      return pick(bit(stream, q0, status), q0 + 102, q0 + 142);
    }
    case 40:
      // A 7-bit count of 37-bit steps after 16 bits: a count of 3 ends at p + 127.
      return p + 16 + 37 * bits(stream, p + 9, 7, status);
    case 41: {
      const std::uint32_t count = bits(stream, p + 9, 8, status);
      std::uint32_t q = p + 17;
      for (std::uint32_t i = 0; i < count && status >= 0; ++i) {
        // An item starts with 20 bits, the last 7 of them counting the 39-bit steps that follow.
        // Two items with counts 1 and 2 take q from p + 17 to p + 76 and then to p + 174.
        q += 20;
        q += 39 * bits(stream, q - 7, 7, status);
      }
      return q;
    }
    case 42:
      return p + 15 + 36 * bits(stream, p + 8, 7, status);
    default:
      fail(status);
      return p;
  }
}

void findTedsTemplates(const tTedsBitstream& stream, std::vector<tTedsTemplateLocation>& templates,
                       std::int32_t& status) {
  if (status < 0) return;
  const std::uint64_t total = std::uint64_t{stream.size()} * 8;
  if (total == 0) return fail(status);
  std::uint64_t position = kBasicTedsBits;
  while (position < total) {
    if (status < 0) break;
    const auto at = static_cast<std::uint32_t>(position);
    // Anything but 0 ends the chain successfully, and the bits after it are not examined.
    if (bits(stream, at, 2, status) != 0) return;
    const tTedsTemplateLocation found{static_cast<std::uint8_t>(bits(stream, at + 2, 8, status)), at + 2};
    // An ID that was cut short is not listed. One that was read is listed before its end is
    // computed, so an unknown template still appears in the list of a failed walk.
    if (status < 0) break;
    templates.push_back(found);
    position = getTedsTemplateEnd(stream, found, status);
  }
  // A sheet of exactly 64 bits succeeds here without templates. In a shorter one position 64 is
  // already past the end, and it fails below.
  if (position <= total && status >= 0) return;
  // The last template runs past the end: a stream that holds a template 0 or 1 still counts.
  if (status < 0) {
    fail(status);
    return;
  }
  for (std::uint8_t accepted : {0, 1})
    for (const tTedsTemplateLocation& each : templates)
      if (each.templateID == accepted) return;
  fail(status);
}

std::uint8_t oneWireCrc8(const std::uint8_t* bytes, std::size_t count) {
  constexpr std::uint8_t kReflectedPolynomial = 0x8C;
  std::uint8_t crc = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t byte = bytes[i];
    for (int bit = 0; bit < 8; ++bit, byte >>= 1) {
      // Compared before the shift, which drops the register's lowest bit. The single byte 0x01
      // gives 0x5E, and continuing over a byte 0x5E gives 0.
      const bool mix = (crc ^ byte) & 1;
      crc = static_cast<std::uint8_t>(crc >> 1);
      if (mix) crc ^= kReflectedPolynomial;
    }
  }
  return crc;
}

std::uint32_t getTedsMemorySize(std::uint8_t family) {
  switch (family) {
    case 0x14:
      return 32;
    case 0x2D:
      return 128;
    case 0x23:
      return 512;
    case 0x43:
      return 2560;
    default:
      return 0;
  }
}

// Walks with a status of its own, so a template found before an error still counts. A result of 0
// can also be the ID of a template 0.
std::uint32_t getFirstTedsTemplateID(const tTedsBitstream& stream) {
  std::int32_t walking = 0;
  std::vector<tTedsTemplateLocation> templates;
  findTedsTemplates(stream, templates, walking);
  return templates.empty() ? 0 : templates.front().templateID;
}

tBasicTeds decodeBasicTeds(const tTedsBitstream& stream, bool alternateLayout, std::int32_t& status) {
  tBasicTeds basic;
  if (status < 0) return basic;
  const tBasicTedsLayout& at = alternateLayout ? kAlternateLayout : kStandardLayout;
  const std::int8_t modelWidth = alternateLayout ? 16 : 15;
  // Once a field fails, getTedsBits answers 0 for every later one.
  basic.manufacturerID =
      static_cast<std::uint16_t>(bits(stream, at.manufacturer, alternateLayout ? 12 : 14, status));
  basic.modelNumber = static_cast<std::uint16_t>(bits(stream, at.model, modelWidth, status));
  basic.versionLetter = kVersionLetters[bits(stream, at.letter, 5, status) & 31];
  basic.versionNumber = static_cast<std::uint8_t>(bits(stream, at.version, 6, status));
  basic.serialNumber = bits(stream, at.serial, alternateLayout ? 25 : 24, status);
  return basic;
}

void getTedsUnitText(std::uint32_t code, std::u16string& text) {
  const char16_t* found = code < std::size(kUnitTexts) ? kUnitTexts[code] : nullptr;
  text = found ? found : u"";
}

void getTedsPhysicalUnits(const tTedsBitstream& stream, std::u16string& units, std::int32_t& status) {
  std::vector<tTedsTemplateLocation> templates;
  findTedsTemplates(stream, templates, status);
  // A failed walk may still have found the first template; the units are then written although the
  // status holds an error.
  if (templates.empty()) return;
  const tTedsTemplateLocation& first = templates.front();
  std::uint32_t code = 0;
  switch (first.templateID) {
    case 0:
    case 1:
    case 24:
      code = kUnitGram;
      break;
    case 12:
    case 27:
      code = kUnitPascal;
      break;
    case 25:
      // With the bit set the text becomes empty, whereas the default case leaves the caller's text
      // as it was.
      code = bit(stream, first.position + 8, status) ? kUnitNoText : kUnitGram;
      break;
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
      code = measurandUnit(stream, first, status);
      // The measurand cannot be trusted once anything failed.
      if (status < 0) code = kUnitKelvin;
      break;
    default:
      return;
  }
  getTedsUnitText(code, units);
}

}  // namespace nQWMS100
