/*
 * Hands out sessions by store number and remembers them for release after the test, builds
 * property bags, and reads values back in forms that are easy to compare. The bag builders touch
 * no store; a test passes their result to a writer. The reading helpers take a reader, and tests
 * pass writers as well to look at unsaved changes.
 */
#pragma once

// Sessions of in-memory stores, read and written through the library's own class readers and writers,
// and bags of the stored kinds that the tests build on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwsdxu/tStatus2Description.h"

namespace nTest {

using namespace nQWMS100;
using tNames = std::vector<tCaseInsensitiveWString>;

// Cuts each UTF-16 unit down to one char, so it suits ASCII text.
inline std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

/// The usages of the status's report items, in order.
inline std::vector<tUsage> usagesOf(const tStatus2& status) {
  std::vector<tUsage> usages;
  // A status without such a description gives an empty list, which is what cases with code 0
  // expect.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return usages;
  for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index)
    usages.push_back(description->getUsageTypeAtIndex(index));
  return usages;
}

class tReaderFixture : public testing::Test {
 protected:
  // Runs after the test body, when the readers and writers declared there are already gone.
  void TearDown() override {
    tStatus2 status;
    for (iStorageSession* session : _sessions)
      tStorageSessionBuilderAndBroker::releaseSession(session, status);
  }

  // The number becomes the GUID in the URL, so equal numbers mean the same store. EXPECT is used
  // because ASSERT cannot stand in a function that returns a value.
  iStorageSession* session(std::uint32_t id = 1) {
    tStatus2 status;
    tInMemoryStorageURL url(tSSGUID{id}, u"127.0.0.1", status);
    iStorageSession* shared = tStorageSessionBuilderAndBroker::getSession(url, status);
    EXPECT_EQ(status.code, 0);
    _sessions.push_back(shared);
    return shared;
  }

  template <class T>
  static void set(tPropertyBag& bag, tAttributeID id, const T& value) {
    // T decides the stored type, so callers spell out std::int32_t or std::uint32_t where the
    // signedness matters.
    tStatus2 status;
    bag.setValue(id, tValue<T>(value), status);
  }
  static void setText(tPropertyBag& bag, tAttributeID id, std::u16string_view text) {
    set(bag, id, tCaseInsensitiveWString(text));
  }
  static void setNames(tPropertyBag& bag, tAttributeID id, std::initializer_list<std::u16string_view> names) {
    tNames list;
    for (auto name : names) list.emplace_back(name);
    set(bag, id, list);
  }

  /// An analog input channel on the physical channels, with its measurement type.
  static tPropertyBag channel(std::u16string_view name, std::u16string_view physical = u"Dev1/ai0") {
    tPropertyBag bag;
    setText(bag, 8977, name);
    setText(bag, 6389, physical);
    set(bag, 6271, std::int32_t{10100});
    set(bag, 1685, std::int32_t{10322});
    return bag;
  }
  static tPropertyBag task(std::u16string_view name, std::initializer_list<std::u16string_view> channels) {
    // Holds no timing attributes, and an empty channel list is allowed here so that tests can have
    // it refused later.
    tPropertyBag bag;
    setText(bag, 4726, name);
    setNames(bag, 4723, channels);
    return bag;
  }
  static tPropertyBag linearScale(std::u16string_view name) {
    tPropertyBag bag;
    setText(bag, 8978, name);
    set(bag, 6441, std::int32_t{10447});
    set(bag, 6391, std::int32_t{10302});
    set(bag, 4647, 2.0);
    set(bag, 4648, 0.5);
    return bag;
  }
  static tPropertyBag tableScale(std::u16string_view name, std::vector<double> scaled,
                                 std::vector<double> raw) {
    // The two lengths are not compared, which lets a test build a table with 5 scaled and 4 raw
    // values.
    tPropertyBag bag;
    setText(bag, 8978, name);
    set(bag, 6441, std::int32_t{10450});
    set(bag, 6391, std::int32_t{10302});
    set(bag, 4662, scaled);
    set(bag, 4663, raw);
    return bag;
  }

  static tCaseInsensitiveWString text(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                      tAttributeID id) {
    tStatus2 status;
    tCaseInsensitiveWString value;
    view.getAttributeString(object, id, value, status);
    EXPECT_EQ(status.code, 0) << id;
    return value;
  }
  static std::vector<std::u16string> list(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                          tAttributeID id) {
    // The status is not checked. Plain strings make the comparison exact, including upper and
    // lower case.
    tStatus2 status;
    tNames value;
    view.getAttributeStringVtr(object, id, value, status);
    std::vector<std::u16string> plain;
    for (const auto& name : value) plain.push_back(name.str());
    return plain;
  }
  static tSSGUID find(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                      std::u16string_view name) {
    tStatus2 status;
    // Stays the null GUID when no object has the name; tests compare with tSSGUID{} to show
    // absence.
    tSSGUID object;
    view.getObjectGUIDFromName(storageClass, tCaseInsensitiveWString(name), object, status);
    return object;
  }
  static std::uint64_t changeNumber(iStorageSession* shared) {
    // Opens a reader of its own; tests also call this while their writer on the same session is
    // open.
    tStatus2 status;
    tStorageSessionReaderWithLock reader(shared, status);
    return reader.getLastChangeNumber(status);
  }

  // One entry for each session() call, so each getSession() is matched by one release.
  std::vector<iStorageSession*> _sessions;
};

}  // namespace nTest
