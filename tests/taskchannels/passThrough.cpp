// Device streams served in the task's process become pass-through primitives of its runtime, registered
// and removed by the root-device coordinator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qwmas/streams/tStreamRecord.h"
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tTerminal.h"

namespace {

using namespace nQWMAS100;

// Only the kind varies between streams. The primitive ID is fixed at 0, so the IDs 11 and 12
// expected by the test can come only from the terminals.
class tStream final : public nQWMSEL200::iStreamWithProperties {
 public:
  explicit tStream(nQWMSEL200::tStreamKind kind) : _kind(kind) {}
  nQWMSEL200::tStreamKind getStreamKind(tStatus2&) const override { return _kind; }
  nQWOBK100::tObject* getStreamObject(tStatus2&) const override { return nullptr; }
  std::uint32_t getPrimitiveID(tStatus2&) const override { return 0; }
  std::uint32_t getRawDataWidth(tStatus2&) const override { return 4; }
  std::uint32_t isMaskingEnabled(tStatus2&) const override { return 0; }
  double getSampleRate(tStatus2&) const override { return 1000; }

 private:
  nQWMSEL200::tStreamKind _kind;
};

// Records what the coordinator asks for instead of carrying it out. It reports itself as not
// remote, in line with streams served in the task's own process.
class tPrimitives : public virtual nQWMEL200::iPrimitiveSettingsManager {
  QW_CLASS(tPrimitives, nQWMEL200::iPrimitiveSettingsManager)
 public:
  std::uint32_t isRemote(tStatus2&) override { return 0; }
  void getRemoteHostName(std::u16string&, tStatus2&) override {}
  std::uint32_t allocatePrimitiveID(tStatus2&) override { return 0; }
  void releasePrimitiveID(std::uint32_t, tStatus2&) override {}
  void addPrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const std::string& supervisor,
                            const nQWHXT100::tEnvironmentID&, tStatus2&) override {
    // Keeps the supervisor's name only, in call order, which is enough to show which stream kind
    // led to which supervisor.
    added.push_back(supervisor);
  }
  void removePrimitiveSettings(std::uint32_t& primitiveID, const nQWHXT100::tEnvironmentID&,
                               tStatus2&) override {
    removed.push_back(primitiveID);
  }
  void changePrimitiveSettings(const nQWHXT100::iPrimitiveSettings&, const nQWHXT100::tEnvironmentID&,
                               std::uint32_t, tStatus2&) override {}

  std::vector<std::string> added;
  std::vector<std::uint32_t> removed;
};
QW_DEFINE_CLASS(tPrimitives);

/// A record made from a device stream, owning its terminal and flavor as the collector makes them.
tStreamRecord streamRecord(const tStream& stream, std::uint32_t primitiveID, tStatus2& status) {
  tStreamRecord record;
  record.ownsStreamData = 1;
  // The stream is borrowed, unlike the terminal allocated below, so it must outlive the record.
  record.stream = &stream;
  // Output records get this buffer input flavor too. The supervisor expected for them is still the
  // output one, so the choice must follow the stream's kind and not its flavor.
  record.flavor = nQWMSEL200::tStreamFlavorFactory::createBufferInputStreamFlavor(status);
  auto* terminal = new nQWMSEL200::tTerminal(status);
  terminal->setPrimitiveID(primitiveID);
  record.terminal = terminal;
  return record;
}

// Three records go in and two primitives come out, in record order.
TEST(PassThroughPrimitives, OneForEveryDeviceStreamBySupervisorOfItsKind) {
  tStatus2 status;
  const tStream buffered(nQWMSEL200::kStreamKindBufferedInput), output(nQWMSEL200::kStreamKindOutput);
  nQWMSEL200::tTerminal deviceTerminal(status);
  tStreamRecord terminalOnly;
  // This record has a terminal but no stream set, and sits between the other two to show that it
  // is skipped without ending the loop. Its terminal is a local object, so the record must not own
  // it.
  terminalOnly.terminal = &deviceTerminal;
  const std::vector<tStreamRecord> records = {streamRecord(buffered, 11, status), terminalOnly,
                                              streamRecord(output, 12, status)};
  tPrimitives primitives;
  {
    // The inner scope ends the coordinator before the last check, while primitives, declared
    // outside, is still there to record any removal made on the way out.
    tRootDeviceExpertCoordinator coordinator;
    coordinator.setPrimitiveSettingsManager(&primitives);
    coordinator.addPassThroughPrimitives(records, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(primitives.added,
              (std::vector<std::string>{"nQWMAS100::tBufferInputPassThroughPrimitiveSupervisor",
                                        "nQWMAS100::tOutputPassThroughPrimitiveSupervisor"}));
    coordinator.removePassThroughPrimitives();
    // Removal uses the terminals' IDs in the order of adding.
    EXPECT_EQ(primitives.removed, (std::vector<std::uint32_t>{11, 12}));
    // Removed once: the coordinator's end finds nothing left to remove.
  }
  EXPECT_EQ(primitives.removed.size(), 2u);
}

}  // namespace
