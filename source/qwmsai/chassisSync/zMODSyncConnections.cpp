#include "qwmsai/chassisSync/zMODSyncConnections.h"

#include <map>
#include <utility>

#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/modularChassisSync.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/listFunctions.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRA100::tStorageClass;
using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::makePortName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::parsePortName;
using tString = tCaseInsensitiveWString;

constexpr std::u16string_view kNotCabled = u"None";

/// "None" and the empty entry both say that a port is not cabled.
bool isNotCabled(const tString& entry) { return entry.empty() || entry == tString(kNotCabled); }

/// One end of a pair: the port, its module and the module's stored connections.
struct tPortEnd {
  tString port;
  tString module;
  std::uint32_t number = 0;
  tSSGUID guid{};
  std::vector<tString> links;

  const tString& entry() const { return links[number]; }
};

/// -200077 naming the module, attribute 12296, the port and the port numbers that the module has.
void raisePortOutOfRange(tStatus2& status, const tString& module, const tString& port, std::size_t count) {
  std::vector<std::uint32_t> numbers(count);
  for (std::uint32_t i = 0; i < numbers.size(); ++i) numbers[i] = i;
  raise(status, kErrorValueOutOfRange,
        {{kUsageDevice, module},
         {kUsageAttribute, tPropertyID{kAttrModulePortLinks}},
         {kUsagePortLink, port},
         {kUsageNumberList, numbers}});
}

/// The module of that name, and the port count of its class.
std::uint32_t findModule(const tStorageSessionReaderWithLock& reader, const tString& module, tSSGUID& guid,
                         tStatus2& status) {
  reader.getObjectGUIDFromName(tStorageClass::ZMODModule, module, guid, status);
  return getZMODSyncPortCount(reader, guid, status);
}

/// Finds the port's module, which must have ports.
bool findPortedModule(const tStorageSessionReaderWithLock& reader, tPortEnd& end, tStatus2& status) {
  if (status.isFatal()) return false;
  if (findModule(reader, end.module, end.guid, status) != 0) return true;
  if (status.isNotFatal()) raise(status, kErrorNoSyncPortNamed, {{kUsageDevice, end.module}});
  return false;
}

/// Reads the module's connections; the port must be one of them.
bool readLinks(const tStorageSessionReaderWithLock& reader, tPortEnd& end, tStatus2& status) {
  if (status.isFatal()) return false;
  reader.getAttributeStringVtr(end.guid, kAttrModulePortLinks, end.links, status);
  if (status.isFatal()) return false;
  if (end.number < end.links.size()) return true;
  raisePortOutOfRange(status, end.module, end.port, end.links.size());
  return false;
}

/// Parses a name of a connection list into its module and number; a name that is no port name is refused
/// naming it, so that the caller learns which entry of the list is wrong.
void parseListedPort(const tString& name, tPortEnd& end, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 parsing;
  tString remainder;
  parsePortName(name, end.module, remainder, end.number, parsing);
  if (parsing.code == kErrorPortNameInvalid)
    return raise(status, kErrorPortNameInvalid, {{kUsagePortLink, name}});
  merge(status, parsing);
}

/// Both ends of the pair: both names parsed, then both modules checked for ports, then both modules'
/// connections read.
bool readPair(const tStorageSessionReaderWithLock& reader, const tString& first, const tString& second,
              tPortEnd& a, tPortEnd& b, tStatus2& status) {
  if (status.isFatal()) return false;
  a.port = first;
  b.port = second;
  parseListedPort(first, a, status);
  parseListedPort(second, b, status);
  return findPortedModule(reader, a, status) && findPortedModule(reader, b, status) &&
         readLinks(reader, a, status) && readLinks(reader, b, status);
}

/// Sets the entries of both ends and writes them; two ports of one module go into one vector and one write.
void writePair(tStorageSessionWriterWithLock& writer, tPortEnd& a, const tString& entryOfA, tPortEnd& b,
               const tString& entryOfB, tStatus2& status) {
  if (a.guid == b.guid) {
    a.links[a.number] = entryOfA;
    a.links[b.number] = entryOfB;
    writer.setAttributeStringVtr(a.guid, kAttrModulePortLinks, a.links, status);
    return;
  }
  a.links[a.number] = entryOfA;
  b.links[b.number] = entryOfB;
  writer.setAttributeStringVtr(a.guid, kAttrModulePortLinks, a.links, status);
  writer.setAttributeStringVtr(b.guid, kAttrModulePortLinks, b.links, status);
}

/// -201451 naming the last name when the names do not pair up.
bool pairsUp(const tPortNames& connections, tStatus2& status) {
  if (connections.size() % 2 == 0) return true;
  raise(status, kErrorOddSyncPortCount, {{kUsagePortLink, connections.back()}});
  return false;
}

enum class tPairChange { add, remove };

/// Splits the text, runs the pair operation in a writer of the store and saves what it changed.
void changeStoredPairs(const nQWMS100::tURL& url, const tString& text, tPairChange change, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionPtr session(url, status);
  if (status.isFatal()) return;
  tStorageSessionWriterWithLock writer(session.get(), status);
  tPortNames names;
  cpStringWcToVector(text, names, status);
  const bool changed = change == tPairChange::add ? addZMODSyncConnectionPairs(writer, names, status)
                                                  : removeZMODSyncConnectionPairs(writer, names, status);
  if (changed && status.isNotFatal()) writer.save(status);
}

}  // namespace

std::uint32_t getZMODSyncPortCount(const tStorageSessionReaderWithLock& reader, const tSSGUID& module,
                                   tStatus2& status) {
  if (status.isFatal()) return 0;
  nQWMS100::tURL host;
  reader.getHostURL(host, status);
  tSSGUID classID{};
  reader.getClassIDForObject(module, classID, status);
  std::uint32_t count = 0;
  nQWMS100::tCapabilitiesAccessor::getClassU32Attribute(host, classID, kAttrModulePortCount, count, status);
  return status.isFatal() ? 0 : count;
}

std::uint32_t getZMODSyncPortCountByName(const tStorageSessionReaderWithLock& reader, const tString& module,
                                         tStatus2& status) {
  if (status.isFatal()) return 0;
  tSSGUID guid{};
  return findModule(reader, module, guid, status);
}

void addZMODSyncPortsOfModule(const tStorageSessionReaderWithLock& reader, const tSSGUID& module,
                              tSyncPortSet& ports, tStatus2& status) {
  if (status.isFatal()) return;
  const std::uint32_t count = getZMODSyncPortCount(reader, module, status);
  tString name;
  reader.getName(module, name, status);
  for (std::uint32_t number = 0; number < count && status.isNotFatal(); ++number) {
    tString port;
    makePortName(name, number, port, status);
    if (status.isNotFatal()) ports.insert(std::move(port));
  }
}

void getStoredZMODSyncConnections(const tStorageSessionReaderWithLock& reader, const tSyncPortSet& ports,
                                  tPortNames& connections, tStatus2& status) {
  if (status.isFatal()) return;
  // A port is visited once; the far end of a connection found is taken out, so that it is not reported
  // again from there.
  tSyncPortSet toVisit = ports;
  for (auto port = toVisit.begin(); port != toVisit.end(); ++port) {
    tString module, remainder;
    std::uint32_t number = 0;
    parsePortName(*port, module, remainder, number, status);
    tSSGUID guid{};
    reader.getObjectGUIDFromName(tStorageClass::ZMODModule, module, guid, status);
    std::vector<tString> links;
    reader.getAttributeStringVtr(guid, kAttrModulePortLinks, links, status);
    if (status.isFatal()) return;
    if (links.empty()) continue;
    if (number >= links.size()) return raisePortOutOfRange(status, module, *port, links.size());
    const tString& entry = links[number];
    if (isNotCabled(entry)) continue;
    connections.push_back(*port);
    connections.push_back(entry);
    if (entry != *port) toVisit.erase(entry);
  }
}

void normalizeZMODSyncConnectionPairs(tPortNames& connections, tStatus2& status) {
  if (status.isFatal() || !pairsUp(connections, status)) return;
  for (std::size_t first = 0; first < connections.size() && status.isNotFatal(); first += 2) {
    tString module, remainder;
    std::uint32_t number = 1;
    parsePortName(connections[first], module, remainder, number, status);
    if (status.isNotFatal() && number == 0) std::swap(connections[first], connections[first + 1]);
  }
}

void joinZMODSyncConnections(const tPortNames& connections, tString& text, tStatus2& status) {
  cpVectorToStringWc(connections, text, status);
}

bool addZMODSyncConnectionPairs(tStorageSessionWriterWithLock& writer, const tPortNames& connections,
                                tStatus2& status) {
  if (status.isFatal() || !pairsUp(connections, status)) return false;
  bool written = false;
  for (std::size_t first = 0; first < connections.size(); first += 2) {
    const tString& aName = connections[first];
    const tString& bName = connections[first + 1];
    tPortEnd a, b;
    if (!readPair(writer, aName, bName, a, b, status)) break;
    // Clear both ends of what either port was cabled to, so that no port is left pointing at one that
    // points elsewhere.
    tPortNames existing;
    if (!isNotCabled(a.entry())) existing.insert(existing.end(), {aName, a.entry()});
    if (!isNotCabled(b.entry())) existing.insert(existing.end(), {bName, b.entry()});
    if (!existing.empty()) {
      written = removeZMODSyncConnectionPairs(writer, existing, status) || written;
      if (!readPair(writer, aName, bName, a, b, status)) break;
    }
    writePair(writer, a, bName, b, aName, status);
    if (status.isFatal()) break;
    written = true;
  }
  return written;
}

bool removeZMODSyncConnectionPairs(tStorageSessionWriterWithLock& writer, const tPortNames& connections,
                                   tStatus2& status) {
  if (status.isFatal() || !pairsUp(connections, status)) return false;
  bool written = false;
  for (std::size_t first = 0; first < connections.size(); first += 2) {
    const tString& aName = connections[first];
    const tString& bName = connections[first + 1];
    tPortEnd a, b;
    if (!readPair(writer, aName, bName, a, b, status)) break;
    if (isNotCabled(a.entry()) && isNotCabled(b.entry())) continue;
    if (a.entry() == bName && b.entry() == aName) {
      writePair(writer, a, tString(kNotCabled), b, tString(kNotCabled), status);
      if (status.isFatal()) break;
      written = true;
      continue;
    }
    if (status.code == 0)
      raise(status, kWarningSyncPortsNotConnected, {{kUsagePortLink, aName}, {kUsagePortLink, bName}});
  }
  return written;
}

void getZMODSyncConnections(const nQWMS100::tURL& url, tString& connections, tStatus2& status) {
  if (status.isFatal()) return;
  connections.clear();
  tPortNames found;
  {
    nQWMS100::tStorageSessionPtr session(url, status);
    if (status.isFatal()) return;
    tStorageSessionReaderWithLock reader(session.get(), status);
    std::vector<tSSGUID> modules;
    reader.appendObjectsForStorageClass(tStorageClass::ZMODModule, modules, status);
    // Each connection is listed from the end met first; the map holds the ports listed so far.
    std::map<tString, tString> reported;
    for (const tSSGUID& module : modules) {
      if (getZMODSyncPortCount(reader, module, status) == 0) continue;
      std::vector<tString> links;
      tString name;
      reader.getAttributeStringVtr(module, kAttrModulePortLinks, links, status);
      reader.getName(module, name, status);
      if (status.isFatal()) return;
      for (std::uint32_t number = 0; number < links.size(); ++number) {
        const tString& entry = links[number];
        if (isNotCabled(entry) || reported.contains(entry)) continue;
        tString port;
        makePortName(name, number, port, status);
        if (status.isFatal()) return;
        if (reported.contains(port)) continue;
        reported.emplace(port, entry);
        found.push_back(port);
        found.push_back(entry);
      }
    }
  }
  if (found.empty() || status.isFatal()) return;
  normalizeZMODSyncConnectionPairs(found, status);
  joinZMODSyncConnections(found, connections, status);
}

void getZMODSyncConnections(tString& connections, tStatus2& status) {
  getZMODSyncConnections(nQWMS100::tURL(), connections, status);
}

void addZMODSyncConnections(const nQWMS100::tURL& url, const tString& connections, tStatus2& status) {
  changeStoredPairs(url, connections, tPairChange::add, status);
}

void addZMODSyncConnections(const tString& connections, tStatus2& status) {
  addZMODSyncConnections(nQWMS100::tURL(), connections, status);
}

void removeZMODSyncConnections(const nQWMS100::tURL& url, const tString& connections, tStatus2& status) {
  changeStoredPairs(url, connections, tPairChange::remove, status);
}

void removeZMODSyncConnections(const tString& connections, tStatus2& status) {
  removeZMODSyncConnections(nQWMS100::tURL(), connections, status);
}

}  // namespace nQWMSAI100
