#pragma once

// Sessions over the configuration store of this machine, and small specifications to keep in it.

#include <gtest/gtest.h>

#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/specifications/tScaleSpecification.h"

namespace nTest {

using namespace nQWMS100;
using tBroker = tStorageSessionBuilderAndBroker;
using tNames = std::vector<tCaseInsensitiveWString>;

inline tChannelTaskSpecification task(std::u16string_view name) {
  tStatus2 status;
  tChannelTaskSpecification task;
  task.setName(tCaseInsensitiveWString(name), status);
  return task;
}

inline tChannelSpecification channel(std::u16string_view task, std::u16string_view name) {
  tStatus2 status;
  tChannelSpecification channel;
  channel.setName(tCaseInsensitiveWString(name), status);
  channel.setParentTaskName(tCaseInsensitiveWString(task), status);
  channel.setGlobal(task.empty() ? 1 : 0, status);
  return channel;
}

inline tScaleSpecification scale(std::u16string_view name, tScaleType type) {
  tStatus2 status;
  tScaleSpecification scale;
  scale.setName(tCaseInsensitiveWString(name), status);
  scale.setScaleType(type, status);
  switch (type) {
    case kScaleTypeLinear:
      scale.setLinearScaleSlope(2.5, status);
      scale.setLinearScaleIntercept(-1, status);
      break;
    case kScaleTypeMapRanges:
      scale.setMapRangesScaleRawMin(0, status);
      scale.setMapRangesScaleRawMax(10, status);
      scale.setMapRangesScaleScaledMin(-5, status);
      scale.setMapRangesScaleScaledMax(5, status);
      break;
    case kScaleTypePolynomial:
      scale.setPolyScaleForwardCoeffs({1, 2, 3}, status);
      scale.setPolyScaleReverseCoeffs({0.5, 0.25}, status);
      break;
    default:
      scale.setTableScaleRawValues({1, 2, 3}, status);
      scale.setTableScaleScaledValues({10, 20, 30}, status);
  }
  scale.setDesc(tCaseInsensitiveWString(u"d\u00e9scription"), status);
  scale.setEngineeringUnits(tCaseInsensitiveWString(u"V"), status);
  return scale;
}

/// A session over the store of this machine, released at the end.
class StoreSession : public testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { close(); }
  void open() {
    tStatus2 status;
    session = tBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void close() {
    tStatus2 status;
    if (session) tBroker::releaseSession(session, status);
    session = nullptr;
    tBroker::clearCacheAndGetReferenceCount(status);
  }
  /// A new session that reads the store afresh.
  void reopen() {
    close();
    open();
  }
  iStorageSession* session = nullptr;
};

}  // namespace nTest

namespace nTest {

/// A task with two channels of its own, attribute blocks in all four places, and what it is saved with.
struct tExample {
  tChannelTaskSpecification task = nTest::task(u"Acquire");
  tChannelSpecification first = channel(u"Acquire", u"ai0"), second = channel(u"Acquire", u"ai1");
  tChannelSpecification global = channel(u"", u"Temperature");
  std::vector<tScaleSpecification> scales{
      scale(u"Linear", kScaleTypeLinear), scale(u"Map", kScaleTypeMapRanges),
      scale(u"Poly", kScaleTypePolynomial), scale(u"Table", kScaleTypeTable)};

  tExample() {
    tStatus2 status;
    task.getChannelDataListRef(status) = {{tCaseInsensitiveWString(u"ai0"), 1},
                                          {tCaseInsensitiveWString(u"ai1"), 0}};
    task.getDeviceAttributeDataBlockRef(status) = {0, 1, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 1, 0xFF, 0xFF};
    task.getTimingAttributeDataBlockRef(status) = {0xFF, 0xFF};
    task.getReadAttributeDataBlockRef(status) = {1, 2, 3};
    task.getWriteAttributeDataBlockRef(status) = {4, 5};
    task.setTaskDescription(tCaseInsensitiveWString(u"two inputs"), status);
    task.setAuthor(tCaseInsensitiveWString(u"tester"), status);
    first.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), status);
    first.getChannelAttributeDataBlockRef(status) = {0xFF, 0xFF};
    second.setPrxLockStatus(1, status);
    global.setAuthor(tCaseInsensitiveWString(u"me"), status);
  }
};

}  // namespace nTest
