#pragma once

/// The class accessor of trigger-bus cables. The cables belong to the bus-cable library, which keeps
/// their GUIDs, names and line reservations; the accessor lists, reads, writes and creates them there, and
/// mirrors each one into a bus object of the store that relates the devices on the cable. Also the
/// observer that the bus-cable library calls after its own configuration changed.

#include <memory>
#include <vector>

#include "qwhvtu/tQLNKSession.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"

namespace nQWMS100 {

/// The bus-cable session and one lock of an operation; released lock first, then the session.
struct tQLNKCableSessionHolder {
  std::unique_ptr<nQWHVT100::tQLNKSession> session;
  std::unique_ptr<nQWHVT100::tQLNKWriterWithLock> writer;
  std::unique_ptr<nQWHVT100::tQLNKReaderWithLock> reader;
  nQWHVT100::iQLNKConfiguration* read = nullptr;
  /// Null in read mode.
  nQWHVT100::iQLNKConfiguration* write = nullptr;

  void release() {
    read = write = nullptr;
    reader.reset();
    writer.reset();
    session.reset();
  }
  ~tQLNKCableSessionHolder() { release(); }
};

/// Opens the bus-cable session of the context's store and takes its reader or writer lock.
void openQLNKCableSession(tQLNKCableSessionHolder& holder, const tZYSAccessorContext& context,
                          std::uint32_t writeMode, tStatus2& status);
void getQLNKCableName(tQLNKCableSessionHolder& holder, const tSSGUID& cable, tCaseInsensitiveWString& name,
                      tStatus2& status);
void getQLNKCableIDs(tQLNKCableSessionHolder& holder, std::vector<tSSGUID>& cables, tStatus2& status);
/// The store's bus object of the cable; false when there is none.
bool findQLNKBusObjectForCable(const tSSGUID& cable, nZYS::IzysStorage* storage, tSSGUID& bus,
                               tStatus2& status);
std::uint32_t getQLNKBusObjectFlag(const tZYSAccessorContext& context, const tSSGUID& bus, tStatus2& status);

class tStorageClassAccessorZYSQLNKCable final : public iStorageClassAccessorZYS {
 public:
  constexpr tStorageClassAccessorZYSQLNKCable() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& cable, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// Every device that 9543 names must be stored (else the store's code for an unknown object), before
  /// anything is written to the bus-cable library, which nothing reverts.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& cable, const tPropertyBag& bag,
                        tStatus2& status) const override;
  /// The cable of the bag's name, or a new one; the same check of 9543 comes first.
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  /// Removes the bus object only: the cable stays in the bus-cable library.
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& cable,
                    tStatus2& status) const override;
};

/// Brings the local store's object of the cable up to date: its name and 9544. A cable that the store
/// does not hold is no error. `text` is not used.
void updateQLNKCableObjects(const tSSGUID& cable, const char16_t* text, const char16_t* name,
                            std::uint32_t value, tStatus2& status);

}  // namespace nQWMS100

/// Called by the bus-cable library after its configuration changed; the outcome is left in `status`.
extern "C" void observeQLNKConfigurationChange(const tSSGUID* cable, const char16_t* text,
                                               const char16_t* name, std::uint32_t value,
                                               nQWHVT100::tStatusRecord* status);
