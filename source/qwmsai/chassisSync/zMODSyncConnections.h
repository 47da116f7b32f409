#pragma once

/// The synchronisation connections between the ports of modular-chassis modules, as a configuration store
/// keeps them: attribute 12296 of every module whose class has ports holds, per port, the name of the port
/// cabled to it ("Mod2/port0"), or "None"; an empty entry is not cabled either. Both ends of a connection
/// are stored. As text a connection list is port names separated by ",", taken in consecutive pairs. Every
/// list that is returned is in normal form: a pair whose first port is port 0 comes swapped.
///
/// Every function takes the status last and does nothing when it already holds an error. Each exported one
/// takes a session of the store and gives it back before it returns.

#include <cstdint>
#include <vector>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/tURL.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {
class tStorageSessionReaderWithLock;
class tStorageSessionWriterWithLock;
}  // namespace nQWMS100

namespace nQWMSAI100 {

using nQWDCL100::tSyncPortSet;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWMS100::tStorageSessionReaderWithLock;
using nQWMS100::tStorageSessionWriterWithLock;
using nQWSDX100::tStatus2;
using tPortNames = std::vector<tCaseInsensitiveWString>;

/// Every stored connection of the store, each once, from the end that comes first in module and port order.
void getZMODSyncConnections(const nQWMS100::tURL& url, tCaseInsensitiveWString& connections,
                            tStatus2& status);
void getZMODSyncConnections(tCaseInsensitiveWString& connections, tStatus2& status);
/// Stores the connections on both ends, first clearing whatever either port was cabled to, and saves the
/// store when anything changed. A failure saves nothing.
void addZMODSyncConnections(const nQWMS100::tURL& url, const tCaseInsensitiveWString& connections,
                            tStatus2& status);
void addZMODSyncConnections(const tCaseInsensitiveWString& connections, tStatus2& status);
/// Removes connections stored between the two ports of each pair and saves the store when anything
/// changed; a pair cabled elsewhere is left with the warning 200059.
void removeZMODSyncConnections(const nQWMS100::tURL& url, const tCaseInsensitiveWString& connections,
                               tStatus2& status);
void removeZMODSyncConnections(const tCaseInsensitiveWString& connections, tStatus2& status);

/// The number of synchronisation ports of a stored module's class.
std::uint32_t getZMODSyncPortCount(const tStorageSessionReaderWithLock& reader, const tSSGUID& module,
                                   tStatus2& status);
/// The same for the module of that name.
std::uint32_t getZMODSyncPortCountByName(const tStorageSessionReaderWithLock& reader,
                                         const tCaseInsensitiveWString& module, tStatus2& status);
/// Inserts the names of all the module's ports.
void addZMODSyncPortsOfModule(const tStorageSessionReaderWithLock& reader, const tSSGUID& module,
                              tSyncPortSet& ports, tStatus2& status);
/// Appends the stored connections that touch the ports, as consecutive pairs, each once.
void getStoredZMODSyncConnections(const tStorageSessionReaderWithLock& reader, const tSyncPortSet& ports,
                                  tPortNames& connections, tStatus2& status);
/// Checks that the names pair up and brings every pair into normal form.
void normalizeZMODSyncConnectionPairs(tPortNames& connections, tStatus2& status);
/// Joins the names with ", ".
void joinZMODSyncConnections(const tPortNames& connections, tCaseInsensitiveWString& text, tStatus2& status);
/// True when anything was written. An error leaves the pairs written before it in the writer.
bool addZMODSyncConnectionPairs(tStorageSessionWriterWithLock& writer, const tPortNames& connections,
                                tStatus2& status);
bool removeZMODSyncConnectionPairs(tStorageSessionWriterWithLock& writer, const tPortNames& connections,
                                   tStatus2& status);

}  // namespace nQWMSAI100
