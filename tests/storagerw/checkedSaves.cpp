// Saves checked by the library's own class readers: a refused save leaves the store and the writer as
// they were, whether a reader or the back end refused it.

#include <gtest/gtest.h>

#include <functional>

#include "support/reportItems.h"
#include "testViews.h"

namespace {

using namespace nTest;
using enum tStorageClass;

template <class T>
void set(tPropertyBag& bag, tAttributeID id, const T& value) {
  tStatus2 status;
  bag.setValue(id, tValue<T>(value), status);
}

/// A simulated device of the catalogue's PXI product in chassis 1, slot 2.
tPropertyBag simulatedPXI(std::u16string_view name) {
  tPropertyBag bag;
  set(bag, 9553, tCaseInsensitiveWString(name));
  set(bag, 8989, std::uint32_t{30044});
  set(bag, 8906, std::uint32_t{1});
  set(bag, 9001, std::uint32_t{1});
  set(bag, 9002, std::uint32_t{2});
  return bag;
}

tPropertyBag linearScale(std::u16string_view name) {
  tPropertyBag bag;
  set(bag, 8978, tCaseInsensitiveWString(name));
  set(bag, 6441, std::int32_t{10447});
  set(bag, 6391, std::int32_t{10302});
  set(bag, 4647, 2.0);
  set(bag, 4648, 0.5);
  return bag;
}

/// The attribute IDs that the status reports.
std::vector<tAttributeID> attributesOf(const tStatus2& status) {
  std::vector<tAttributeID> ids;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return ids;
  for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index)
    if (auto* id = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(index))
      ids.push_back(id->attributeID);
  return ids;
}

std::vector<std::u16string> namesOf(iStorageSession* shared, tStorageClass storageClass) {
  tStatus2 status;
  tStorageSessionReaderWithLock reader(shared, status);
  std::vector<tCaseInsensitiveWString> found;
  reader.appendObjectNamesForStorageClass(storageClass, found, status);
  std::vector<std::u16string> plain;
  for (const auto& name : found) plain.push_back(name.str());
  return plain;
}

TEST(CheckedSave, ARefusedSaveChangesNothingAndTheWritersNextSaveCarriesNoneOfIt) {
  const struct {
    const char* what;
    std::function<void(tStorageSessionWriterWithLock&, const tSSGUID&, tStatus2&)> spoil;
    std::int32_t code;
    std::vector<tAttributeID> reported;
    std::vector<tUsage> usages;
  } cases[] = {
      // The refused object is named too, under the name that the refused save would have given it.
      {"an attribute that the device class does not permit",
       [](tStorageSessionWriterWithLock& writer, const tSSGUID& device, tStatus2& status) {
         writer.setAttributeString(device, 10891, u"box", status);
       },
       -201040,
       {10891},
       {43, 409}},
      {"a back end that fails at its third addition",
       [](auto&, const tSSGUID&, tStatus2&) {},
       -50352,
       {},
       {}},
      {"a back end whose commit fails", [](auto&, const tSSGUID&, tStatus2&) {}, -229753, {}, {}},
  };
  std::uint32_t store = 90;
  for (const auto& [what, spoil, code, reported, usages] : cases) {
    tStatus2 status;
    tInMemoryStorageURL url(tSSGUID{++store}, u"127.0.0.1", status);
    tFailingAccessor accessor(url, status);
    tStorageSession shared(status);
    shared.setPrimaryAccessor(&accessor, url, status);
    tStorageSessionWriterWithLock writer(&shared, status);
    writer.addObject(Device, simulatedPXI(u"Dev1"), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << what;
    const std::uint64_t before = accessor.getLastChangeNumber(status);

    tSSGUID device;
    writer.getObjectGUIDFromName(Device, u"Dev1", device, status);
    writer.setName(device, u"Dev9", 1, status);
    spoil(writer, device, status);
    for (const char16_t* name : {u"a", u"b", u"c"}) writer.addObject(Scale, linearScale(name), status);
    ASSERT_EQ(status.code, 0) << what;
    accessor.failFrom = code == -50352 ? 3 : 0;
    accessor.failCommit = code == -229753;
    accessor.adds = 0;
    tStatus2 refused;
    writer.save(refused);
    EXPECT_EQ(refused.code, code) << what;
    EXPECT_EQ(usagesOf(refused), usages) << what;
    EXPECT_EQ(nTest::reportedText(refused, 409), usages.empty() ? u"" : u"Dev9") << what;
    EXPECT_EQ(attributesOf(refused), reported) << what;
    EXPECT_EQ(accessor.getLastChangeNumber(status), before) << what;
    EXPECT_TRUE(namesOf(&shared, Scale).empty()) << what;
    EXPECT_EQ(namesOf(&shared, Device), std::vector<std::u16string>{u"Dev1"}) << what;

    accessor.failFrom = 0;
    accessor.failCommit = false;
    writer.addObject(Scale, linearScale(u"d"), status);
    writer.save(status);
    EXPECT_EQ(status.code, 0) << what;
    EXPECT_EQ(namesOf(&shared, Scale), std::vector<std::u16string>{u"d"}) << what;
    EXPECT_EQ(namesOf(&shared, Device), std::vector<std::u16string>{u"Dev1"}) << what;
    tStorageSessionReaderWithLock reader(&shared, status);
    tStatus2 absent;
    tCaseInsensitiveWString text;
    reader.getAttributeString(device, 10891, text, absent);
    EXPECT_EQ(absent.code, -201266) << what;
    EXPECT_EQ(status.code, 0) << what;
  }
}

}  // namespace
