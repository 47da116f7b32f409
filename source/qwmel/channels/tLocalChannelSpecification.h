#pragma once

/// The specification of a channel that is local to one task: its name, scale names, endpoint device
/// identifier and physical channel names. All names compare without regard to case.
///
/// Operations without a status (copying, assigning) record their failures in the specification's own
/// status; the accessors pass it on to the caller's status by the merge rule. A specification whose data
/// could not be allocated answers with empty values and equals no other.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tNameList = std::list<tCaseInsensitiveWString>;
using tNameVector = std::vector<tCaseInsensitiveWString>;

class tLocalChannelSpecification {
 public:
  /// Empty fields; -50352 in `status` when they cannot be allocated.
  explicit tLocalChannelSpecification(tStatus2& status);
  tLocalChannelSpecification(const tLocalChannelSpecification& other);
  virtual ~tLocalChannelSpecification();

  /// A copy on the heap, owned by the caller; null with -50352 when it cannot be allocated.
  tLocalChannelSpecification* clone(tStatus2& status) const;
  /// Empties this specification and takes the other's own status; copies the fields unless that leaves an
  /// error here.
  tLocalChannelSpecification& operator=(const tLocalChannelSpecification& other);

  const tCaseInsensitiveWString& getNameRef(tStatus2& status) const;
  tCaseInsensitiveWString& getNameRef(tStatus2& status);
  const tNameList& getScaleNameListRef(tStatus2& status) const;
  /// The list and the vector have no setters: callers fill them through these.
  tNameList& getScaleNameListRef(tStatus2& status);
  const tCaseInsensitiveWString& getEndpointDeviceIdentifierRef(tStatus2& status) const;
  tCaseInsensitiveWString& getEndpointDeviceIdentifierRef(tStatus2& status);
  const tNameVector& getPhysicalChannelNameVtrRef(tStatus2& status) const;
  tNameVector& getPhysicalChannelNameVtrRef(tStatus2& status);

  void setName(const tCaseInsensitiveWString& name, tStatus2& status);
  void setEndpointDeviceIdentifier(const tCaseInsensitiveWString& identifier, tStatus2& status);

  const tStatus2& getStatus() const { return _status; }
  /// Resets the own status when `status` holds no error.
  void clearStatus(tStatus2& status);

  friend std::uint32_t operator==(const tLocalChannelSpecification& a, const tLocalChannelSpecification& b);

 private:
  struct tRecord {
    tCaseInsensitiveWString name;
    tNameList scaleNames;
    tCaseInsensitiveWString endpointDeviceIdentifier;
    tNameVector physicalChannelNames;
  };

  static std::unique_ptr<tRecord> _makeRecord(tStatus2& status);
  void _passOn(tStatus2& status) const;

  tStatus2 _status;
  std::unique_ptr<tRecord> _record;
};

std::uint32_t operator!=(const tLocalChannelSpecification& a, const tLocalChannelSpecification& b);

/// The same number of names, equal position by position without regard to case.
bool areNameListsEqual(const tNameList& a, const tNameList& b);

}  // namespace nQWMEL200
