#pragma once

/// TEDS bit-streams: the bytes of a transducer data sheet, bit k of the stream being bit (k mod 8) of byte
/// k / 8. The first 64 bits are the basic TEDS; a chain of templates follows. These functions take the
/// caller's status code: when it is negative they do nothing, and on failure they store their code into it
/// directly. They keep no state.

#include <cstdint>
#include <string>
#include <vector>

namespace nQWMS100 {

using tTedsBitstream = std::vector<std::uint8_t>;

/// One template of a bit-stream: its 8-bit ID and the bit position of that ID.
struct tTedsTemplateLocation {
  std::uint8_t templateID = 0;
  std::uint32_t position = 0;
};

/// A virtual TEDS file holds one byte per bit (0 is a 0 bit, anything else a 1 bit) and starts with a
/// five-byte header, which is not part of the result. -200784 when the file cannot be opened; -200753,
/// with the bytes as formed, when the header is missing or wrong.
tTedsBitstream readVirtualTedsFile(std::string path, std::int32_t& status);
/// The field of `width` bits (0 to 32) at the position, least significant bit first; -200753 past the end.
std::uint32_t getTedsBits(const tTedsBitstream& stream, std::uint32_t position, std::int8_t width,
                          std::int32_t& status);
/// Appends the templates that follow the basic TEDS, in stream order.
void findTedsTemplates(const tTedsBitstream& stream, std::vector<tTedsTemplateLocation>& templates,
                       std::int32_t& status);
/// The position of the selector that follows the template.
std::uint32_t getTedsTemplateEnd(const tTedsBitstream& stream, const tTedsTemplateLocation& location,
                                 std::int32_t& status);
/// The ID of the first template, or 0 when the stream holds none; walk errors are ignored.
std::uint32_t getFirstTedsTemplateID(const tTedsBitstream& stream);

/// The 1-Wire CRC-8 of the bytes (x^8 + x^5 + x^4 + 1, register initially 0, each byte least significant
/// bit first); a ROM identifier is intact when the CRC over all its bytes is 0.
std::uint8_t oneWireCrc8(const std::uint8_t* bytes, std::size_t count);
/// The size in bytes of a TEDS memory of the family (the first byte of its ROM identifier): 32 for 0x14,
/// 128 for 0x2D, 512 for 0x23, 2560 for 0x43; 0 for another family.
std::uint32_t getTedsMemorySize(std::uint8_t family);

/// Who made a sensor and which one it is: the first 64 bits of its data sheet.
struct tBasicTeds {
  std::uint16_t manufacturerID = 0;
  std::uint16_t modelNumber = 0;
  char versionLetter = 0;
  std::uint8_t versionNumber = 0;
  std::uint32_t serialNumber = 0;
};

/// Decodes the basic TEDS in the standard layout, or in the alternate one when `alternateLayout` is set
/// (the layout travels beside the stream). A field past the end keeps the bits that were there; every
/// later field is 0.
tBasicTeds decodeBasicTeds(const tTedsBitstream& stream, bool alternateLayout, std::int32_t& status);
/// The unit that the first template measures in; unchanged when the stream has no template that names one.
void getTedsPhysicalUnits(const tTedsBitstream& stream, std::u16string& units, std::int32_t& status);
/// The text of a physical-unit code; empty for a code without one.
void getTedsUnitText(std::uint32_t code, std::u16string& text);

}  // namespace nQWMS100
