#include <gtest/gtest.h>

#include <cstring>

#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"
#include "support/byteStreams.h"

namespace {

using namespace nQWMSRL100;

std::vector<std::uint8_t> written(const nQWOBK100::iExternalizable& settings, tLongStatus& code) {
  nTest::tBytesOut out;
  settings.writeExternal(out.stream(), code);
  return out.bytes();
}

void readInto(nQWOBK100::iExternalizable& settings, const std::vector<std::uint8_t>& bytes,
              tLongStatus& code) {
  nTest::tBytesIn in(bytes);
  settings.readExternal(in.stream(), code);
}

TEST(UserModeSettings, ASetMarksOnlyARealChange) {
  tStatus2 status;
  tBufferInputStreamUserModeSettings input;
  EXPECT_EQ(input.isSleepTimeChanged(status), 1u);  // new fields start changed
  input.acceptChanges(status);
  EXPECT_FALSE(input.requiresModifiedLinks(status));
  input.setSleepTime(1, status);
  input.setPostDoneMessagesEnabled(1, status);
  EXPECT_EQ(input.isSleepTimeChanged(status), 0u);
  EXPECT_FALSE(input.requiresModifiedLinks(status));

  // Fields that the supervisor takes on every applySettings need no new link; the others do.
  const struct {
    void (*change)(tBufferInputStreamUserModeSettings&, tStatus2&);
    bool relinks;
  } inputCases[] = {
      {[](auto& s, auto& st) { s.setTotalSampleAggregatesToAcquire(5, st); }, false},
      {[](auto& s, auto& st) { s.setSampleAggregatesPerSecond(2.5, st); }, false},
      {[](auto& s, auto& st) { s.setIsContinuous(1, st); }, false},
      {[](auto& s, auto& st) { s.setMirrorBufferSizeInSampleAggregates(4, st); }, false},
      {[](auto& s, auto& st) { s.setSnapshotGetAvailable(1, st); }, true},
      {[](auto& s, auto& st) { s.setIsOverwritingInMainBufferAllowed(1, st); }, true},
      {[](auto& s, auto& st) { s.setBufferUpdaterDispatcherName("updater", st); }, true},
      {[](auto& s, auto& st) { s.makePostErrorMessagesEnabledChanged(st); }, true},
  };
  for (const auto& [change, relinks] : inputCases) {
    tBufferInputStreamUserModeSettings settings;
    settings.acceptChanges(status);
    change(settings, status);
    EXPECT_EQ(settings.requiresModifiedLinks(status), relinks);
  }
  const struct {
    void (*change)(tBufferOutputStreamUserModeSettings&, tStatus2&);
    bool relinks;
  } outputCases[] = {
      {[](auto& s, auto& st) { s.setUseOnlyOnboardMemory(1, st); }, false},
      {[](auto& s, auto& st) { s.setDataTransferUnitSizeInBytes(8, st); }, false},
      {[](auto& s, auto& st) { s.setSampleAggregatesProducedControlCode(9, st); }, false},
      {[](auto& s, auto& st) { s.setSampleAggregatesProducedPrimitiveID(3, st); }, true},
      {[](auto& s, auto& st) { s.setIsRegenerationFromMainBufferAllowed(1, st); }, true},
      {[](auto& s, auto& st) { s.setBehavior(nQWMSL100::tBehavior{3}, st); }, true},
  };
  for (const auto& [change, relinks] : outputCases) {
    tBufferOutputStreamUserModeSettings settings;
    settings.acceptChanges(status);
    change(settings, status);
    EXPECT_EQ(settings.requiresModifiedLinks(status), relinks);
  }
  EXPECT_EQ(status.code, 0);
}

TEST(UserModeSettings, AssignChangedTakesExactlyTheFieldsThatDiffer) {
  tStatus2 status;
  tBufferOutputStreamUserModeSettings mine, theirs;
  theirs.setTotalSampleAggregatesToGenerate(100, status);
  theirs.setKernelPrimitiveID(4, status);
  mine.acceptChanges(status);
  mine.assignChanged(theirs, status);
  EXPECT_EQ(mine.getTotalSampleAggregatesToGenerate(status), 100u);
  EXPECT_EQ(mine.isTotalSampleAggregatesToGenerateChanged(status), 1u);
  EXPECT_EQ(mine.isKernelPrimitiveIDChanged(status), 1u);
  EXPECT_EQ(mine.isSleepTimeChanged(status), 0u);
  EXPECT_EQ(mine.isDeviceFIFOTransferRequestConditionInBytesChanged(status), 0u);
  mine.acceptChanges(status);
  mine.easyAssignChanged(theirs, status);  // now identical
  EXPECT_FALSE(mine.requiresModifiedLinks(status));
  EXPECT_EQ(mine.isTotalSampleAggregatesToGenerateChanged(status), 0u);

  tBufferInputStreamUserModeSettings input;
  mine.easyAssignChanged(input, status);
  EXPECT_EQ(status.code, -89000);
}

TEST(UserModeSettings, TravelWithEveryValueAndFlagAndCloneWhole) {
  tStatus2 status;
  tBufferInputStreamUserModeSettings input;
  input.setKernelPrimitiveID(7, status);
  input.setMainBufferSizeInSampleAggregates(1000, status);
  input.setBufferUpdaterDispatcherName("updater", status);
  input.setSampleAggregatesPerSecond(1234.5, status);
  input.setTotalSampleAggregatesToAcquire(0x100000000ull, status);
  input.acceptChanges(status);
  input.setPostDoneMessagesEnabled(0, status);
  input.setIsDAQEventMessagingEnabled(0, status);
  input.setSleepTime(20, status);
  tLongStatus code = 0;
  input.setRuntimePrimitiveID(3, code);

  tBufferInputStreamUserModeSettings read;
  readInto(read, written(input, code), code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(written(read, code), written(input, code));
  EXPECT_EQ(read.getRuntimePrimitiveID(code), 3u);
  EXPECT_EQ(read.getBufferUpdaterDispatcherName(status), "updater");
  EXPECT_EQ(read.getTotalSampleAggregatesToAcquire(status), 0x100000000ull);
  EXPECT_EQ(read.isPostDoneMessagesEnabledChanged(status), 1u);
  EXPECT_EQ(read.isIsDAQEventMessagingEnabledChanged(status), 1u);
  EXPECT_EQ(read.isPostErrorMessagesEnabledChanged(status), 0u);
  EXPECT_EQ(read.getSleepTime(status), 20u);
  EXPECT_EQ(read.isSleepTimeChanged(status), 1u);
  EXPECT_EQ(read.isBehaviorChanged(status), 0u);

  std::unique_ptr<tBufferInputStreamUserModeSettings> clone(input.cloneSettings(status));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(written(*clone, code), written(input, code));
  clone->setSleepTime(30, status);
  EXPECT_EQ(input.getSleepTime(status), 20u);  // the clone has its own extension record

  tBufferOutputStreamUserModeSettings output;
  EXPECT_EQ(std::strlen(input.getSupervisorClassName(status)), 48u);
  EXPECT_EQ(std::strlen(output.getSupervisorClassName(status)), 49u);
  EXPECT_EQ(tBufferInputStreamUserModeSettings::easyClone(output, status), nullptr);
  EXPECT_EQ(status.code, -89000);
}

}  // namespace
