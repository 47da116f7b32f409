/*
 * Loads a JSON catalogue of classes into memory and answers questions about them by GUID, going up
 * the chain of bases when a class has no answer of its own. load reads the whole text, tReader
 * turns it into a JSON document whose values live in a tLoadArena, and parseClass turns one entry
 * at a time into a tClass. A fault in an entry travels as a tFault from the parse functions up to
 * load, which then empties the catalogue and names the entry. The lookups find a class through
 * _index, which holds places in _classes, so the two are filled and cleared together. The
 * conversions between GUIDs and text and between UTF-8 and UTF-16 at the end serve the parsing
 * too.
 */
#include "zyscatalogue/tCatalogue.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "os/paths.h"
#include "os/text.h"
#include "qwkvra/attributes/storedFiles.h"

namespace nZYSCatalogue {

namespace {

/// The memory of the values read from the catalogue file, which live only while it is loaded: taken in
/// large blocks and given back all at once at the end of the load. Loading made many thousands of small
/// allocations for the values and as many releases, most of its time after the reading itself.
class tLoadArena {
 public:
  // Arenas on one thread nest: the new one becomes current and remembers the one before, so they
  // must end in the reverse order of their making.
  tLoadArena() : _outer(current) { current = this; }
  ~tLoadArena() {
    current = _outer;
    // Frees raw memory without running destructors. Whatever was built in the blocks must have
    // been destroyed before this point.
    for (void* block : _blocks) ::operator delete(block);
  }
  // A copy would free the same blocks a second time.
  tLoadArena(const tLoadArena&) = delete;
  tLoadArena& operator=(const tLoadArena&) = delete;

  void* allocate(std::size_t bytes) {
    // Rounds up to a multiple of the alignment so that the next piece starts aligned too. With an
    // alignment of 16, 20 bytes become (20 + 15) & ~15 = 32.
    bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
    // Both pointers start as null, so the room is 0 and the first request opens a block. What is
    // left of the old block is given up when a new one opens.
    if (bytes > static_cast<std::size_t>(_end - _free)) {
      // A request larger than a block gets a block of exactly its own size: 40000 bytes fill
      // theirs completely, and the next request opens another.
      const std::size_t size = std::max(bytes, kBlockBytes);
      _blocks.push_back(::operator new(size));
      _free = static_cast<char*>(_blocks.back());
      _end = _free + size;
    }
    void* taken = _free;
    _free += bytes;
    return taken;
  }

  /// The arena of the load that runs on this thread, if any.
  static thread_local tLoadArena* current;

 private:
  static constexpr std::size_t kAlignment = alignof(std::max_align_t);
  static constexpr std::size_t kBlockBytes = 32 * 1024;

  // The arena that was current before this one, or null.
  tLoadArena* _outer;
  std::vector<void*> _blocks;
  // The unused part of the newest block runs from _free up to _end.
  char* _free = nullptr;
  char* _end = nullptr;
};

thread_local tLoadArena* tLoadArena::current = nullptr;

/// Takes the memory of the values from the running load's arena; the values are made and dropped only
/// inside a load.
template <class T>
struct tLoadAllocator {
  using value_type = T;
  tLoadAllocator() = default;
  // Containers convert the allocator to one for their own node type, which needs this constructor.
  // There is nothing to copy, since the arena is found through current.
  template <class U>
  tLoadAllocator(const tLoadAllocator<U>&) {}
  T* allocate(std::size_t count) {
    // Without this check the product below could wrap around and yield a piece far too small for
    // count values.
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    // Needs a running tLoadArena on this thread; current is null outside a load.
    return static_cast<T*>(tLoadArena::current->allocate(count * sizeof(T)));
  }
  // Nothing is returned one by one. A list that grows leaves its old buffer in the arena until the
  // arena ends.
  void deallocate(T*, std::size_t) {}
  template <class U>
  bool operator==(const tLoadAllocator<U>&) const {
    // Equal allocators let a container take over another's memory when it is moved, instead of
    // moving element by element.
    return true;
  }
};

using json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, tLoadAllocator>;

/// A fault in one entry; the loader turns it into the entry name and the message.
struct tFault {
  std::string text;
};

[[noreturn]] void fault(std::string text) { throw tFault{std::move(text)}; }

// Reads decimal, or hexadecimal after 0x: "0x1F" gives 31 and "010" gives 10. The whole text must
// be used up, so "12a", "-1", a bare "0x", an empty text and a value above 32 bits are all faults.
std::uint32_t parseNumber(const std::string& text, const char* what) {
  std::string_view digits = text;
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2), base = 16;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
    fault(std::string(what) + " \"" + text + "\" is not a number");
  return value;
}

// A missing member reaches this as a JSON null and is refused like any other value that is not a
// text, which is what makes such members mandatory.
tSSGUID parseGUID(const json& value, const char* what) {
  tSSGUID guid;
  if (!value.is_string() || !guidFromText(value.get<std::string>(), guid))
    fault(std::string(what) + " is not a GUID text");
  return guid;
}

template <class T>
T number(const json& value, const char* what) {
  // Goes by the stored type, not by the value: 5.0 is held as a double and is refused although it
  // is whole.
  if (!value.is_number_integer()) fault(std::string(what) + " must be a whole number");
  if constexpr (std::is_signed_v<T>) {
    std::int64_t n = value.get<std::int64_t>();
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
      fault(std::string(what) + " is out of range");
    return static_cast<T>(n);
  } else {
    // readNumber stores a number without a sign as unsigned and one with a minus as signed, so the
    // type alone tells the two apart here.
    if (value.is_number_unsigned()) {
      std::uint64_t n = value.get<std::uint64_t>();
      if (n > std::numeric_limits<T>::max()) fault(std::string(what) + " is out of range");
      return static_cast<T>(n);
    }
    fault(std::string(what) + " must not be negative");
  }
}

std::u16string text(const json& value, const char* what) {
  if (!value.is_string()) fault(std::string(what) + " must be a text");
  return widen(value.get<std::string>());
}

// Read is called with the element and the same label as the list, so a fault in an element names
// the list and not the position. An empty list is allowed.
template <class T, class Read>
std::vector<T> list(const json& value, const char* what, Read read) {
  if (!value.is_array()) fault(std::string(what) + " must be a list");
  std::vector<T> result;
  for (const json& element : value) result.push_back(read(element, what));
  return result;
}

// Gives 1 or 0 as a 32-bit number, the form in which capability values hold a boolean. Numbers are
// not taken as booleans.
std::uint32_t boolean(const json& value, const char* what) {
  if (!value.is_boolean()) fault(std::string(what) + " must be true or false");
  return value.get<bool>() ? 1 : 0;
}

double real(const json& value, const char* what) {
  if (!value.is_number()) fault(std::string(what) + " must be a number");
  return value.get<double>();
}

/// {"u32": 5}, {"stringList": ["a"]} and so on: one key naming the type.
tValue parseCapability(const std::string& attribute, const json& value) {
  if (!value.is_object() || value.size() != 1) fault("capability " + attribute + " must name one type");
  // value has exactly one member by now, so its first key is the type and the data lies beside it.
  const std::string& type = value.begin().key();
  const json& data = value.begin().value();
  const std::string what = "capability " + attribute;
  const char* w = what.c_str();
  // Each branch pairs a tType with the matching kind of data, and code that has checked the type
  // relies on that pair when it takes the data out. A boolean and a u32 both hold a std::uint32_t,
  // so only the type tells them apart.
  if (type == "bool") return {tType::boolean, boolean(data, w)};
  if (type == "u32") return {tType::u32, number<std::uint32_t>(data, w)};
  if (type == "i32") return {tType::i32, number<std::int32_t>(data, w)};
  if (type == "f64") return {tType::f64, real(data, w)};
  if (type == "string") return {tType::text, text(data, w)};
  if (type == "guid") return {tType::guid, parseGUID(data, w)};
  if (type == "boolList") return {tType::booleanList, list<std::uint32_t>(data, w, boolean)};
  if (type == "u32List") return {tType::u32List, list<std::uint32_t>(data, w, number<std::uint32_t>)};
  if (type == "i32List") return {tType::i32List, list<std::int32_t>(data, w, number<std::int32_t>)};
  if (type == "f64List") return {tType::f64List, list<double>(data, w, real)};
  if (type == "stringList") return {tType::textList, list<std::u16string>(data, w, text)};
  if (type == "guidList") return {tType::guidList, list<tSSGUID>(data, w, parseGUID)};
  fault(what + " has the unknown type \"" + type + "\"");
}

/// Properties by tag text; the tag's kind says what the value must be.
tStoreProperties parseProperties(const json& object) {
  tStoreProperties properties;
  // An object without "properties" hands over null, which means no properties.
  if (object.is_null()) return properties;
  if (!object.is_object()) fault("store properties must be an object");
  for (const auto& [key, value] : object.items()) {
    // Two spellings of one tag, such as "0x10" and "16", meet in the same property. Members come
    // in the order of their key texts, so the value of "16" replaces that of "0x10".
    std::uint32_t tag = parseNumber(key, "tag");
    std::string what = "tag " + key;
    // The top byte of the tag decides which JSON type is accepted and how it is stored. Both
    // integer kinds are stored as 64-bit numbers, but are first held to the 32-bit range of their
    // own kind.
    switch (tag >> 24) {
      case 0x5A:
        properties[tag] = std::int64_t{number<std::int32_t>(value, what.c_str())};
        break;
      case 0x58:
        properties[tag] = std::int64_t{number<std::uint32_t>(value, what.c_str())};
        break;
      case 0xB8:
        properties[tag] = text(value, what.c_str());
        break;
      case 0xE0:
        properties[tag] = parseGUID(value, what.c_str());
        break;
      case 0xE2:
        // Looks at one hexadecimal digit inside the tag: 0xE2006001 passes because 0x6001 & 0xF000
        // is 0x6000, while 0xE2001001 is refused.
        if ((tag & 0xF000) != 0x6000) fault(what + " is a stream; only float lists are allowed");
        properties[tag] = list<double>(value, what.c_str(), real);
        break;
      default:
        fault(what + " is of a kind that class objects do not hold");
    }
  }
  return properties;
}

/// "ai0:31" is ai0 to ai31; any other name is one channel.
std::vector<std::u16string> expandName(std::u16string_view name) {
  std::size_t colon = name.find(u':');
  if (colon == std::u16string_view::npos) return {std::u16string(name)};
  // Walks back from the colon over the digits of the first number. For "ai0:31" the colon is at 3
  // and digits ends at 2, so the prefix is "ai", the first number "0" and the last "31".
  std::size_t digits = colon;
  while (digits > 0 && name[digits - 1] >= u'0' && name[digits - 1] <= u'9') --digits;
  std::string first = narrow(name.substr(digits, colon - digits)), last = narrow(name.substr(colon + 1));
  std::uint32_t from = parseNumber(first, "channel range"), to = parseNumber(last, "channel range");
  // A range may not run backwards, and the limit on its length keeps a short text from asking for
  // a huge number of channels.
  if (digits == colon || to < from || to - from > 4096)
    fault("channel range \"" + narrow(name) + "\" is not valid");
  std::vector<std::u16string> names;
  // The numbers are written anew in decimal, so leading zeros are lost: "ai00:03" gives ai0 to
  // ai3.
  for (std::uint32_t n = from; n <= to; ++n)
    names.push_back(std::u16string(name.substr(0, digits)) + widen(std::to_string(n)));
  return names;
}

/// One channel per name of the run; the n-th channel takes the n-th name of each alias run, which must
/// name as many.
void expandChannel(const tChannel& run, std::vector<tChannel>& channels) {
  // With the name "ai0:2" and the alias "x5:7", the channels are ai0 with x5, ai1 with x6 and ai2
  // with x7. A plain name is a run of one, so its aliases must be single names as well.
  const std::vector<std::u16string> names = expandName(run.name);
  std::vector<std::vector<std::u16string>> aliases;
  for (const std::u16string& alias : run.aliases) {
    aliases.push_back(expandName(alias));
    if (aliases.back().size() != names.size())
      fault("alias \"" + narrow(alias) + "\" does not name as many channels as \"" + narrow(run.name) + "\"");
  }
  for (std::size_t n = 0; n < names.size(); ++n) {
    // The copy carries over the settings that the channels of the run share; the name and the
    // aliases are then replaced by those of this channel.
    tChannel channel = run;
    channel.name = names[n];
    channel.aliases.clear();
    for (const std::vector<std::u16string>& each : aliases) channel.aliases.push_back(each[n]);
    channels.push_back(std::move(channel));
  }
}

tClass parseClass(const json& entry, const std::map<std::string, tSSGUID>& namesSoFar) {
  tClass result;
  if (!entry.is_object()) fault("an entry must be an object");
  // A reference is the name of an earlier entry or a GUID text, and a known name is tried first.
  // An entry's own name or a later one is not in namesSoFar yet, so such a target can be given by
  // its GUID only.
  auto reference = [&](const json& value, const char* what) {
    if (value.is_string()) {
      auto known = namesSoFar.find(value.get<std::string>());
      if (known != namesSoFar.end()) return known->second;
    }
    return parseGUID(value, what);
  };
  for (const auto& [key, value] : entry.items()) {
    // load takes the name itself, before it calls this, so that a fault found here can already be
    // reported under it.
    if (key == "name")
      continue;
    else if (key == "guid")
      result.id = parseGUID(value, "guid");
    else if (key == "base")
      result.base = reference(value, "base");
    else if (key == "sdc")
      result.sdcCompatible = boolean(value, "sdc") != 0;
    else if (key == "installed")
      result.installed = boolean(value, "installed") != 0;
    else if (key == "hardwareObject")
      result.hardwareClass = reference(value, "hardwareObject");
    else if (key == "expert")
      result.expert = narrow(text(value, "expert"));
    else if (key == "library")
      result.library = narrow(text(value, "library"));
    else if (key == "capabilities") {
      if (!value.is_object()) fault("capabilities must be an object");
      // The attribute number is read as unsigned and then reinterpreted as signed, so "0xFFFFFFFF"
      // is stored under -1.
      for (const auto& [attribute, data] : value.items())
        result.capabilities[static_cast<std::int32_t>(parseNumber(attribute, "attribute"))] =
            parseCapability(attribute, data);
    } else if (key == "store") {
      result.storeProperties = parseProperties(value);
    } else if (key == "capabilityObjects") {
      if (!value.is_array()) fault("capabilityObjects must be a list");
      for (const json& object : value) {
        if (!object.is_object()) fault("a capability object must be an object");
        // The class is mandatory, because its null default is refused as a GUID; the properties
        // may be left out. Whether the class exists is checked by load once all entries are known.
        result.capabilityObjects.push_back({reference(object.value("class", json()), "capability class"),
                                            parseProperties(object.value("properties", json()))});
      }
    } else if (key == "associations") {
      if (!value.is_array()) fault("associations must be a list");
      for (const json& object : value) {
        if (!object.is_object()) fault("an association must be an object");
        result.associations.push_back({reference(object.value("refersTo", json()), "association target"),
                                       parseProperties(object.value("properties", json()))});
      }
    } else if (key == "relations") {
      if (!value.is_array()) fault("relations must be a list");
      for (const json& object : value) {
        if (!object.is_object()) fault("a relation must be an object");
        tRelation relation;
        // Each member is checked for its type before it is taken: taking a number as a text would throw
        // past the load.
        const json tag = object.value("tag", json(""));
        // The default is an empty text, which parseNumber refuses, so a relation without a tag is
        // a fault.
        if (!tag.is_string()) fault("a relation's tag must be a text");
        const std::string tagText = tag.get<std::string>();
        relation.tag = parseNumber(tagText, "relation tag");
        const json kindValue = object.value("kind", json(""));
        const std::string kind = kindValue.is_string() ? kindValue.get<std::string>() : std::string();
        if (kind != "single" && kind != "list") fault("a relation's kind must be \"single\" or \"list\"");
        relation.kind = kind == "single" ? 5 : 12;
        // The top byte of the tag and the stated kind must agree: 0x20 goes with "single" and 0xEE
        // with "list".
        if ((relation.tag >> 24) != (relation.kind == 5 ? 0x20u : 0xEEu))
          fault("relation tag " + tagText + " is not a reference of that kind");
        // The sense is turned round: an owned relation gets flag 0, and one that is not owned, or
        // does not say, gets 1.
        relation.flag = boolean(object.value("owned", json(false)), "owned") != 0 ? 0 : 1;
        result.relations.push_back(relation);
      }
    } else if (key == "channels") {
      if (!value.is_array()) fault("channels must be a list");
      for (const json& object : value) {
        if (!object.is_object()) fault("a channel must be an object");
        tChannel channel;
        channel.name = text(object.value("name", json()), "channel name");
        channel.terminalKind = number<std::uint32_t>(object.value("terminal", json(0)), "terminal");
        if (channel.terminalKind > 2) fault("a channel's terminal kind must be 0, 1 or 2");
        channel.isPort = boolean(object.value("port", json(false)), "port") != 0;
        channel.tedsCapable = boolean(object.value("teds", json(false)), "teds") != 0;
        channel.usageTypes =
            list<std::uint32_t>(object.value("usage", json::array()), "usage", number<std::uint32_t>);
        channel.aliases = list<std::u16string>(object.value("aliases", json::array()), "aliases", text);
        // One object in the file may become many channels, so the result is filled by
        // expandChannel and not with the run itself.
        expandChannel(channel, result.channels);
      }
    } else {
      fault("unknown key \"" + key + "\"");
    }
  }
  // Keys may come in any order and any of them may be absent, so this can be told only after the
  // loop. Without it the entry would go on with a GUID that was never set.
  if (!entry.contains("guid")) fault("the entry has no guid");
  return result;
}

/// Reads a JSON text, with comments, as the JSON library's own reader does: the same values of the same
/// types, and the same texts refused (a byte order mark at the start is skipped, a NUL byte where a token
/// should begin ends the text). That reader takes the text one character at a time through an adapter,
/// which made it most of the time that loading the catalogue takes, and every process loads the catalogue
/// twice (the store and the hardware configuration each read it).
class tReader {
 public:
  // Keeps pointers into the text and no copy of it, so the text must outlive the reader.
  explicit tReader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

  // Returns false for any malformed text, and document may then hold a part of it. For {"a": [1,
  // 2]} the object is opened and slot becomes its member "a", the list is opened and slot becomes
  // its first and then its second element, and "]" and "}" close the two in turn.
  bool read(json& document) {
    if (_at < _end && byte(0) == 0xEF) {
      if (_end - _at < 3 || byte(1) != 0xBB || byte(2) != 0xBF) return false;
      _at += 3;
    }
    // The open objects and lists, innermost last; nested values are read without recursion.
    std::vector<json*> open;
    json* slot = &document;
    while (true) {
      if (!skipSpace()) return false;
      bool closed = true;  // the value read is whole (a scalar or an empty object or list)
      switch (next()) {
        case '{':
        case '[': {
          const bool object = next() == '{';
          ++_at;
          *slot = object ? json::object() : json::array();
          if (!skipSpace()) return false;
          if (next() == (object ? '}' : ']')) {
            ++_at;
            break;
          }
          // The pointers in open stay good although a growing list moves its elements: a container
          // gains no element while one inside it is still open, and the inner pointer is popped
          // before the next element is added.
          open.push_back(slot);
          if (!(slot = nextSlot(*slot))) return false;
          closed = false;
          break;
        }
        case '"': {
          std::string text;
          if (!readString(text)) return false;
          *slot = std::move(text);
          break;
        }
        case 't':
          if (!literal("true")) return false;
          *slot = true;
          break;
        case 'f':
          if (!literal("false")) return false;
          *slot = false;
          break;
        case 'n':
          if (!literal("null")) return false;
          *slot = nullptr;
          break;
        default:
          if (!readNumber(*slot)) return false;
      }
      if (!closed) continue;
      // After a whole value: the next member or element of the innermost open one, or its end.
      while (true) {
        if (!skipSpace()) return false;
        // Nothing but the end of the text or a NUL byte may follow the outermost value.
        if (open.empty()) return next() == kEnd || next() == 0;
        json& container = *open.back();
        const int c = next();
        if (c == ',') {
          ++_at;
          // After a comma a further value is required. "[1,]" adds an empty element and then
          // fails, because "]" starts no value; "{"a":1,}" fails at once for want of a key.
          if (!(slot = nextSlot(container))) return false;
          break;
        }
        if (c != (container.is_object() ? '}' : ']')) return false;
        ++_at;
        open.pop_back();
      }
    }
  }

 private:
  // Outside the range 0 to 255 that byte returns, so the end is never mistaken for a character.
  static constexpr int kEnd = -1;

  // The cast keeps bytes from 0x80 up positive; as a signed char, 0xFF would equal kEnd. The end
  // is not checked here, so callers make sure that the offset lies inside the text.
  int byte(std::ptrdiff_t offset) const { return static_cast<unsigned char>(_at[offset]); }
  int next() const { return _at < _end ? byte(0) : kEnd; }

  /// Whitespace and comments; false at a comment that is not one.
  bool skipSpace() {
    // Reaching the end of the text is a success too; the caller then sees kEnd from next.
    while (_at < _end) {
      const int c = byte(0);
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++_at;
        continue;
      }
      if (c != '/') return true;
      if (_end - _at < 2) return false;
      if (byte(1) == '/') {
        // To the end of the line, which the line break (or a NUL byte) ends.
        for (_at += 2; _at < _end;) {
          const int each = byte(0);
          ++_at;
          if (each == '\n' || each == '\r' || each == 0) break;
        }
      } else if (byte(1) == '*') {
        for (_at += 2;; ++_at) {
          if (_at >= _end || byte(0) == 0) return false;
          if (byte(0) == '*' && _end - _at >= 2 && byte(1) == '/') break;
        }
        _at += 2;
      } else {
        return false;
      }
    }
    return true;
  }

  /// The place of the next value of an open object or list, in place: for an object, after its key and
  /// colon (a later member of the same key replaces an earlier one). Null when the key is not one.
  json* nextSlot(json& container) {
    if (!container.is_object()) {
      // Adds a null element first and lets the main loop fill it in place, which spares moving a
      // finished value into the list.
      container.push_back(json());
      return &container.back();
    }
    std::string key;
    // The order matters, as each call moves _at forward for the next: space, the quoted key,
    // space, colon.
    if (!skipSpace() || next() != '"' || !readString(key) || !skipSpace() || next() != ':') return nullptr;
    ++_at;
    return &container[key];
  }

  // Does not look at what follows the word. In "truex" the word is accepted, and the "x" is
  // refused by the loop that expects a comma or a closing bracket.
  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word)
      return false;
    _at += word.size();
    return true;
  }

  // Takes exactly four digits, in either case, and moves past them: "00e9" gives 0xE9.
  bool hexDigits(std::uint32_t& value) {
    if (_end - _at < 4) return false;
    value = 0;
    for (int n = 0; n < 4; ++n, ++_at) {
      const int c = byte(0);
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  /// A quoted text: escapes resolved, its bytes well-formed UTF-8 and no control character unescaped.
  bool readString(std::string& text) {
    // Steps over the opening quote, which the caller has already seen.
    ++_at;
    while (true) {
      // Plain ASCII characters are gathered as one run and appended together, which covers most
      // catalogue text without work per character.
      const char* run = _at;
      while (_at < _end && byte(0) >= 0x20 && byte(0) < 0x80 && byte(0) != '"' && byte(0) != '\\') ++_at;
      text.append(run, _at);
      if (_at >= _end) return false;
      const int c = byte(0);
      if (c == '"') {
        ++_at;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!readEscape(text)) return false;
        continue;
      }
      // A character of several bytes: the ranges that well-formed UTF-8 allows after each lead byte.
      int following = 0;
      // The limits apply to the first byte after the lead. They shut out overlong forms (E0 below
      // A0, F0 below 90), surrogates (ED above 9F) and points past 0x10FFFF (F4 above 8F); later
      // bytes may be 80 to BF.
      int low = 0x80, high = 0xBF;
      if (c >= 0xC2 && c <= 0xDF) {
        following = 1;
      } else if (c >= 0xE0 && c <= 0xEF) {
        following = 2;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
      } else if (c >= 0xF0 && c <= 0xF4) {
        following = 3;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
      } else {
        return false;
      }
      // The lead byte and all its followers must lie inside the text before any of them is read.
      if (_end - _at <= following) return false;
      for (int n = 1; n <= following; ++n) {
        const int each = byte(n);
        if (each < (n == 1 ? low : 0x80) || each > (n == 1 ? high : 0xBF)) return false;
      }
      text.append(_at, _at + following + 1);
      _at += following + 1;
    }
  }

  bool readEscape(std::string& text) {
    ++_at;
    if (_at >= _end) return false;
    const int c = byte(0);
    ++_at;
    switch (c) {
      case '"':
        text += '"';
        return true;
      case '\\':
        text += '\\';
        return true;
      case '/':
        text += '/';
        return true;
      case 'b':
        text += '\b';
        return true;
      case 'f':
        text += '\f';
        return true;
      case 'n':
        text += '\n';
        return true;
      case 'r':
        text += '\r';
        return true;
      case 't':
        text += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    std::uint32_t point = 0;
    if (!hexDigits(point)) return false;
    if (point >= 0xD800 && point <= 0xDBFF) {
      std::uint32_t second = 0;
      if (_end - _at < 2 || byte(0) != '\\' || byte(1) != 'u') return false;
      _at += 2;
      if (!hexDigits(second) || second < 0xDC00 || second > 0xDFFF) return false;
      // Joins the ten low bits of each half. D83D and DE00 give (0x3D << 10) + 0x200 + 0x10000 =
      // 0x1F600.
      point = ((point - 0xD800) << 10) + (second - 0xDC00) + 0x10000;
    } else if (point >= 0xDC00 && point <= 0xDFFF) {
      return false;
    }
    // Writes the point as UTF-8 in one to four bytes. For 0xE9 the two-byte form gives 0xC0 | 3 =
    // C3 and 0x80 | 0x29 = A9.
    if (point < 0x80) {
      text += static_cast<char>(point);
    } else if (point < 0x800) {
      text += static_cast<char>(0xC0 | (point >> 6));
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      text += static_cast<char>(0xE0 | (point >> 12));
      text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (point >> 18));
      text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (point & 0x3F));
    }
    return true;
  }

  bool digitAt(const char* at) const { return at < _end && *at >= '0' && *at <= '9'; }

  /// A whole number without sign is unsigned and one with a sign signed, while it fits 64 bits; any other
  /// number is a double, which must be finite.
  bool readNumber(json& value) {
    const char* start = _at;
    const char* at = _at;
    bool whole = true;
    if (at < _end && *at == '-') ++at;
    if (!digitAt(at)) return false;
    // A leading zero stands alone. In "012" the number ends after the 0, and the caller then
    // refuses the "1".
    if (*at == '0') {
      ++at;
    } else {
      while (digitAt(at)) ++at;
    }
    if (at < _end && *at == '.') {
      whole = false;
      if (!digitAt(++at)) return false;
      while (digitAt(at)) ++at;
    }
    if (at < _end && (*at == 'e' || *at == 'E')) {
      whole = false;
      ++at;
      if (at < _end && (*at == '+' || *at == '-')) ++at;
      if (!digitAt(at)) return false;
      while (digitAt(at)) ++at;
    }
    _at = at;
    // A whole number that does not fit 64 bits falls through and becomes a double:
    // 18446744073709551616, one above the unsigned limit, takes that way and is later refused
    // where a whole number is required.
    if (whole) {
      if (*start == '-') {
        std::int64_t signedValue = 0;
        if (auto [end, error] = std::from_chars(start, at, signedValue); error == std::errc() && end == at) {
          value = signedValue;
          return true;
        }
      } else {
        std::uint64_t unsignedValue = 0;
        if (auto [end, error] = std::from_chars(start, at, unsignedValue);
            error == std::errc() && end == at) {
          value = unsignedValue;
          return true;
        }
      }
    }
    // The decimal point that strtod accepts depends on the locale of the process, and under one
    // that uses a comma "1.5" would be read as 1. The locale is made once and kept for later
    // numbers.
    static const locale_t kPlainNumbers = newlocale(LC_ALL_MASK, "C", locale_t{});
    // strtod_l needs a text that ends in a NUL byte, which the number inside the larger text does
    // not have.
    const std::string digits(start, at);
    const double real = strtod_l(digits.c_str(), nullptr, kPlainNumbers);
    // A number too large for a double, such as 1e999, comes back as infinity and is refused.
    if (!std::isfinite(real)) return false;
    value = real;
    return true;
  }

  const char* _at;
  const char* _end;
};

}  // namespace

// Replaces whatever was loaded before, even when it fails. After a failure, entry names the faulty
// entry, or is empty if the file as a whole could not be used; error is set only on failure.
bool tCatalogue::load(const std::filesystem::path& file, std::string& entry, std::string& error) {
  _classes.clear();
  _index.clear();
  entry.clear();
  std::ifstream stream(file, std::ios::binary);
  std::string text;
  if (stream) {
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (size > 0) {
      text.resize(static_cast<std::size_t>(size));
      stream.read(text.data(), size);
      // Keeps only the bytes that were really read. A short read also puts the stream in a failed
      // state, which the check below reports.
      text.resize(static_cast<std::size_t>(stream.gcount()));
    }
  }
  if (!stream) {
    error = "the catalogue " + file.string() + " cannot be read";
    return false;
  }
  tLoadArena arena;  // before the document, which it outlives
  json document;
  // An empty file gets this far and fails here, since the reader finds no value in it. The tests
  // run from left to right, so document["classes"] is looked up only in an object that has it.
  if (!tReader(text).read(document) || !document.is_object() || !document.contains("classes") ||
      !document["classes"].is_array()) {
    error = "the catalogue " + file.string() + " is not a list of classes";
    return false;
  }
  std::map<std::string, tSSGUID> names;
  std::map<std::uint32_t, std::string> productNumbers;
  try {
    std::size_t position = 0;
    for (const json& item : document["classes"]) {
      ++position;
      // Set before the entry is parsed, so that a fault is reported under it. The third entry, if
      // it has no name or one that is not a text, is called "#3".
      entry = item.is_object() && item.contains("name") && item["name"].is_string()
                  ? item["name"].get<std::string>()
                  : "#" + std::to_string(position);
      tClass parsed = parseClass(item, names);
      parsed.name = entry;
      if (_index.contains(parsed.id)) fault("its guid is also another entry's");
      if (names.contains(entry)) fault("its name is also another entry's");
      // The entry is not in _index yet, so it cannot be its own base. Bases thus always lie
      // earlier in the list, no cycle can form, and the walks up the bases in the lookups come to
      // an end.
      if (parsed.base && !_index.contains(*parsed.base)) fault("its base is not an earlier entry");
      // Looks only at the entry's own capabilities. A class that inherits its product number from
      // a base is not counted as a duplicate.
      if (auto number = parsed.capabilities.find(kAttrProductNumber); number != parsed.capabilities.end()) {
        // A product number given as a boolean also holds a std::uint32_t and would pass std::get,
        // so the type must be tested first.
        if (number->second.type != tType::u32) fault("its product number must be u32");
        std::uint32_t value = std::get<std::uint32_t>(number->second.data);
        if (value == 0) fault("its product number must not be 0");
        // On a collision emplace inserts nothing and gives back the member already there, whose
        // text is the name of the other entry.
        if (auto [other, fresh] = productNumbers.emplace(value, entry); !fresh)
          fault("its product number is also that of \"" + other->second + "\"");
      }
      names.emplace(entry, parsed.id);
      // The size before push_back is the place that the new class is about to take.
      _index.emplace(parsed.id, _classes.size());
      _classes.push_back(std::move(parsed));
    }
    entry.clear();
    // These references may point to later entries, so they can be checked only when all classes
    // are in. entry follows along, so that a fault names the class that holds the reference.
    for (const tClass& each : _classes) {
      entry = each.name;
      for (const tCapabilityObject& object : each.capabilityObjects)
        if (!_index.contains(object.classID)) fault("a capability object's class is not in the catalogue");
      for (const tAssociation& association : each.associations)
        if (!_index.contains(association.refersTo))
          fault("an association refers to a class not in the catalogue");
      if (each.hardwareClass && !_index.contains(*each.hardwareClass))
        fault("its hardware-object class is not in the catalogue");
    }
    entry.clear();
  } catch (const tFault& wrong) {
    error = wrong.text;
    // Some classes may be in already; dropping them leaves an empty catalogue rather than a
    // partial one.
    _classes.clear();
    _index.clear();
    return false;
  }
  return true;
}

// Null for an unknown GUID. The pointer leads into _classes and is good only until the next load.
const tClass* tCatalogue::find(const tSSGUID& id) const {
  auto found = _index.find(id);
  return found == _index.end() ? nullptr : &_classes[found->second];
}

// A class counts as its own type, and an unknown id is of no type, not even its own.
bool tCatalogue::isType(const tSSGUID& id, const tSSGUID& base) const {
  for (const tClass* each = find(id); each; each = each->base ? find(*each->base) : nullptr)
    if (each->id == base) return true;
  return false;
}

// The nearest class that has the attribute wins, so an entry overrides the value of its bases.
// Null if none has it or the id is unknown; the result points into the catalogue and ends with the
// next load.
const tValue* tCatalogue::capability(const tSSGUID& id, std::int32_t attribute) const {
  for (const tClass* each = find(id); each; each = each->base ? find(*each->base) : nullptr)
    if (auto found = each->capabilities.find(attribute); found != each->capabilities.end())
      return &found->second;
  return nullptr;
}

// Within one class the first relation with the tag is taken, and a class is searched before its
// base.
const tRelation* tCatalogue::relation(const tSSGUID& id, std::uint32_t tag) const {
  for (const tClass* each = find(id); each; each = each->base ? find(*each->base) : nullptr)
    for (const tRelation& relation : each->relations)
      if (relation.tag == tag) return &relation;
  return nullptr;
}

std::optional<tSSGUID> tCatalogue::hardwareClass(const tSSGUID& id) const {
  for (const tClass* each = find(id); each; each = each->base ? find(*each->base) : nullptr)
    if (each->hardwareClass) return each->hardwareClass;
  return std::nullopt;
}

// An empty text counts as not set, so a class cannot blank out the expert of its base; the search
// just goes on upwards.
const tClass* tCatalogue::_expertEntry(const tSSGUID& id) const {
  for (const tClass* each = find(id); each; each = each->base ? find(*each->base) : nullptr)
    if (!each->expert.empty()) return each;
  return nullptr;
}

std::string tCatalogue::expertClass(const tSSGUID& id) const {
  const tClass* entry = _expertEntry(id);
  return entry ? entry->expert : std::string();
}

// Follows the same rule as the expert, but on its own: the library may come from a different class
// of the chain than the expert does.
std::string tCatalogue::deviceLibrary(const tSSGUID& id) const {
  for (const tClass* each = find(id); each; each = each->base ? find(*each->base) : nullptr)
    if (!each->library.empty()) return each->library;
  return std::string();
}

std::filesystem::path installedCatalogue() { return nOS::dataFolder() / "products.json"; }

std::string guidToText(const tSSGUID& g) {
  // The text has 38 characters, 32 digits with 4 dashes and 2 braces, and the closing NUL makes
  // 39.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2,
                g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6],
                g.data4[7]);
  return text;
}

// Accepts the form with both braces or with none, in either case of letters. guid is written only
// after the whole text has passed, so a refused text leaves it as it was.
bool guidFromText(std::string_view text, tSSGUID& guid) {
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return false;
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // Refuses both a dash in a wrong place and another character where a dash belongs.
    if (dash != (text[i] == '-')) return false;
    if (dash) continue;
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    digits += text[i];
  }
  // Works on the 32 digits left without the dashes, so the positions count digits: data1 starts at
  // 0, data2 at 8, data3 at 12 and the eight bytes at 16. The digits are already known to be
  // hexadecimal, so the conversion result needs no check.
  auto field = [&](std::size_t at, std::size_t length) {
    std::uint64_t value = 0;
    std::from_chars(digits.data() + at, digits.data() + at + length, value, 16);
    return value;
  };
  guid.data1 = static_cast<std::uint32_t>(field(0, 8));
  guid.data2 = static_cast<std::uint16_t>(field(8, 4));
  guid.data3 = static_cast<std::uint16_t>(field(12, 4));
  for (std::size_t i = 0; i < 8; ++i) guid.data4[i] = static_cast<std::uint8_t>(field(16 + 2 * i, 2));
  return true;
}

// A text that cannot be converted becomes an empty one, here and in narrow, without any fault.
std::u16string widen(std::string_view utf8) { return nOS::decode(utf8, nOS::kCodePageUtf8).value_or(u""); }

std::string narrow(std::u16string_view text) { return nOS::encode(text, nOS::kCodePageUtf8).value_or(""); }

}  // namespace nZYSCatalogue
