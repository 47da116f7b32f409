#pragma once

/// Store queries and device-state questions that the hardware class accessors and the bus strategies
/// share. Stateless; every function takes the status last and does nothing when it holds an error.

#include <cstdint>
#include <vector>

#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "zys/interfaces.h"

namespace nQWMS100 {

namespace sharedZYSObjectQueries {

/// Runs a prepared query and replaces `objects` by the GUIDs it yields, in the store's order.
void findObjectsOfClass(nZYS::IzysStorage* storage, nZYS::IzysQuery* query, std::vector<tSSGUID>& objects,
                        tStatus2& status);
/// Hands {GUID, device identifier} of every object of the class (and the classes derived from it) to the
/// adder; with `byName` non-zero only those whose name tag equals `name`.
void listDeviceIdentifiersOfClass(const tZYSAccessorContext& context, const tSSGUID& classID,
                                  std::uint32_t byName, const tCaseInsensitiveWString& name,
                                  tObjectIDNamePairAdder& adder, tStatus2& status);
/// Whether the object's class is of the boot-loader kind on the store's host; a failed question is 0.
std::uint32_t isClassAvailableOnHost(nQWTVC100::tTVCConfiguration& configuration, const tSSGUID& object,
                                     tStatus2& status);
/// Phantom, and either not temporary or of a class available on the host.
std::uint32_t isPhantomDevice(nQWTVC100::tTVCConfiguration& configuration, const tSSGUID& object,
                              tStatus2& status);
/// Phantom, temporary, and of a class not available on the host.
std::uint32_t isTemporaryPhantomDevice(nQWTVC100::tTVCConfiguration& configuration, const tSSGUID& object,
                                       tStatus2& status);
/// The storage URL of the store's host: "127.0.0.1" for this machine.
void getHostURLForObject(const tZYSAccessorContext& context, tURL& url, tStatus2& status);

}  // namespace sharedZYSObjectQueries

/// Keeps the GUID of the last item it is given.
class tDeviceIDForNameQuery final : public tObjectIDNamePairAdder {
 public:
  explicit tDeviceIDForNameQuery(tSSGUID& found) : _found(found) {}
  void add(const tObjectIDNamePair& item, tStatus2& status) override;
  bool found() const { return _wasFound != 0; }

 private:
  tSSGUID& _found;
  std::uint32_t _wasFound = 0;
};

}  // namespace nQWMS100
