#include "qwdpai/sessions/configUISessions.h"

#include <memory>

#include "qwdpai/handles.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwms/configUI/tConfigUIStorageSessionAccessor.h"
#include "qwms/tokens/nStorageTokenManagers.h"

namespace nQWDPAI100 {

using nHandles::copyName;
using nQWMS100::tConfigUISessionShare;
using nQWMS100::tConfigUIStorageSessionAccessor;
using nQWMS100::nStorageTokenManagers::getConfigUISessionTokenManager;

namespace {

/// A share of the token's session, taken under the manager's lock; null with -50020 for an unknown token.
tConfigUISessionShare lookUp(std::uint32_t token, tStatus2& status) {
  tConfigUISessionShare found;
  if (status.isFatal()) return found;
  getConfigUISessionTokenManager().withObject(
      token, [&](tConfigUISessionShare& share) { found = share; }, status);
  return found;
}

}  // namespace

std::uint32_t getConfigUISession(const char16_t* url, std::uint32_t makeCopy, tStatus2& status) {
  if (status.isFatal()) return 0;
  auto session = std::make_unique<tConfigUISessionShare>(
      std::make_shared<tConfigUIStorageSessionAccessor>(copyName(url), makeCopy, status));
  if (status.isFatal()) return 0;
  auto& manager = getConfigUISessionTokenManager();
  const std::uint32_t token = manager.add(session.get(), status);
  if (status.isFatal()) return manager.noToken();
  session.release();
  return token;
}

void releaseConfigUISession(std::uint32_t token, tStatus2&) {
  tStatus2 releasing;
  // The registry's share goes here; a call still working on the session holds its own.
  std::unique_ptr<tConfigUISessionShare> share(getConfigUISessionTokenManager().release(token, releasing));
}

std::uint32_t getConfigUISourceStorageSessionToken(std::uint32_t token, tStatus2& status) {
  const tConfigUISessionShare session = lookUp(token, status);
  return session ? session->getSourceStorageSessionToken(status) : 0;
}

void createNewObjectForInMemoryStorageSession(std::uint32_t token, const tSSRawGUID& classID,
                                              const tSSRawGUID& parent,
                                              nQWKVRA100::tStorageClass storageClass, std::uint32_t simulated,
                                              std::uint32_t slot, tSSRawGUID& object, tStatus2& status) {
  if (const tConfigUISessionShare session = lookUp(token, status))
    object =
        session->createNewObjectForInMemoryStorage(classID, parent, storageClass, simulated, slot, status);
}

void getMatchingGUIDFromInMemoryStorage(std::uint32_t token, const tSSRawGUID& source, tSSRawGUID& copy,
                                        tStatus2& status) {
  if (const tConfigUISessionShare session = lookUp(token, status))
    copy = session->getMatchingObjectGUIDFromInMemoryStorage(source, status);
}

void deleteObjectFromSourceStorage(std::uint32_t token, const tSSRawGUID& source, tStatus2& status) {
  if (const tConfigUISessionShare session = lookUp(token, status))
    session->deleteObjectFromSourceStorage(source, status);
}

void renameObjectInSourceStorage(std::uint32_t token, const tSSRawGUID& source, const char16_t* name,
                                 tStatus2& status) {
  if (const tConfigUISessionShare session = lookUp(token, status))
    session->renameObjectInSourceStorage(source, copyName(name), status);
}

void saveObjectInSourceStorage(std::uint32_t token, const tSSRawGUID& copy, tSSRawGUID& source,
                               tStatus2& status) {
  const tConfigUISessionShare session = lookUp(token, status);
  if (!session) return;
  tSSGUID saved;
  session->saveObject(copy, saved, status);
  if (status.isNotFatal()) source = saved;
}

void setInMemoryStorageAttributeU32(std::uint32_t token, const tSSRawGUID& copy,
                                    nQWKVRA100::tAttributeID attribute, std::uint32_t value,
                                    tStatus2& status) {
  if (const tConfigUISessionShare session = lookUp(token, status))
    session->setInMemoryStorageAttributeU32(copy, attribute, value, status);
}

void setDefaultNameForPXIDevice(std::uint32_t token, const tSSRawGUID& copy, std::int32_t chassis,
                                std::int32_t slot, tStatus2& status) {
  if (const tConfigUISessionShare session = lookUp(token, status))
    session->setDefaultNameForPXIDevice(copy, chassis, slot, status);
}

void checkName(const char16_t* name, tUsageType usage, tStatus2& status) {
  if (status.isFatal()) return;
  std::int32_t kind = 0;
  if (usage == tUsageType::Kind1) kind = 1;
  if (usage == tUsageType::Kind2) kind = 5;
  nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName(nHandles::copyText(name), kind, status);
}

}  // namespace nQWDPAI100
