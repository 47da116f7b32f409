#pragma once

/// The four stream flavors: each names, from one table, the supervisor classes that serve its kind of
/// stream in each deployment. The names are constants of the process; a flavor only points at them.

#include "qwmsel/terminals/iStreamFlavor.h"

namespace nQWMSEL200 {

/// The names of one flavor's supervisors; an empty text means none.
struct tStreamFlavorNames {
  tStreamDirection direction;
  std::string proxy;
  std::string dispatcher;
  std::string transferStrategy;
  std::string networkProxy;
  std::string networkDispatcher;
  std::string simulated;
};

class tStreamFlavor : public virtual iStreamFlavor {
  QW_CLASS(tStreamFlavor, iStreamFlavor)
 public:
  explicit tStreamFlavor(const tStreamFlavorNames& names) : _names(&names) {}

  const std::string& getProxySupervisorClassName(tStatus2&) const override { return _names->proxy; }
  const std::string& getDispatcherSupervisorClassName(tStatus2&) const override { return _names->dispatcher; }
  const std::string& getTransferStrategySupervisorClassName(tStatus2&) const override {
    return _names->transferStrategy;
  }
  tStreamDirection getDirection(tStatus2&) const override { return _names->direction; }
  const std::string& getNetworkProxySupervisorClassName(tStatus2&) const override {
    return _names->networkProxy;
  }
  const std::string& getNetworkDispatcherSupervisorClassName(tStatus2&) const override {
    return _names->networkDispatcher;
  }
  const std::string& getSimulatedSupervisorClassName(tStatus2&) const override { return _names->simulated; }

 private:
  const tStreamFlavorNames* _names;
};

class tBufferInputStreamFlavor : public virtual iBufferInputStreamFlavor, public virtual tStreamFlavor {
  QW_CLASS(tBufferInputStreamFlavor, iBufferInputStreamFlavor, tStreamFlavor)
 public:
  explicit tBufferInputStreamFlavor(const tStreamFlavorNames& names);

  const std::uint32_t& getBufferInputMode() const override { return _mode; }
  void setBufferInputMode(const std::uint32_t& mode, tStatus2& status) override {
    if (status.isNotFatal()) _mode = mode;
  }

 private:
  std::uint32_t _mode;
};

class tBufferOutputStreamFlavor : public virtual iBufferOutputStreamFlavor, public virtual tStreamFlavor {
  QW_CLASS(tBufferOutputStreamFlavor, iBufferOutputStreamFlavor, tStreamFlavor)
 public:
  explicit tBufferOutputStreamFlavor(const tStreamFlavorNames& names) : tStreamFlavor(names) {}
};

/// True for the buffered input and buffered output flavors.
bool isBufferedStreamFlavor(const iStreamFlavor* flavor);

}  // namespace nQWMSEL200
