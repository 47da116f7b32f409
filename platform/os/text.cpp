/*
 * Converts narrow text to UTF-16 and back through iconv. decode and encode first refuse unknown
 * code pages, then convert pure ASCII by plain copying, and for other text take a descriptor from
 * the calling thread's cache and run convertAll on it. The two differ in the substitute they write
 * and in how much of a bad input they drop.
 */
#include "os/text.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

static_assert(std::endian::native == std::endian::little, "UTF-16 is exchanged with iconv as UTF-16LE");

namespace {

// Naming the byte order keeps byte order marks out of the exchange; plain "UTF-16" could add one.
constexpr const char* kUtf16 = "UTF-16LE";

const char* charsetOf(nOS::tCodePage codePage) {
  switch (codePage == nOS::kCodePageActive ? nOS::kActiveCodePage : codePage) {
    case nOS::kCodePageJapanese:
      return "CP932";
    case nOS::kCodePageSimplifiedChinese:
      return "CP936";
    case nOS::kCodePageKorean:
      return "CP949";
    case nOS::kCodePageWestern:
      return "CP1252";
    case nOS::kCodePageUtf8:
      return "UTF-8";
    default:
      return nullptr;
  }
}

/// Conversion descriptors are costly to open and may not be shared between threads: each thread keeps
/// the few it has used.
class tConverterCache {
 public:
  ~tConverterCache() {
    for (const tEntry& entry : _entries)
      if (entry.converter != invalid()) iconv_close(entry.converter);
  }

  // `codePage` must be a known one, since its charset name goes straight to iconv_open. A later
  // call may close the returned descriptor to make room, so it is to be used at once and not kept.
  iconv_t get(nOS::tCodePage codePage, bool toWide) {
    for (const tEntry& entry : _entries)
      if (entry.codePage == codePage && entry.toWide == toWide) return reset(entry.converter);
    const char* charset = charsetOf(codePage);
    iconv_t converter = toWide ? iconv_open(kUtf16, charset) : iconv_open(charset, kUtf16);
    if (converter == invalid()) return converter;
    // The entry opened longest ago goes, however recently it was used; the ninth distinct pair of
    // code page and direction closes the first.
    if (_entries.size() == kCapacity) {
      iconv_close(_entries.front().converter);
      _entries.erase(_entries.begin());
    }
    _entries.push_back({codePage, toWide, converter});
    return converter;
  }

  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

 private:
  static iconv_t reset(iconv_t converter) {
    // Null buffers put the descriptor back into its initial state, so nothing left from an earlier
    // text affects the next.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    return converter;
  }

  struct tEntry {
    nOS::tCodePage codePage;
    bool toWide;
    iconv_t converter;
  };
  static constexpr std::size_t kCapacity = 8;
  std::vector<tEntry> _entries;
};

thread_local tConverterCache converters;

bool isAscii(std::string_view bytes) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
  // the cast.
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// Runs the whole input through `converter`. At an invalid sequence `skip` tells how many input bytes to
/// drop and `substitute` is written in their place.
template <class Skip>
void convertAll(iconv_t converter, std::string_view input, std::string& output, std::string_view substitute,
                Skip skip) {
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  std::array<char, 1024> chunk;
  while (inLeft > 0) {
    char* out = chunk.data();
    std::size_t outLeft = chunk.size();
    std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    // errno is saved before the append, which may allocate memory and change it.
    int error = errno;
    output.append(chunk.data(), chunk.size() - outLeft);
    // E2BIG only means that the chunk is full: it has been emptied into `output`, and iconv goes
    // on from where `in` now stands.
    if (done != static_cast<std::size_t>(-1) || error == E2BIG) continue;
    output.append(substitute);
    if (error == EINVAL) break;  // cut short by the end of the input
    // `skip` may ask for more than is left, so the step is limited to the remaining input.
    std::size_t dropped = std::min<std::size_t>(inLeft, skip(std::string_view(in, inLeft)));
    in += dropped;
    inLeft -= dropped;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  char* out = chunk.data();
  std::size_t outLeft = chunk.size();
  // With no input, iconv writes out whatever the converter still holds back and any sequence that
  // returns to the initial state.
  iconv(converter, nullptr, nullptr, &out, &outLeft);
  output.append(chunk.data(), chunk.size() - outLeft);
}

}  // namespace

bool nOS::isKnownCodePage(tCodePage codePage) { return charsetOf(codePage) != nullptr; }

std::optional<std::u16string> nOS::decode(std::string_view bytes, tCodePage codePage) {
  if (!isKnownCodePage(codePage)) return std::nullopt;
  if (isAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  iconv_t converter = converters.get(codePage, true);
  if (converter == tConverterCache::invalid()) return std::nullopt;
  std::string units;
  // U+FFFD as two little-endian bytes, because the substitute is appended to raw UTF-16LE output.
  constexpr char kReplacement[] = {'\xFD', '\xFF'};
  // One byte is dropped at a time, so decoding resumes at the very next byte: in UTF-8 the bytes
  // 41 FF 42 give "A", U+FFFD, "B".
  convertAll(converter, bytes, units, std::string_view(kReplacement, 2), [](std::string_view) { return 1; });
  std::u16string text(units.size() / 2, u'\0');
  std::memcpy(text.data(), units.data(), text.size() * 2);
  return text;
}

std::optional<std::string> nOS::encode(std::u16string_view text, tCodePage codePage) {
  if (!isKnownCodePage(codePage)) return std::nullopt;
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; }))
    return std::string(text.begin(), text.end());
  iconv_t converter = converters.get(codePage, false);
  if (converter == tConverterCache::invalid()) return std::nullopt;
  // The substitute must already be in the target encoding: EF BF BD is U+FFFD in UTF-8, and "?" is
  // a single byte in the other code pages.
  bool utf8 = (codePage == kCodePageActive ? kActiveCodePage : codePage) == kCodePageUtf8;
  std::string output;
  convertAll(converter, std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * 2), output,
             utf8 ? "\xEF\xBF\xBD" : "?", [](std::string_view rest) -> std::size_t {
               // A whole surrogate pair goes at once, so that a character stands for one substitute.
               if (rest.size() >= 4) {
                 char16_t first, second;
                 std::memcpy(&first, rest.data(), 2);
                 std::memcpy(&second, rest.data() + 2, 2);
                 // U+1F600 is the pair D83D DE00, so in code page 1252 its four bytes are dropped
                 // together and one "?" is written; a lone D83D drops two bytes.
                 if (first >= 0xD800 && first < 0xDC00 && second >= 0xDC00 && second < 0xE000) return 4;
               }
               return 2;
             });
  return output;
}
