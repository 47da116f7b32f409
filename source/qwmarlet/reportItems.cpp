#include "qwmarlet/reportItems.h"

#include <atomic>

#include "qwkvra/usages.h"

namespace nQWKVRF100 {
namespace {

std::atomic<tChannelNameAdder> channelNameAdder{nullptr};

}  // namespace

void addAttributeIDReportItem(nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage,
                              tAttributeID attributeID) {
  nQWSDX100::tStatus2& status = builder.buildStatus();
  builder.addReportItem(usage, nQWSDX100::tPropertyIDReportable(attributeID, status), status);
}

void addI32ReportItem(nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage, std::int32_t value) {
  nQWSDX100::tStatus2& status = builder.buildStatus();
  builder.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<std::int32_t>(value, status), status);
}

void setChannelNameAdder(tChannelNameAdder adder) {
  channelNameAdder.store(adder, std::memory_order_release);
}

void addChannelNameReportItem(nQWSDX100::iStatus2Description* description,
                              const std::u16string& channelName) {
  if (!description) return;
  if (tChannelNameAdder adder = channelNameAdder.load(std::memory_order_acquire);
      adder && adder(*description, channelName))
    return;
  auto* plain =
      nQWOBK100::classCast<nQWSDX100::tStatus2Description>(static_cast<nQWOBK100::tObject*>(description));
  if (!plain) return;
  nQWSDX100::tStatus2 local;
  std::uint32_t found = 0;
  if (plain->findMatchingUsageType(kUsageDevice, found, local) ||
      plain->findMatchingUsageType(kUsageChannelName, found, local))
    return;
  plain->addReportItem(kUsageChannelName,
                       nQWSDX100::tIntrinsicTypeReportable<std::u16string>(channelName, local), local);
}

}  // namespace nQWKVRF100

namespace nQWMSRL100 {

void addDoubleReportItem(nQWSDX100::tStatus2Description& description, tUsage usage, double value,
                         nQWSDX100::tStatus2& status) {
  description.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<double>(value, status), status);
}

}  // namespace nQWMSRL100

namespace nQWMSAI100 {

void addU32ReportItem(nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription& builder, tUsage usage,
                      std::uint32_t value) {
  nQWSDX100::tStatus2& status = builder.buildStatus();
  builder.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>(value, status), status);
}

}  // namespace nQWMSAI100
