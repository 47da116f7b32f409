#pragma once

/// The steps that many class readers and writers share: the required read (a missing attribute becomes
/// the reader's own finding), findings put on a description, capabilities of an object's class at the
/// view's host, the platform of a view, the instrument-driver and presence settings, the custom scale name
/// of a channel, and the walks for children by parent and for objects affected by their relatives'
/// changes. Stateless.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "qwkvra/storageClasses.h"
#include "qwmarlet/channelTypes.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/session/tURL.h"

namespace nQWMS100 {

class tStorageSessionReaderWithLock;

namespace nReaderSupport {

using nQWKVRF100::tReportItem;

/// True when the status holds -201266, the missing attribute.
bool isMissing(const tStatus2& status);

/// Puts the finding on the description (only while it holds no error, by the merge rule).
void putFinding(tStatus2& description, tStatusCode code, std::initializer_list<tReportItem> items = {});
/// Clears the description and puts -201039 with the attribute (usage 43) on it; the reader's answer for a
/// required attribute that is absent.
void putRequiredMissing(tStatus2& description, tAttributeID attribute,
                        std::initializer_list<tReportItem> leading = {});

/// Reads the attribute with a status of its own. Absent: -201039 naming it on the description and
/// false; another failure is merged into `status` and false.
template <class Read>
bool readRequired(tStatus2& description, tAttributeID attribute, tStatus2& status, const Read& read,
                  std::initializer_list<tReportItem> leading = {}) {
  if (status.isFatal()) return false;
  tStatus2 own;
  read(own);
  if (own.isNotFatal()) return true;
  if (isMissing(own))
    putRequiredMissing(description, attribute, leading);
  else
    nQWKVRF100::merge(status, own);
  return false;
}

/// The object of the name in the storage class; the all-zero GUID when none has it.
tSSGUID findNamedObject(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                        const tCaseInsensitiveWString& name);

/// Whether the object's bag holds an attribute outside `permitted`: -201040 naming the first such one, in
/// ascending ID, goes on the description unless it already holds an error, which also answers true. False
/// when the bag cannot be read (the failure is in `status`).
bool holdsAttributeNotPermitted(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                std::span<const tAttributeID> permitted, tStatus2& description,
                                tStatus2& status);
/// Whether the object's name breaks the naming rules of hardware or another object of its name space bears
/// it; the finding names it under `usage` on the description.
bool isNameRefused(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                   const tCaseInsensitiveWString& name, tUsage usage, tStatus2& description,
                   tStatus2& status);

/// The host URL of the view; false with the failure in the status.
bool getHostURL(const tStorageSessionReaderWithLock& view, tURL& url, tStatus2& status);
/// The host platform of the view's session, asked of its primary store once and then kept.
std::uint32_t getPlatform(const tStorageSessionReaderWithLock& view, tStatus2& status);

/// One capability of the class at the view's host; the value keeps the caller's default on failure.
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    std::uint32_t& value, tStatus2& status);
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    std::int32_t& value, tStatus2& status);
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    tSSGUID& value, tStatus2& status);
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    tCaseInsensitiveWString& value, tStatus2& status);
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    std::vector<tCaseInsensitiveWString>& value, tStatus2& status);
void readCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID, tAttributeID attribute,
                    std::vector<std::int32_t>& value, tStatus2& status);
void readBoolVectorCapability(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                              tAttributeID attribute, std::vector<std::uint32_t>& value, tStatus2& status);

/// The channel type 6271 of a stored channel: stored signed, and an unsigned value is accepted too.
std::int32_t readChannelType(const tStorageSessionReaderWithLock& view, const tSSGUID& channel,
                             tStatus2& status);
/// A signed value; an unsigned one of the same attribute is accepted too.
std::int32_t readSignedOrUnsigned(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                  tAttributeID attribute, tStatus2& status);
/// The channel's custom scale name: the channel type into the status (-201266 when absent), then the
/// attribute of that type with a copy of it; absent leaves the name empty.
void getCustomScaleName(const tStorageSessionReaderWithLock& view, const tSSGUID& channel,
                        tCaseInsensitiveWString& name, tStatus2& status);

/// The instrument-driver simulation setting of the object; false when absent, unreadable or not one of
/// its class.
std::uint32_t isIVISimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object);
/// False only when the object's not-present setting reads non-zero.
std::uint32_t isPresent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tStatus2& status);

/// Appends, in index order and class by class, the objects of the classes whose parent (the getParent of
/// their own reader, asked with a status of its own) is `parent`.
void appendChildrenByParent(const tStorageSessionReaderWithLock& view, const tSSGUID& parent,
                            std::initializer_list<tStorageClass> classes, tGUIDList& children,
                            tStatus2& status);
/// Inserts into `affected` every object of `ownClass` for which `relatives` (asked with a status of its
/// own) names one of the changed objects.
void appendAffectedByRelatives(
    const tStorageSessionReaderWithLock& view, tStorageClass ownClass, const tGUIDSet& changed,
    tGUIDSet& affected,
    const std::function<void(const tSSGUID& object, tGUIDList& relatives, tStatus2& status)>& relatives,
    tStatus2& status);

/// The type that the attribute string tables give the attribute in the first group of the storage class
/// that knows it; 65535 and the last group's failure (-229777 for an unknown attribute) when none does.
void lookupAttributeTypeForID(tAttributeID attribute, tStorageClass storageClass, std::uint32_t& group,
                              std::uint32_t& type, tStatus2& status);
/// -201040 naming the first attribute of the object's bag, in ascending ID, that the tables do not know
/// for the storage class. `skip` attributes are not looked up.
void checkKnownAttributes(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                          tStorageClass storageClass, tStatus2& description, tStatus2& status);

}  // namespace nReaderSupport

}  // namespace nQWMS100
