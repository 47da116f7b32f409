#pragma once

/// The part of a sensor or custom-scale channel expert that links its units to the expert below it: it
/// passes its range down, converted to the units below, and converts a value of its units to the
/// device's code through the experts below. A range passed down to it from above replaces its own.

#include <cstdint>

#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "simdevice/experts/refusals.h"
#include "simdevice/experts/simulatedScaling.h"

namespace nQWSNSE100 {

using nQWSDX100::tStatus2;

class tScalingLink : public nQWSIMDEV100::iSimulatedScaling, public virtual nQWMEL200::iChannelExpertScaler {
 public:
  void takeRange(double minimum, double maximum, tStatus2& status) override;
  /// Forgets the range taken from above; its own range, when it has one, goes down in its place.
  void dropRange() override;
  double toCode(double value) const override;
  /// The widest range of the experts below, in this expert's units; false when they know no bounds or a
  /// bound has no value of this expert's that reaches it.
  bool widestRange(double& minimum, double& maximum) const override;
  /// The raw limit of a value of the channel (see rawLimit), after its range was passed down.
  double convertValue(double value, std::uint32_t direction, std::uint32_t firstSelector,
                      std::uint32_t secondSelector, std::uint32_t* flags, tStatus2& status) override;
  /// Passes the channel's range down: the one taken from above, else its own; without either, the experts
  /// below go back to theirs. The expert's own settings are checked first, so that a refusal names them.
  void passRangeDown(tStatus2& status);
  /// Whether the experts below convert to codes: only then does the channel offer its scaler.
  bool reachesCodes() const { return _below != nullptr; }

 protected:
  explicit tScalingLink(nQWMEL200::iChannelExpert& parent);
  /// The value below of a value in this expert's units.
  virtual double _toParent(double value) const = 0;
  /// This expert's own range; false when it holds none, and then nothing is passed down.
  virtual bool _ownRange(double& minimum, double& maximum) const = 0;
  /// Refuses settings of this expert that its conversion cannot work with; none by default.
  virtual void _checkSettings(tStatus2&) const {}
  /// Refuses this expert's own range, which spans nothing: -200077 naming the channel, its maximum and
  /// the minimum that it must exceed.
  virtual void _refuseOwnRange(double minimum, double maximum, tStatus2& status) const = 0;
  /// Refuses one end of the range that the channel holds, the maximum or the minimum: -200077 naming the
  /// channel, that range attribute, its value and the span allowed, all in this expert's units.
  virtual void _refuseRangeEnd(bool maximum, double value, const nQWSIMDEV100::tAllowedSpan& allowed,
                               tStatus2& status) const = 0;
  /// Adds what this expert knows to a refusal of the range that it passed down; nothing by default.
  virtual void _nameInRefusedRange(tStatus2&) const {}
  /// The range that is passed down: the one taken from above, else the expert's own; false for neither.
  bool _range(double& minimum, double& maximum) const;
  /// Whether a value of this expert's units lies beyond what the experts below take.
  bool _isOutOfReach(double value) const;
  /// Refuses an end of the range that lies out of reach, with the span that the experts below allow.
  void _refuseOutOfReach(bool maximum, double value, tStatus2& status) const;

 private:
  /// The value of this expert's units that converts to `below`, a value of the expert below, sought
  /// around the channel's range; false when none is found.
  bool _fromParent(double below, double& value) const;
  /// Raises in this expert's units the refusal of a range that the experts below cannot take; false,
  /// raising nothing, when the range lies within what they take and the refusal was of something else.
  bool _refuseInOwnUnits(double minimum, double maximum, tStatus2& status) const;

  nQWSIMDEV100::iSimulatedScaling* _below;
  bool _taken = false;
  double _minimum = 0;
  double _maximum = 0;
};

}  // namespace nQWSNSE100
