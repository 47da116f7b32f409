/*
 * Implements the items of a status description: lists of typed values, attribute values and line
 * breaks that can be reported as text, compared, copied and stored. What differs between value
 * types sits in tTraits, and shared helpers do the rest: reportValues words an item, sameClass
 * opens each comparison, copyOf makes the clones, and writeValues and readValues store lists.
 * Stored fields carry no tags, so each readExternal must take them in exactly the order its
 * writeExternal puts them.
 */
#include "qwsdxu/reportables.h"

#include <new>

#include "qwsdxu/iReportableTranslator.h"
#include "qwsdxu/internal.h"

namespace nQWSDX100 {
namespace {

/// How each value type is written, read and worded.
template <class T>
struct tTraits;

// The specialisations share one shape, which writeValues, readValues and the list item rely on.
// kMinimumSize is the fewest stored bytes of one element, and readList uses it to check a count
// against the data. A failed read still returns some value, so the caller must look at the status
// before keeping it.
template <>
struct tTraits<std::int32_t> {
  static constexpr std::uint32_t kMinimumSize = 4;
  static void write(nQWOBK100::iDataWriter& w, std::int32_t v, nQWOBK100::tLongStatus& s) {
    w.writeI32(v, s);
  }
  static std::int32_t read(nQWOBK100::iDataReader& r, nQWOBK100::tLongStatus& s) { return r.readI32(s); }
  static std::u16string text(const iReportableTranslator& t, std::int32_t v, tStatus2& s) {
    return t.translateI32(v, s);
  }
};

template <>
struct tTraits<std::uint32_t> {
  static constexpr std::uint32_t kMinimumSize = 4;
  static void write(nQWOBK100::iDataWriter& w, std::uint32_t v, nQWOBK100::tLongStatus& s) {
    w.writeU32(v, s);
  }
  static std::uint32_t read(nQWOBK100::iDataReader& r, nQWOBK100::tLongStatus& s) { return r.readU32(s); }
  static std::u16string text(const iReportableTranslator& t, std::uint32_t v, tStatus2& s) {
    return t.translateU32(v, s);
  }
};

template <>
struct tTraits<std::int64_t> {
  static constexpr std::uint32_t kMinimumSize = 8;
  static void write(nQWOBK100::iDataWriter& w, std::int64_t v, nQWOBK100::tLongStatus& s) {
    w.writeI64(v, s);
  }
  static std::int64_t read(nQWOBK100::iDataReader& r, nQWOBK100::tLongStatus& s) { return r.readI64(s); }
  static std::u16string text(const iReportableTranslator& t, std::int64_t v, tStatus2& s) {
    // Signed 64-bit values are not part of the basic translator. Without the extension the value
    // becomes an empty text, while the separators around it are still written.
    const auto* extension = findExtension<iReportableTranslatorForI64>(t, s);
    return extension ? extension->translateI64(v, s) : std::u16string();
  }
};

template <>
struct tTraits<std::uint64_t> {
  static constexpr std::uint32_t kMinimumSize = 8;
  static void write(nQWOBK100::iDataWriter& w, std::uint64_t v, nQWOBK100::tLongStatus& s) {
    w.writeU64(v, s);
  }
  static std::uint64_t read(nQWOBK100::iDataReader& r, nQWOBK100::tLongStatus& s) { return r.readU64(s); }
  static std::u16string text(const iReportableTranslator& t, std::uint64_t v, tStatus2& s) {
    return t.translateU64(v, s);
  }
};

template <>
struct tTraits<double> {
  static constexpr std::uint32_t kMinimumSize = 8;
  static void write(nQWOBK100::iDataWriter& w, double v, nQWOBK100::tLongStatus& s) { w.writeF64(v, s); }
  static double read(nQWOBK100::iDataReader& r, nQWOBK100::tLongStatus& s) { return r.readF64(s); }
  static std::u16string text(const iReportableTranslator& t, double v, tStatus2& s) {
    return t.translateF64(v, s);
  }
};

template <>
struct tTraits<std::u16string> {
  // A minimum, not a fixed size: strings vary in length, so a count that passes the check can
  // still run into the end of the data partway through the list.
  static constexpr std::uint32_t kMinimumSize = 4;
  static void write(nQWOBK100::iDataWriter& w, const std::u16string& v, nQWOBK100::tLongStatus& s) {
    w.writeWString(v, s);
  }
  static std::u16string read(nQWOBK100::iDataReader& r, nQWOBK100::tLongStatus& s) {
    return r.readWString(s);
  }
  static std::u16string text(const iReportableTranslator& t, const std::u16string& v, tStatus2& s) {
    return t.translateString(v, s);
  }
};

template <>
struct tTraits<tSSTimeAbsolute> {
  // Two 8-byte words, the fraction first and the seconds second; read must keep this order.
  static constexpr std::uint32_t kMinimumSize = 16;
  static void write(nQWOBK100::iDataWriter& w, const tSSTimeAbsolute& v, nQWOBK100::tLongStatus& s) {
    w.writeU64(v.fraction, s);
    w.writeI64(v.seconds, s);
  }
  static tSSTimeAbsolute read(nQWOBK100::iDataReader& r, nQWOBK100::tLongStatus& s) {
    tSSTimeAbsolute v;
    v.fraction = r.readU64(s);
    v.seconds = r.readI64(s);
    return v;
  }
  static std::u16string text(const iReportableTranslator& t, const tSSTimeAbsolute& v, tStatus2& s) {
    // Times need an extension too, and give an empty text when the translator has none.
    const auto* extension = findExtension<iReportableTranslatorTimeAbsolute>(t, s);
    return extension ? extension->translateTimeAbsolute(v, s) : std::u16string();
  }
};

template <>
struct tTraits<tSSGUID> {
  // 4 + 2 + 2 + 8 bytes. The parts are written field by field rather than as one block, so the
  // layout does not depend on how the struct sits in memory.
  static constexpr std::uint32_t kMinimumSize = 16;
  static void write(nQWOBK100::iDataWriter& w, const tSSGUID& v, nQWOBK100::tLongStatus& s) {
    w.writeU32(v.data1, s);
    w.writeU16(v.data2, s);
    w.writeU16(v.data3, s);
    for (std::uint8_t byte : v.data4) w.writeU8(byte, s);
  }
  static tSSGUID read(nQWOBK100::iDataReader& r, nQWOBK100::tLongStatus& s) {
    tSSGUID v;
    v.data1 = r.readU32(s);
    v.data2 = r.readU16(s);
    v.data3 = r.readU16(s);
    for (std::uint8_t& byte : v.data4) byte = r.readU8(s);
    return v;
  }
  static std::u16string text(const iReportableTranslator& t, const tSSGUID& v, tStatus2& s) {
    return t.translateGUID(v, s);
  }
};

/// Appends `piece`; a text that cannot grow is -50352.
void append(std::u16string& text, const std::u16string& piece, tStatus2& status) {
  // A failed append leaves the text as it was, so the part of the report built so far survives.
  try {
    text += piece;
  } catch (const std::bad_alloc&) {
    if (status.isNotFatal()) nInternal::raise(status, kErrorOutOfMemory);
  }
}

/// The common walk of an item: the leading text, the translator's header work, then each value's text
/// with separators between, or the empty-container text when there are none.
template <class Values, class Word>
void reportValues(const iReportableTranslator& translator, std::u16string& text, tStatus2& status,
                  const Values& values, Word word) {
  if (status.isFatal()) return;
  append(text, translator.translateUsageSeparator(status), status);
  // The header step comes after the separator and before the first value, so the translator sees
  // only the label and its separator. Moving it would change the text it works on.
  translator.translateHeader(text, status);
  bool first = true;
  for (const auto& value : values) {
    // Checked before each value, so an error raised while wording one value ends the walk before
    // the next; a warning does not stop it. Values 1, 2 and 3 give: 1, separator, 2, separator, 3.
    if (status.isFatal()) return;
    if (!first) append(text, translator.translateListSeparator(status), status);
    append(text, word(value), status);
    first = false;
  }
  // A translator without this extension leaves an empty item with just its label and separator.
  if (values.empty() && status.isNotFatal()) {
    if (const auto* extension = findExtension<iReportableTranslatorForEmptyContainers>(translator, status))
      append(text, extension->translateEmptyContainer(status), status);
  }
}

/// `other` as this item's own class, or null: different classes are simply unequal, and a class that
/// matches but does not cast is -89000.
template <class Self>
const Self* sameClass(const Self& self, const iVariantReportable& other, tStatus2& status) {
  // Null makes isEqual answer false, so under a fatal status a false result says nothing about the
  // items.
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tClass mine = self.getClass(ignored);
  nQWOBK100::tClass theirs = other.getClass(ignored);
  // Empty classes are ruled out first, so that two objects whose class could not be told do not
  // pass as the same. The match is on the exact class: an item of a derived class is unequal to
  // one of its base.
  if (mine.isEmpty() || theirs.isEmpty() || mine != theirs) return nullptr;
  const Self* cast = nQWOBK100::classCast<Self>(static_cast<const nQWOBK100::tObject*>(&other));
  if (!cast) nInternal::raise(status, kErrorWrongClass);
  return cast;
}

// Copies through the copy constructor, so the new item has its own value list. The caller owns the
// result. Only an error stops the copy; a warning already held does not.
template <class Self>
nQWOBK100::iCloneable* copyOf(const Self& self, nQWOBK100::tLongStatus& status) {
  if (status < 0) return nullptr;
  try {
    return new Self(self);
  } catch (const std::bad_alloc&) {
    nQWOSK100::mergeCode(status, kErrorOutOfMemory);
    return nullptr;
  }
}

// Writes a 32-bit count and then the elements, the layout that readValues expects: an empty list
// is just the count 0.
template <class T>
void writeValues(nQWOBK100::iDataWriter& writer, const std::vector<T>& values,
                 nQWOBK100::tLongStatus& status) {
  writer.writeU32(static_cast<std::uint32_t>(values.size()), status);
  for (const T& value : values) tTraits<T>::write(writer, value, status);
}

// Collects into a separate list and then replaces the old values, even when reading fails. If the
// third of three strings breaks off, the first two are kept and the status tells of the failure.
// With an error already held, readList would return at once and the old values would be lost, so
// callers must check the status first.
template <class T>
void readValues(nQWOBK100::iDataReader& reader, std::vector<T>& values, nQWOBK100::tLongStatus& status) {
  std::vector<T> read;
  nInternal::readList(reader, status, tTraits<T>::kMinimumSize, [&](nQWOBK100::tLongStatus& reading) {
    T value = tTraits<T>::read(reader, reading);
    // Only elements read whole are kept; the value from a failed read is dropped here.
    if (reading == 0) read.push_back(std::move(value));
  });
  values = std::move(read);
}

// Copies the elements, so the span needs to stay valid only for the duration of the call. Used by
// constructors, which therefore leave an empty list when the status is already fatal.
template <class T>
void fill(std::vector<T>& values, std::span<const T> from, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    values.assign(from.begin(), from.end());
  } catch (const std::bad_alloc&) {
    nInternal::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

// clone returns the general interface, so the copy has to be cast back. If the cast fails, the
// copy is deleted here, because the caller gets null and could not release it. On success the
// caller owns the item.
iVariantReportable* iVariantReportable::cloneReportable(nQWOBK100::tLongStatus& status) const {
  nQWOBK100::iCloneable* copy = clone(status);
  if (!copy) return nullptr;
  auto* reportable = nQWOBK100::classCast<iVariantReportable>(static_cast<nQWOBK100::tObject*>(copy));
  if (!reportable) {
    delete copy;
    nQWOSK100::mergeCode(status, kErrorWrongClass);
  }
  return reportable;
}

// ---- tIntrinsicTypeReportable

template <class T>
tIntrinsicTypeReportable<T>::tIntrinsicTypeReportable(const T& value, tStatus2& status) {
  // Treats the single value as a list of one, so that both constructors share the same path.
  fill(values, std::span<const T>(&value, 1), status);
}

template <class T>
tIntrinsicTypeReportable<T>::tIntrinsicTypeReportable(std::span<const T> from, tStatus2& status) {
  fill(values, from, status);
}

template <class T>
void tIntrinsicTypeReportable<T>::generateReport(const iReportableTranslator& translator,
                                                 std::u16string& text, tStatus2& status) const {
  // The lambda uses the same status object as the walk, so a failure in wording a value is seen by
  // the loop before it goes on.
  reportValues(translator, text, status, values,
               [&](const T& value) { return tTraits<T>::text(translator, value, status); });
}

template <class T>
bool tIntrinsicTypeReportable<T>::isEqual(const iVariantReportable& other, tStatus2& status) const {
  const auto* same = sameClass(*this, other, status);
  // Lists are equal when they have the same length and equal elements in the same order. Doubles
  // compare by ==, so 0.0 equals -0.0, and a list holding a NaN is unequal even to its own clone.
  return same && same->values == values;
}

template <class T>
nQWOBK100::iCloneable* tIntrinsicTypeReportable<T>::clone(nQWOBK100::tLongStatus& status) const {
  return copyOf(*this, status);
}

template <class T>
void tIntrinsicTypeReportable<T>::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  writeValues(writer, values, status);
}

template <class T>
void tIntrinsicTypeReportable<T>::readExternal(nQWOBK100::iObjectReader& reader,
                                               nQWOBK100::tLongStatus& status) {
  // This return also protects the present values, which readValues would otherwise replace with an
  // empty list.
  if (status < 0) return;
  readValues(reader, values, status);
}

QW_DEFINE_CLASS_TEMPLATE(template <class T>, tIntrinsicTypeReportable<T>);

// The member bodies are in this source file, so other sources can use only the instances listed
// here. A new value type needs a tTraits specialisation as well as a line in this list.
template class tIntrinsicTypeReportable<std::int32_t>;
template class tIntrinsicTypeReportable<std::uint32_t>;
template class tIntrinsicTypeReportable<std::int64_t>;
template class tIntrinsicTypeReportable<std::uint64_t>;
template class tIntrinsicTypeReportable<double>;
template class tIntrinsicTypeReportable<std::u16string>;
template class tIntrinsicTypeReportable<tSSTimeAbsolute>;
template class tIntrinsicTypeReportable<tSSGUID>;

// ---- tPropertyIDReportable

QW_DEFINE_CLASS(iVariantReportable);
QW_DEFINE_CLASS(tPropertyIDReportable);
QW_DEFINE_CLASS(tEnumPropertyReportable);
QW_DEFINE_CLASS(tNewlineReportable);

// The parameter hides the field of the same name, hence this->. Under a fatal status the field
// keeps its default.
tPropertyIDReportable::tPropertyIDReportable(std::int32_t attributeID, tStatus2& status) {
  if (status.isNotFatal()) this->attributeID = attributeID;
}

void tPropertyIDReportable::generateReport(const iReportableTranslator& translator, std::u16string& text,
                                           tStatus2& status) const {
  // Wraps the one ID as a list so that it goes through the common walk; with exactly one value,
  // neither the list separator nor the empty-container text can appear.
  const std::int32_t one[] = {attributeID};
  reportValues(translator, text, status, std::span<const std::int32_t>(one),
               [&](std::int32_t id) { return translator.translatePropertyID(id, status); });
}

bool tPropertyIDReportable::isEqual(const iVariantReportable& other, tStatus2& status) const {
  const auto* same = sameClass(*this, other, status);
  return same && same->attributeID == attributeID;
}

nQWOBK100::iCloneable* tPropertyIDReportable::clone(nQWOBK100::tLongStatus& status) const {
  return copyOf(*this, status);
}

void tPropertyIDReportable::writeExternal(nQWOBK100::iObjectWriter& writer,
                                          nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  writer.writeI32(attributeID, status);
}

void tPropertyIDReportable::readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  // A status of its own, starting at 0, tells whether this read succeeded even when the caller's
  // status already holds a warning. The ID changes only on success, and the outcome is merged
  // afterwards.
  nQWOBK100::tLongStatus reading = 0;
  const std::int32_t id = reader.readI32(reading);
  if (reading == 0) attributeID = id;
  nQWOSK100::mergeCode(status, reading);
}

// ---- tEnumPropertyReportable

tEnumPropertyReportable::tEnumPropertyReportable(std::int32_t attributeID, std::int32_t value,
                                                 tStatus2& status)
    : tEnumPropertyReportable(attributeID, std::span<const std::int32_t>(&value, 1), status) {}

tEnumPropertyReportable::tEnumPropertyReportable(std::int32_t attributeID, std::span<const std::int32_t> from,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  // Set before the list is copied, so an item whose copy runs out of memory still knows its
  // attribute but has no values.
  this->attributeID = attributeID;
  fill(values, from, status);
}

void tEnumPropertyReportable::generateReport(const iReportableTranslator& translator, std::u16string& text,
                                             tStatus2& status) const {
  // Each value is worded together with the attribute ID, since the translator takes both to name
  // an enum value.
  reportValues(translator, text, status, values,
               [&](std::int32_t value) { return translator.translateEnumValue(attributeID, value, status); });
}

bool tEnumPropertyReportable::isEqual(const iVariantReportable& other, tStatus2& status) const {
  const auto* same = sameClass(*this, other, status);
  // The attribute counts as well: the value 1 of two different attributes makes two unequal items.
  return same && same->attributeID == attributeID && same->values == values;
}

nQWOBK100::iCloneable* tEnumPropertyReportable::clone(nQWOBK100::tLongStatus& status) const {
  return copyOf(*this, status);
}

void tEnumPropertyReportable::writeExternal(nQWOBK100::iObjectWriter& writer,
                                            nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  // The ID comes first and the counted list after it; readExternal relies on this order.
  writer.writeI32(attributeID, status);
  writeValues(writer, values, status);
}

void tEnumPropertyReportable::readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  nQWOBK100::tLongStatus reading = 0;
  const std::int32_t id = reader.readI32(reading);
  // If the ID cannot be read, both fields stay as they were. Once it has been read, it is stored
  // even if the list then fails, and the values become those read whole. The list uses the same
  // local status, so both outcomes reach the caller through the one merge below.
  if (reading == 0) {
    attributeID = id;
    readValues(reader, values, reading);
  }
  nQWOSK100::mergeCode(status, reading);
}

// ---- tNewlineReportable

void tNewlineReportable::generateReport(const iReportableTranslator& translator, std::u16string& text,
                                        tStatus2& status) const {
  // A line break has no values and skips the common walk: no usage separator, header step or
  // empty-container text is added.
  if (status.isFatal()) return;
  append(text, translator.translateNewline(status), status);
}

bool tNewlineReportable::isEqual(const iVariantReportable& other, tStatus2& status) const {
  // There is no content to compare, so two items of this class are equal.
  return sameClass(*this, other, status) != nullptr;
}

nQWOBK100::iCloneable* tNewlineReportable::clone(nQWOBK100::tLongStatus& status) const {
  return copyOf(*this, status);
}

// Nothing is stored for a line break, and reading takes nothing from the data. The two must stay
// matched: a field written by one alone would shift whatever is read next.
void tNewlineReportable::writeExternal(nQWOBK100::iObjectWriter&, nQWOBK100::tLongStatus&) const {}
void tNewlineReportable::readExternal(nQWOBK100::iObjectReader&, nQWOBK100::tLongStatus&) {}

}  // namespace nQWSDX100
