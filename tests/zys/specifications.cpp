// Specifications kept in the configuration store of this machine, through sessions as clients use them.

#include <gtest/gtest.h>

#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "zysTesting.h"

namespace {

using namespace nTest;

// Saves a scale, a task and two channels at once and reads them in a new session. The task is
// stored as "T" but asked for as "t": the lookup ignores case, while the name comes back as it was
// saved.
TEST_F(StoreSession, ATaskWithLocalChannelsAndAScaleReadsBackInANewSession) {
  tStatus2 status;
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(u"Gain", kScaleTypeTable), status);
    writer.addTask(task(u"T"), status);
    writer.addChannel(channel(u"T", u"a"), status);
    writer.addChannel(channel(u"T", u"b"), status);
    writer.save(status);
  }
  ASSERT_EQ(status.code, 0);
  reopen();
  tStorageSessionSpecReaderWithLock reader(session, status);
  tChannelTaskSpecification readTask;
  EXPECT_EQ(reader.getTaskSpecification(u"t", readTask, status), 1u);
  EXPECT_EQ(readTask.getNameRef(status).str(), u"T");
  tNameList locals;
  reader.appendLocalChannelNames(u"T", locals, status);
  // The listing order is not promised here, so the names are sorted before they are compared.
  std::ranges::sort(locals);
  EXPECT_EQ(locals, (tNameList{u"T/a", u"T/b"}));
  tScaleSpecification readScale;
  EXPECT_EQ(reader.getScaleSpecification(u"Gain", readScale, status), 1u);
  EXPECT_EQ(readScale, scale(u"Gain", kScaleTypeTable));
  // Reuses the specification from above, so only the returned 0 tells that nothing was found; the
  // status must stay 0 too.
  EXPECT_EQ(reader.getTaskSpecification(u"Missing", readTask, status), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
