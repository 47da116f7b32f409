#pragma once

/// The part that every sensor expert of the simulated device shares. A sensor expert is the last expert
/// of a channel's path, below its parent: it keeps the parent, sends device-level questions to it, lets
/// it make and destroy each channel's expert and wraps that expert in a `tChannel` of its own, which the
/// derived expert makes in `_wrapChannel`. A wrapper is kept until its channel is destroyed; `tChannel`
/// has `getName()`. The verification steps do nothing here; a derived expert overrides those it needs.

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/experts.h"

namespace nQWSNSE100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

template <class tChannel>
class tWrappingDeviceExpert : public virtual nQWMEL200::iDeviceExpert {
 public:
  /// Device-level questions go to the parent; null without one.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override {
    return _parent && status.isNotFatal() ? _parent->queryInterface(type, status) : nullptr;
  }
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& deviceNames,
                                           tStatus2& status) override {
    return _parent && status.isNotFatal() ? _parent->getNamedAttribute(id, deviceNames, status) : nullptr;
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override {
    return _parent && status.isNotFatal() ? _parent->getAttribute(id, status) : nullptr;
  }

  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown*, tStatus2& status) override {
    if (status.isNotFatal()) _facade = facade;
  }
  void linkToParent(nQWMEL200::iDeviceExpert* parent, tStatus2& status) override {
    if (status.isNotFatal()) _parent = parent;
  }
  void linkChild(nQWMEL200::iDeviceExpert*, tStatus2&) override {}

  /// The parent's channel expert, wrapped; -50004 without a parent. When the wrapper cannot be made, the
  /// parent's channel expert is destroyed again.
  nQWMEL200::iChannelExpert* createChannelExpert(
      const tCaseInsensitiveWString& channelName,
      const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) override {
    if (status.isFatal()) return nullptr;
    if (!_parent) {
      nQWKVRF100::raise(status, kErrorMissingObject);
      return nullptr;
    }
    nQWMEL200::iChannelExpert* parentChannel =
        _parent->createChannelExpert(channelName, configurations, status);
    if (!parentChannel || status.isFatal()) return nullptr;
    try {
      std::unique_ptr<tChannel> wrapper = _wrapChannel(channelName, *parentChannel, _facade, status);
      if (wrapper && status.isNotFatal()) {
        _channels.push_back(std::move(wrapper));
        return _channels.back().get();
      }
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(status, kErrorOutOfMemory);
    }
    tStatus2 undo;
    _parent->destroyChannelExpert(channelName, undo);
    return nullptr;
  }

  void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) override {
    if (status.isFatal()) return;
    std::erase_if(_channels, [&](const auto& channel) { return channel->getName() == channelName; });
    if (_parent) _parent->destroyChannelExpert(channelName, status);
  }

  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}
  void beginVerification(tStatus2&) override {}
  void verify(tStatus2&) override {}
  void endVerification(tStatus2&) override {}

 protected:
  /// The wrapper of the parent's expert of channel `name`; may throw std::bad_alloc.
  virtual std::unique_ptr<tChannel> _wrapChannel(const tCaseInsensitiveWString& name,
                                                 nQWMEL200::iChannelExpert& parentChannel,
                                                 nQWMEL200::iTaskFacade* facade, tStatus2& status) = 0;

  /// The wrappers of the channels that exist, in the order they were made.
  const std::vector<std::unique_ptr<tChannel>>& _getChannels() const { return _channels; }

 private:
  nQWMEL200::iTaskFacade* _facade = nullptr;
  nQWMEL200::iDeviceExpert* _parent = nullptr;
  std::vector<std::unique_ptr<tChannel>> _channels;
};

}  // namespace nQWSNSE100
