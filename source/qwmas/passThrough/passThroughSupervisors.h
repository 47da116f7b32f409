#pragma once

/// The supervisors of pass-through primitives, one per kind of stream. The stream runtime creates them by
/// class name and configures them with pass-through settings; asked for their stream, they hand out the
/// stream object that the device serves. Every other supervisor operation does nothing.

#include <memory>

#include "qwmas/passThrough/tPassThroughPrimitiveSettings.h"
#include "qwmsrl/core/supervisors.h"

namespace nQWMAS100 {

using nQWSDX100::tStatus2;

/// What the four supervisors share: the held settings (a clone of what the runtime passed, null before a
/// configuration or after a refused one) and the lookup of their stream object as `tStream`.
template <class tStream>
class tPassThroughPrimitiveSupervisor : public nQWHXT100::tPrimitiveSupervisorBase {
 public:
  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime&,
                  tStatus2& status) override {
    applySettings(settings, status);
  }
  /// Replaces the held settings with a clone of `settings`; -89000 when they are not pass-through settings.
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;

 protected:
  /// -50004 without settings, -89000 when the stream offers no `tStream`; null then.
  tStream* getStream(tStatus2& status) const;

 private:
  std::unique_ptr<tPassThroughPrimitiveSettings> _settings;
};

extern template class tPassThroughPrimitiveSupervisor<nQWMSRL100::iInputStream>;
extern template class tPassThroughPrimitiveSupervisor<nQWMSRL100::iBufferInputStream>;
extern template class tPassThroughPrimitiveSupervisor<nQWMSRL100::iOutputStream>;
extern template class tPassThroughPrimitiveSupervisor<nQWMSRL100::iBufferOutputStream>;

class tInputPassThroughPrimitiveSupervisor final
    : public tPassThroughPrimitiveSupervisor<nQWMSRL100::iInputStream>,
      public virtual nQWMSRL100::iInputStreamPrimitiveSupervisor {
  QW_CLASS(tInputPassThroughPrimitiveSupervisor, nQWMSRL100::iInputStreamPrimitiveSupervisor)
 public:
  nQWMSRL100::iInputStream* getInputStream(tStatus2& status) override { return getStream(status); }
};

class tBufferInputPassThroughPrimitiveSupervisor final
    : public tPassThroughPrimitiveSupervisor<nQWMSRL100::iBufferInputStream>,
      public virtual nQWMSRL100::iBufferInputStreamPrimitiveSupervisor {
  QW_CLASS(tBufferInputPassThroughPrimitiveSupervisor, nQWMSRL100::iBufferInputStreamPrimitiveSupervisor)
 public:
  nQWMSRL100::iBufferInputStream* getBufferInputStream() override {
    tStatus2 own;
    return getStream(own);
  }
};

class tOutputPassThroughPrimitiveSupervisor final
    : public tPassThroughPrimitiveSupervisor<nQWMSRL100::iOutputStream>,
      public virtual nQWMSRL100::iOutputStreamPrimitiveSupervisor {
  QW_CLASS(tOutputPassThroughPrimitiveSupervisor, nQWMSRL100::iOutputStreamPrimitiveSupervisor)
 public:
  nQWMSRL100::iOutputStream* getOutputStream(tStatus2& status) override { return getStream(status); }
};

class tBufferOutputPassThroughPrimitiveSupervisor final
    : public tPassThroughPrimitiveSupervisor<nQWMSRL100::iBufferOutputStream>,
      public virtual nQWMSRL100::iBufferOutputStreamPrimitiveSupervisor {
  QW_CLASS(tBufferOutputPassThroughPrimitiveSupervisor, nQWMSRL100::iBufferOutputStreamPrimitiveSupervisor)
 public:
  nQWMSRL100::iBufferOutputStream* getBufferOutputStream() override {
    tStatus2 own;
    return getStream(own);
  }
};

}  // namespace nQWMAS100
