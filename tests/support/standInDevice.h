#pragma once

// A device expert that stands in for a device of the catalogue: it keeps one channel expert of its own
// kind per channel, made from the GUID of the channel's first physical channel, and leaves everything
// else idle. A test registers it with the class broker under a name of its choosing.

#include <map>
#include <memory>
#include <string>

#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwmel/interfaces/experts.h"

namespace nTest {

/// `tChannel` is a channel expert made as tChannel(guid, status).
template <class tChannel>
class tStandInDevice final : public virtual nQWMEL200::iDeviceExpert {
  QW_CLASS(tStandInDevice, nQWMEL200::iDeviceExpert)
 public:
  using tStatus2 = nQWSDX100::tStatus2;
  using tCaseInsensitiveWString = nQWKVRS100::tCaseInsensitiveWString;

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  nQWMEL200::iAttribute* getNamedAttribute(nQWKVRA100::tAttributeID, const nQWMEL200::tNameList&,
                                           tStatus2&) override {
    return nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(nQWKVRA100::tAttributeID, tStatus2&) override { return nullptr; }
  void initialize(nQWMEL200::iTaskFacade*, nZYS::IzysUnknown*, tStatus2&) override {}
  void linkToParent(iDeviceExpert*, tStatus2&) override {}
  void linkChild(iDeviceExpert*, tStatus2&) override {}
  nQWMEL200::iChannelExpert* createChannelExpert(const tCaseInsensitiveWString& name,
                                                 const nQWMEL200::tPhysicalChannelConfigurationList& paths,
                                                 tStatus2& status) override {
    tStatus2 own;
    auto& channel = _channels[std::u16string(name.view())];
    channel = std::make_unique<tChannel>(paths.front().getComponentGUIDRef(own).value, status);
    return channel.get();
  }
  void destroyChannelExpert(const tCaseInsensitiveWString& name, tStatus2&) override {
    _channels.erase(std::u16string(name.view()));
  }
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override {}
  void verify(tStatus2&) override {}
  void endVerification(tStatus2&) override {}

 private:
  std::map<std::u16string, std::unique_ptr<tChannel>> _channels;
};
QW_DEFINE_CLASS_TEMPLATE(template <class tChannel>, tStandInDevice<tChannel>);

}  // namespace nTest
