// Pass-through primitives: settings that carry a device's own stream and supervisors that hand it out.

#include <gtest/gtest.h>

#include "qwmas/passThrough/passThroughSupervisors.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/savedState/savedExpertState.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwmsrl/simulated/simulatedSettings.h"

namespace {

using namespace nQWMAS100;

class tDeviceInputStream final : public nQWMSRL100::iInputStream {
  QW_CLASS(tDeviceInputStream, nQWMSRL100::iInputStream)
 public:
  std::uint32_t read(std::uint32_t, std::uint32_t, void*, const void*, nQWMSRL100::iStreamAttributes*,
                     tStatus2&) override {
    return 0;
  }
  std::uint32_t getAvailableSamples(tStatus2&) override { return 0; }
};
QW_DEFINE_CLASS(tDeviceInputStream);

/// A device stream whose object is an input stream.
class tDeviceStream final : public nQWMSEL200::iStreamWithProperties {
 public:
  nQWMSEL200::tStreamKind getStreamKind(tStatus2&) const override { return nQWMSEL200::kStreamKindInput; }
  nQWOBK100::tObject* getStreamObject(tStatus2&) const override { return object; }
  std::uint32_t getPrimitiveID(tStatus2&) const override { return 0; }
  std::uint32_t getRawDataWidth(tStatus2&) const override { return 2; }
  std::uint32_t isMaskingEnabled(tStatus2&) const override { return 0; }
  double getSampleRate(tStatus2&) const override { return 1000; }
  nQWOBK100::tObject* object = nullptr;
};

struct PassThrough : testing::Test {
  PassThrough() {
    terminal.setPrimitiveID(41);
    record.terminal = &terminal;
    record.stream = &stream;
    stream.object = &deviceStream;
  }
  tDeviceInputStream deviceStream;
  tDeviceStream stream;
  nQWMSEL200::tTerminal terminal;
  tStreamRecord record;
};

TEST_F(PassThrough, SettingsTakeTheTerminalsIDAndRefuseAnother) {
  tPassThroughPrimitiveSettings settings(record);
  nQWHXT100::tLongStatus code = 0;
  EXPECT_EQ(settings.getRuntimePrimitiveID(code), 41u);
  settings.setRuntimePrimitiveID(7, code);
  EXPECT_EQ(code, -50256);
  code = 0;
  EXPECT_EQ(settings.getRuntimePrimitiveID(code), 41u);
  std::unique_ptr<nQWOBK100::iCloneable> clone(settings.clone(code));
  auto* copy = dynamic_cast<tPassThroughPrimitiveSettings*>(clone.get());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getStreamRecord().stream, &stream);
  EXPECT_EQ(copy->getRuntimePrimitiveID(code), 41u);
}

TEST_F(PassThrough, SupervisorHandsOutTheDeviceStreamOfItsKindOnly) {
  tPassThroughPrimitiveSettings settings(record);
  tInputPassThroughPrimitiveSupervisor input;
  tStatus2 status;
  // Never configured: no stream, and no read of settings that are not there.
  EXPECT_EQ(input.getInputStream(status), nullptr);
  EXPECT_EQ(status.code, -50004);
  status = tStatus2();
  input.applySettings(settings, status);
  EXPECT_EQ(input.getInputStream(status), &deviceStream);
  EXPECT_EQ(status.code, 0);

  tOutputPassThroughPrimitiveSupervisor output;
  output.applySettings(settings, status);
  EXPECT_EQ(output.getOutputStream(status), nullptr);
  EXPECT_EQ(status.code, -89000);

  tBufferInputPassThroughPrimitiveSupervisor buffered;
  buffered.applySettings(settings, status = tStatus2());
  EXPECT_EQ(buffered.getBufferInputStream(), nullptr);
}

TEST_F(PassThrough, OtherSettingsAreRefusedAndLeaveTheSupervisorWithout) {
  tPassThroughPrimitiveSettings settings(record);
  tInputPassThroughPrimitiveSupervisor input;
  tStatus2 status;
  input.applySettings(settings, status);
  nQWMSRL100::tSimulatedStreamPrimitiveSettings other;
  input.applySettings(other, status);
  EXPECT_EQ(status.code, -89000);
  status = tStatus2();
  EXPECT_EQ(input.getInputStream(status), nullptr);
  EXPECT_EQ(status.code, -50004);
}

TEST_F(PassThrough, ReconfiguringReplacesTheHeldSettingsAndNothingLeavesTheProcess) {
  tPassThroughPrimitiveSettings settings(record);
  tInputPassThroughPrimitiveSupervisor input;
  tStatus2 status;
  input.applySettings(settings, status);
  tDeviceInputStream otherDeviceStream;
  tDeviceStream otherStream;
  otherStream.object = &otherDeviceStream;
  tStreamRecord otherRecord = record;
  otherRecord.stream = &otherStream;
  input.applySettings(tPassThroughPrimitiveSettings(otherRecord), status);
  EXPECT_EQ(input.getInputStream(status), &otherDeviceStream);
  EXPECT_EQ(status.code, 0);

  tSavedStateWriter writer(status);
  nQWHXT100::tLongStatus code = 0;
  settings.writeExternal(writer.objects(), code);
  EXPECT_EQ(writer.size(), 0u);
  tSavedStateReader reader(std::span<const unsigned char>{});
  settings.readExternal(reader.objects(), code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(settings.getStreamRecord().stream, &stream);
}

}  // namespace
