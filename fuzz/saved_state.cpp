// The saved expert-state walker: any block read into attributes of every plain type, as a task expert
// restores its settings. What was imported, exported again, imports back and exports the same bytes.

#include <memory>

#include "harness.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmsel/savedState/savedExpertState.h"

using namespace nQWMEL200;
using nQWMAS100::tSavedBlock;
using nQWMAS100::tSavedRecord;
using nQWMAS100::tSavedStateReader;

namespace {

// The seeds cast to this same alias, so it must stay the type that the attributes are created
// with.
template <class T>
using tPlain = tAttribute<T, tAttributeSerializationStrategy>;

/// One attribute of each plain type, under an ID that is declared with that type.
struct tAttributes {
  // Both the input's attributes and the read-back ones are built here, in one fixed order that the
  // export follows; that lets two exports be compared byte for byte.
  explicit tAttributes(tStatus2& status) {
    add<tPlain<std::int32_t>>(6271, status);
    add<tPlain<std::uint32_t>>(10627, status);
    add<tPlain<std::uint64_t>>(4880, status);
    add<tPlain<double>>(4932, status);
    add<tPlain<tCaseInsensitiveWString>>(6389, status);
    add<tPlain<std::vector<double>>>(4660, status);
    add<tPlain<std::vector<tCaseInsensitiveWString>>>(4723, status);
  }
  template <class A>
  void add(tAttributeID id, tStatus2& status) {
    attributes.emplace_back(id, std::unique_ptr<iAttribute>(createAttribute<A>(id, nullptr, status)));
  }
  // Gives null for an ID that was not added; callers test for it. The attribute stays owned by
  // this object.
  iAttribute* find(tAttributeID id) {
    for (auto& [each, attribute] : attributes)
      if (each == id) return attribute.get();
    return nullptr;
  }

  void import(std::span<const std::uint8_t> block, tStatus2& status) {
    auto unknown = [](const tSavedRecord&, tStatus2&) {};
    auto place = [&](tSavedStateReader& reader, const tSavedRecord& record, tStatus2& into) {
      // Tested before the ID, so such a record is stepped over even when its ID is one of those
      // added.
      if (record.tag == nQWMAS100::kTagMultiAttribute) return reader.skipRecord(record);
      if (iAttribute* attribute = find(record.id)) attribute->importUserDesiredValue(reader.objects(), into);
    };
    nQWMAS100::readSavedState(block, place, unknown, status);
  }

  // One status runs through the writer, each export and the finish, and is checked once at the
  // end.
  tSavedBlock exported() {
    tStatus2 status;
    nQWMAS100::tSavedStateWriter writer(status);
    for (auto& [id, attribute] : attributes) attribute->exportUserDesiredValue(writer.objects(), status);
    tSavedBlock block;
    writer.finish(block, status);
    QW_FUZZ_EXPECT(status.isNotFatal());
    return block;
  }

  std::vector<std::pair<tAttributeID, std::unique_ptr<iAttribute>>> attributes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tStatus2 status;
  tAttributes first(status);
  QW_FUZZ_EXPECT(status.code == 0);
  first.import(std::span(data, size), status);
  // Only a fatal status ends the run: an input that merely warns still goes through the round
  // trip.
  if (status.isFatal()) return 0;
  const tSavedBlock block = first.exported();
  // A fresh status, so that a warning from the input cannot fail the check below. The exported
  // block itself must import without even a warning.
  tStatus2 again;
  tAttributes second(again);
  second.import(block, again);
  QW_FUZZ_EXPECT(again.code == 0);
  // Compared with the first export, not with the input, whose skipped records are not written
  // again.
  QW_FUZZ_EXPECT(second.exported() == block);
  return 0;
}

void writeSeeds() {
  tStatus2 status;
  tAttributes attributes(status);
  // The value's exact type picks the attribute type: 1000.0 matches the double under 4932, while a
  // plain 1000 would deduce int, make the cast null and silently set nothing.
  auto set = [&](tAttributeID id, const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if (auto* attribute = dynamic_cast<tPlain<T>*>(attributes.find(id)))
      attribute->setUserDesiredValue(kValueStateUserDesired, value, status);
  };
  set(6271, std::int32_t{10100});
  set(4932, 1000.0);
  set(6389, tCaseInsensitiveWString(u"Dev1/ai0"));
  // These three values stay set; four more join them for the last seed.
  nFuzz::seed("three", attributes.exported());
  set(10627, std::uint32_t{1});
  set(4880, std::uint64_t{1} << 40);
  set(4660, std::vector<double>{0.1, -2.25});
  set(4723, std::vector<tCaseInsensitiveWString>{u"T1/ai0", u"Gerät/ai1"});
  nFuzz::seed("every-type", attributes.exported());
}
