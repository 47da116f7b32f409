#pragma once

/// The editing session behind a configuration user interface. It holds a session on the source store and,
/// when asked for one, an editable copy of the source's hardware objects: the pending changes of a writer
/// over a private in-memory store, which are never saved there. The interface reads the source and edits
/// the copy through ordinary session and writer tokens; the session adds the creation of products in the
/// copy, writing one edited object (with its descendants and every object created since) back to the
/// source, and deleting and renaming objects of the source directly.
///
/// A session has no lock of its own: one thread uses it at a time. Every operation takes a status last and
/// does nothing while it holds an error. The operations on the copy give -50004 for a session opened
/// without one.

#include <cstdint>
#include <memory>
#include <string>

#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRA100::tAttributeID;
using nQWKVRA100::tStorageClass;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Which of the session's two stores a URL names.
enum class tConfigUIStorageSessionURLType : std::uint32_t { Source = 0, Copy = 1 };

struct tConfigUIStorageSessionAccessorImplementation;

class tConfigUIStorageSessionAccessor {
 public:
  /// Opens the source store of the URL text; `makeCopy` 1 also builds the copy. A failure leaves the
  /// reason in the status and a session that holds nothing.
  tConfigUIStorageSessionAccessor(const tCaseInsensitiveWString& url, std::uint32_t makeCopy,
                                  tStatus2& status);
  /// Releases the source session and its token, then the copy.
  virtual ~tConfigUIStorageSessionAccessor();
  tConfigUIStorageSessionAccessor(const tConfigUIStorageSessionAccessor&) = delete;
  tConfigUIStorageSessionAccessor& operator=(const tConfigUIStorageSessionAccessor&) = delete;

  /// Drops every edit of the copy and copies the source anew; objects created in it are forgotten.
  void revert(tStatus2& status);
  std::uint32_t getSourceStorageSessionToken(tStatus2& status) const;
  /// 0 for a session without a copy.
  std::uint32_t getInMemoryStorageSessionWriterToken(tStatus2& status) const;
  /// -229750 for any type but the two.
  void getURL(tConfigUIStorageSessionURLType type, tCaseInsensitiveWString& url, tStatus2& status) const;

  /// A new product of the class in the copy; a module product in `slot` of the parent when objects of its
  /// class sit in a parent. -50256 (with the class's display name) for a class that cannot be created.
  tSSGUID createNewObjectForInMemoryStorage(const tSSGUID& classID, const tSSGUID& parent,
                                            tStorageClass storageClass, std::uint32_t simulated,
                                            std::uint32_t slot, tStatus2& status);
  /// The copy of a source object; -201233 when there is none.
  tSSGUID getMatchingObjectGUIDFromInMemoryStorage(const tSSGUID& source, tStatus2& status) const;
  /// The source object of a copy object and `isNew` 0; for an object created in the copy the null GUID and
  /// `isNew` 1; otherwise -201233.
  tSSGUID getMatchingObjectGUIDFromSourceStorage(const tSSGUID& copy, std::uint32_t& isNew,
                                                 tStatus2& status) const;
  void setInMemoryStorageAttributeU32(const tSSGUID& copy, tAttributeID attribute, std::uint32_t value,
                                      tStatus2& status);
  /// Names the copy object "PXI<chassis>Slot<slot>"; -201151 for a number below 1.
  void setDefaultNameForPXIDevice(const tSSGUID& copy, std::int32_t chassis, std::int32_t slot,
                                  tStatus2& status);
  /// Rebuilds the physical channel of the name in the copy from the sensor data (TEDS) that the source's
  /// host holds for it, pending or in its hardware configuration, and lets the host read the hardware's
  /// anew; a channel that has a source counterpart keeps it.
  void updateHardwareTedsInfo(const tCaseInsensitiveWString& channel, tStatus2& status);
  /// Writes the copy object, its descendants and every object created in the copy to the source, and
  /// deletes from the source the descendants removed in the copy. A failure saves nothing.
  void saveObject(const tSSGUID& copy, tSSGUID& source, tStatus2& status);
  /// Saves a writer over the source without changes.
  void saveAll(tStatus2& status);
  /// -223802 for an object that may not be deleted; its children go first.
  void deleteObjectFromSourceStorage(const tSSGUID& source, tStatus2& status);
  /// References in every class, channels and tasks included, follow the new name.
  void renameObjectInSourceStorage(const tSSGUID& source, const tCaseInsensitiveWString& name,
                                   tStatus2& status);

 private:
  std::unique_ptr<tConfigUIStorageSessionAccessorImplementation> _implementation;
};

}  // namespace nQWMS100
