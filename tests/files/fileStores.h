/*
 * Lets a test save a known set of objects, load it again and compare the two sides with one
 * equality check. Property bags built in memory go through a session's writer into a store. The
 * two contentsOf overloads then reduce either the loaded session or the original list to the same
 * map, from class and name to bytes. Calls collect their errors in a tStatus2 that is checked
 * afterwards, so a failure may show up later than the call that caused it.
 */
#pragma once

// Stored objects of every kind that the configuration files carry, and the ways to put them into a store
// and to take them out again for comparison.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "qwavl/tValue.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/files/tHumanReadableConfiguration.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/byteStreams.h"
#include "support/home.h"

namespace nTest {

using namespace nQWMS100;
using nQWAVL100::tValue;
using tNames = std::vector<tCaseInsensitiveWString>;

// Cuts each UTF-16 unit to its low byte, so only ASCII survives: Ω (U+03A9) becomes the byte A9.
// Use it for messages, or where both sides of a comparison pass through it.
inline std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

struct tObject {
  tStorageClass storageClass;
  tPropertyBag properties;
};

// T decides which value type the bag stores, so callers spell out the width, as in
// std::int32_t{10100}. The status stays local and does not reach the caller.
template <class T>
void put(tPropertyBag& bag, tAttributeID attribute, const T& value) {
  tStatus2 status;
  bag.setValue(attribute, tValue<T>(value), status);
}

/// Devices, a scale, a global channel and a task with two channels of its own, with strings (non-ASCII
/// text and backslashes included), numbers of every width, doubles, lists and times.
inline std::vector<tObject> sampleObjects() {
  std::vector<tObject> objects;
  // The reference points into the vector, and the next add may move its elements. Fill one bag
  // completely before adding the next.
  auto add = [&](tStorageClass storageClass) -> tPropertyBag& {
    return objects.emplace_back(tObject{storageClass, {}}).properties;
  };
  tPropertyBag& device = add(tStorageClass::Device);
  put(device, 9553, tCaseInsensitiveWString(u"Dev1"));
  // All four bytes differ, so a value with swapped or lost bytes cannot compare equal.
  put(device, 1586, std::uint32_t{0x12345678});
  put(device, 1585, tCaseInsensitiveWString(u"PCI-7732"));
  put(device, 8906, std::uint32_t{1});
  tPropertyBag& second = add(tStorageClass::Device);
  put(second, 9553, tCaseInsensitiveWString(u"Gerät2"));
  put(second, 1586, std::uint32_t{7});
  put(second, 1585, tCaseInsensitiveWString(u"PCI-7732"));
  put(second, 8906, std::uint32_t{1});
  tPropertyBag& scale = add(tStorageClass::Scale);
  put(scale, 8978, tCaseInsensitiveWString(u"Scale Ω"));
  // The value holds a tab and a line break, which would split the entry if they were written raw
  // into a line-based or tab-delimited file.
  put(scale, 4646, tCaseInsensitiveWString(u"C:\\Scales\\a.txt\ttab\nline"));
  // 0.1 has no exact binary form and -1e-300 has a three-digit exponent. The comparison is by
  // bytes, so the file must carry enough digits to restore the same double.
  put(scale, 4660, std::vector<double>{0.1, -2.25, 3e10, -1e-300});
  put(scale, 4661, std::vector<double>{1.5});
  put(scale, 6391, std::int32_t{10302});
  put(scale, 6441, std::int32_t{10449});
  tPropertyBag& global = add(tStorageClass::Channel);
  put(global, 8977, tCaseInsensitiveWString(u"Voltage"));
  put(global, 6271, std::int32_t{10100});
  put(global, 1685, std::int32_t{10322});
  put(global, 6389, tCaseInsensitiveWString(u"Dev1/ai0"));
  tPropertyBag& task = add(tStorageClass::Task);
  put(task, 4726, tCaseInsensitiveWString(u"T1"));
  // These names must match the names of the two channels added below.
  put(task, 4723, tNames{u"T1/ai0", u"T1/ctr0"});
  put(task, 4932, 1000.0);
  // 2^40 is 1099511627776, which does not fit into 32 bits.
  put(task, 4880, std::uint64_t{1} << 40);
  put(task, 4864, std::int32_t{10123});
  put(task, 6410, std::int32_t{10425});
  tPropertyBag& ai = add(tStorageClass::Channel);
  put(ai, 8977, tCaseInsensitiveWString(u"T1/ai0"));
  put(ai, 6271, std::int32_t{10100});
  put(ai, 1685, std::int32_t{10322});
  // Refers to the scale above by its name, so the two strings must stay the same.
  put(ai, 6112, tCaseInsensitiveWString(u"Scale Ω"));
  put(ai, 6389, tCaseInsensitiveWString(u"Dev1/ai1"));
  tPropertyBag& counter = add(tStorageClass::Channel);
  put(counter, 8977, tCaseInsensitiveWString(u"T1/ctr0"));
  put(counter, 6271, std::int32_t{10131});
  put(counter, 6304, std::int32_t{10125});
  put(counter, 6389, tCaseInsensitiveWString(u"Gerät2/ctr0"));
  return objects;
}

/// Every object of the store: class → name → the bag's wire bytes.
using tContents = std::map<std::pair<std::uint32_t, std::u16string>, std::vector<std::uint8_t>>;

// Visits the four classes listed here; an object of another class would not appear in the map. The
// class is part of the key, so a scale and a channel of the same name stay apart.
inline tContents contentsOf(iStorageSession* session) {
  tContents contents;
  tStatus2 status;
  tStorageSessionReaderWithLock reader(session, status);
  for (tStorageClass storageClass :
       {tStorageClass::Device, tStorageClass::Scale, tStorageClass::Task, tStorageClass::Channel}) {
    std::vector<tSSGUID> objects;
    reader.appendObjectsForStorageClass(storageClass, objects, status);
    for (const tSSGUID& object : objects) {
      tPropertyBag bag;
      reader.getProperties(object, bag, status);
      tCaseInsensitiveWString name;
      reader.getName(object, name, status);
      contents[{static_cast<std::uint32_t>(storageClass), name.str()}] =
          bytesOf([&](auto& writer) { bag.writeToDataWriter(writer, status); });
    }
  }
  // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
  // that returns one.
  EXPECT_EQ(status.code, 0);
  return contents;
}

inline tContents contentsOf(const std::vector<tObject>& objects) {
  tContents contents;
  tStatus2 status;
  for (const tObject& object : objects) {
    tCaseInsensitiveWString name;
    // The name sits under a different attribute for each class: 9553 for a device, 8978 for a
    // scale, 8977 for a channel and 4726 for a task. The first one present wins, and a bag with
    // none is filed under an empty name.
    for (tAttributeID attribute : {9553, 8978, 8977, 4726})
      if (object.properties.findTypedAttribute(attribute, name, status)) break;
    contents[{static_cast<std::uint32_t>(object.storageClass), name.str()}] =
        bytesOf([&](auto& writer) { object.properties.writeToDataWriter(writer, status); });
  }
  return contents;
}

/// Adds the objects through a writer of the store's session and saves.
inline void saveThroughSession(const tURL& url, const std::vector<tObject>& objects, tStatus2& status) {
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
  // This leaves the helper only, not the calling test, so callers look at status themselves.
  ASSERT_NE(session, nullptr) << status.code;
  {
    SCOPED_TRACE("saving");
    // The writer works on the session, so the block ends its life before the session is released.
    tStorageSessionWriterWithLock writer(session, status);
    for (const tObject& object : objects) writer.addObject(object.storageClass, object.properties, status);
    writer.save(status);
    // Turns each item of the error report into a test failure that names the attribute concerned,
    // or 0 if the item is not about an attribute.
    if (status.isFatal()) {
      const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
      std::u16string report;
      if (description)
        for (std::uint32_t i = 0; i < description->getNumberOfReportItems(); ++i)
          ADD_FAILURE()
              << "item " << description->getUsageTypeAtIndex(i) << " "
              << (description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(i)
                      ? description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(i)->attributeID
                      : 0);
    }
  }
  // A status of its own keeps the result of the release out of the save's result.
  tStatus2 releasing;
  tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
}

// Reads in binary mode, so line ends stay as they are. A file that cannot be opened gives an empty
// string.
inline std::string bytesOfFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Replaces any earlier content. The temporary stream closes at the end of the statement, so the
// next one, or another process, sees the whole file.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace nTest
