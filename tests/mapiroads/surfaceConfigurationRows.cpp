// The rows of the configuration interface: storage URLs, sessions, readers and writers of stored objects,
// device queries, calibration by URL, chassis synchronisation and configuration-UI sessions.

#include "exportedSurface.h"
#include "qwdpai/configurationSessions.h"
#include "qwdpai/devices/calibration.h"
#include "qwdpai/devices/deviceQueries.h"
#include "qwdpai/devices/projectURLs.h"
#include "qwdpai/objects/storedObjects.h"
#include "qwdpai/objects/typedProperties.h"
#include "qwdpai/sessions/chassisSynchronization.h"
#include "qwdpai/sessions/configUISessions.h"
#include "qwkvra/storageClasses.h"

namespace mapiroads::surface {
namespace {

namespace api = nQWDPAI100;
using api::tReader;
using api::tWriter;
using tClass = nQWKVRA100::tStorageClass;

constexpr std::int32_t kMissingObject = -50004;
constexpr tSSGUID kNoObject{0x0BADF00D, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};

template <class T>
struct tIgnore final : nQWMEL200::iItemAdder<T> {
  void add(const T&, tStatus2&) override {}
};

/// A null handle and one that was never handed out: -50004, and nothing is followed.
template <class Handle>
std::vector<tProbe> handles(std::function<void(Handle*, tScene&, tStatus2&)> call) {
  return {{"a null handle", [call](tScene& scene, tStatus2& s) { call(nullptr, scene, s); },
           tAnswer::kRefused, kMissingObject},
          {"a handle never handed out",
           [call](tScene& scene, tStatus2& s) { call(reinterpret_cast<Handle*>(&scene.device), scene, s); },
           tAnswer::kRefused, kMissingObject}};
}
using tReaderCall = std::function<void(tReader*, tScene&, tStatus2&)>;
using tWriterCall = std::function<void(tWriter*, tScene&, tStatus2&)>;

/// An object that the store does not hold: refused.
tProbe unknownObject(std::function<void(tScene&, const tSSGUID&, tStatus2&)> call) {
  return {"an object that is not stored", [call](tScene& scene, tStatus2& s) { call(scene, kNoObject, s); }};
}

tRow readerRow(const char* function, std::function<void(tReader*, const tSSGUID&, tStatus2&)> call) {
  return row(
      function,
      {handles<tReader>([call](tReader* r, tScene& scene, tStatus2& s) { call(r, scene.device, s); }),
       {unknownObject([call](tScene& scene, const tSSGUID& g, tStatus2& s) { call(scene.reader, g, s); })}});
}
tRow writerRow(const char* function, std::function<void(tWriter*, const tSSGUID&, tStatus2&)> call) {
  return row(
      function,
      {handles<tWriter>([call](tWriter* w, tScene& scene, tStatus2& s) { call(w, scene.device, s); }),
       {unknownObject([call](tScene& scene, const tSSGUID& g, tStatus2& s) { call(scene.writer, g, s); })}});
}
tRow urlRow(const char* function, std::function<void(const char16_t*, tStatus2&)> call) {
  return row(function, {texts("text", kEmptyText | kNoLeadingSlash,
                              [call](tScene&, const tCaseInsensitiveWString& v, tStatus2& s) {
                                call(std::u16string(v.view()).c_str(), s);
                              })});
}
tRow tokenRow(const char* function, std::function<void(std::uint32_t, tStatus2&)> call) {
  return row(function,
             {{{"a token never handed out", [call](tScene&, tStatus2& s) { call(0x7FFFFFF0u, s); }}}});
}

}  // namespace

std::vector<tRow> configurationRows() {
  std::vector<tRow> rows;
  api::nInternalItemAdders::tWCharItemAdder* none = nullptr;
  (void)none;
  const auto text = [](auto call) {
    return [call](const char16_t* v, tStatus2& s) {
      api::nInternalItemAdders::tWCharItemAdder adder;
      call(v, adder, s);
    };
  };
  // Storage URLs: a host that is no host is refused.
  rows.push_back(row("constructLocalZYSGlobalSystemStorageURL",
                     {{fixed("this machine", tAnswer::kAccepted, std::nullopt, [](tScene&, tStatus2& s) {
                       api::nInternalItemAdders::tWCharItemAdder adder;
                       api::constructLocalZYSGlobalSystemStorageURL(adder, s);
                       if (adder.text() != u"127.0.0.1")
                         s.setCodeByRule(-1, "sweep", "another host", 0, nullptr);
                     })}}));
  rows.push_back(urlRow("constructZYSGlobalSystemStorageURL", text(api::constructZYSGlobalSystemStorageURL)));
  rows.push_back(urlRow("createZYSGlobalSystemStorageURL", text(api::createZYSGlobalSystemStorageURL)));
  rows.push_back(
      urlRow("constructInMemoryStorageSingletonURL", text(api::constructInMemoryStorageSingletonURL)));
  rows.push_back(urlRow("createInMemoryStorageSingletonURL", text(api::createInMemoryStorageSingletonURL)));
  rows.push_back(urlRow("constructINIFileStorageURL", text(api::constructINIFileStorageURL)));
  rows.push_back(
      urlRow("constructTabDelimitedTXTFileStorageURL", text(api::constructTabDelimitedTXTFileStorageURL)));
  rows.push_back(urlRow("constructInMemoryStorageURL", [](const char16_t* v, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder adder;
    api::constructInMemoryStorageURL(kNoObject, v, adder, s);
  }));
  for (const char* function : {"constructZYSOfflineStorageURL", "createZYSOfflineStorageURL"}) {
    const bool construct = std::string(function).starts_with("construct");
    rows.push_back(row(function, {{fixed("a store GUID", tAnswer::kAccepted, std::nullopt,
                                         [construct](tScene&, tStatus2& s) {
                                           api::nInternalItemAdders::tWCharItemAdder adder;
                                           construct ? api::constructZYSOfflineStorageURL(kNoObject, adder, s)
                                                     : api::createZYSOfflineStorageURL(kNoObject, adder, s);
                                           if (s.code >= 0 && adder.text().empty())
                                             s.setCodeByRule(-1, "sweep", "no URL", 0, nullptr);
                                         })}}));
  }
  // Sessions.
  rows.push_back(urlRow("getSession", [](const char16_t* v, tStatus2& s) {
    nQWMS100::iStorageSession* session = api::getSession(v, s);
    tStatus2 releasing;
    api::releaseSession(session, releasing);
  }));
  rows.push_back(
      row("releaseSession", {{fixed("a null session", tAnswer::kAccepted, 0,
                                    [](tScene&, tStatus2& s) { api::releaseSession(nullptr, s); })}}));
  rows.push_back(
      row("setConfigSessionManager", {{fixed("none", tAnswer::kAccepted, 0, [](tScene&, tStatus2&) {})}}));
  rows.push_back(urlRow("deleteAPIConfigSessionForProjectURL", [](const char16_t* v, tStatus2& s) {
    api::deleteAPIConfigSessionForProjectURL(v, s);
  }));
  const auto sessionRow = [](const char* function,
                             std::function<void(nQWMS100::iStorageSession*, tStatus2&)> call) {
    return row(function, {{fixed("a null session", tAnswer::kRefused, std::nullopt,
                                 [call](tScene&, tStatus2& s) { call(nullptr, s); }),
                           fixed("an address that is no session", tAnswer::kRefused, std::nullopt,
                                 [call](tScene& scene, tStatus2& s) {
                                   call(reinterpret_cast<nQWMS100::iStorageSession*>(&scene.device), s);
                                 })}});
  };
  rows.push_back(sessionRow("beginReadOperation", [](nQWMS100::iStorageSession* session, tStatus2& s) {
    tStatus2 ending;
    api::endReadOperation(api::beginReadOperation(session, s), ending);
  }));
  rows.push_back(sessionRow("beginWriteOperation", [](nQWMS100::iStorageSession* session, tStatus2& s) {
    tStatus2 ending;
    api::endWriteOperation(api::beginWriteOperation(session, s), ending);
  }));
  rows.push_back(sessionRow("setTargetHostnameForAssistantInSession",
                            [](nQWMS100::iStorageSession* session, tStatus2& s) {
                              std::uint32_t value = 0;
                              api::setTargetHostnameForAssistantInSession(session, u"Dev9", value, s);
                            }));
  rows.push_back(sessionRow("getTargetHostnameForAssistantInSession",
                            [](nQWMS100::iStorageSession* session, tStatus2& s) {
                              api::nInternalItemAdders::tWCharItemAdder adder;
                              api::getTargetHostnameForAssistantInSession(session, adder, s);
                            }));
  rows.push_back(sessionRow("translateGUIBlobIDToObjectIDForSession",
                            [](nQWMS100::iStorageSession* session, tStatus2& s) {
                              tSSGUID object{};
                              api::translateGUIBlobIDToObjectIDForSession(session, kNoObject, object, s);
                            }));
  rows.push_back(sessionRow("getGUIBlobIDForSession", [](nQWMS100::iStorageSession* session, tStatus2& s) {
    tSSGUID blob{};
    api::getGUIBlobIDForSession(session, tClass::Device, u"Dev1", blob, s);
  }));
  rows.push_back(sessionRow(
      "getIzyStoragePtrForSession",
      [](nQWMS100::iStorageSession* session, tStatus2& s) { api::getIzyStoragePtrForSession(session, s); }));
  rows.push_back(sessionRow("getTVCConfigPtrForSession", [](nQWMS100::iStorageSession* session, tStatus2& s) {
    api::getTVCConfigPtrForSession(session, s);
  }));
  rows.push_back(
      sessionRow("getTVCConfigHandleForSession", [](nQWMS100::iStorageSession* session, tStatus2& s) {
        api::getTVCConfigHandleForSession(session, s);
      }));
  rows.push_back(row("endReadOperation", {handles<tReader>([](tReader* r, tScene&, tStatus2& s) {
                       if (r)
                         api::endReadOperation(r, s);
                       else
                         s.setCodeByRule(kMissingObject, "sweep", "null is ignored", 0, nullptr);
                     })}));
  rows.push_back(row("endWriteOperation", {handles<tWriter>([](tWriter* w, tScene&, tStatus2& s) {
                       if (w)
                         api::endWriteOperation(w, s);
                       else
                         s.setCodeByRule(kMissingObject, "sweep", "null is ignored", 0, nullptr);
                     })}));
  rows.push_back(row("getLastChangeNumber", {handles<tReader>([](tReader* r, tScene&, tStatus2& s) {
                       api::getLastChangeNumber(r, s);
                     })}));
  rows.push_back(row("save", {handles<tWriter>([](tWriter* w, tScene&, tStatus2& s) { api::save(w, s); })}));
  rows.push_back(
      row("revert", {handles<tWriter>([](tWriter* w, tScene&, tStatus2& s) { api::revert(w, s); })}));

  // Stored objects through a reader.
  rows.push_back(readerRow("getStorageClassForObject", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::getStorageClassForObject(r, g, s);
  }));
  rows.push_back(readerRow("getClassIDForObject", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tSSGUID c{};
    api::getClassIDForObject(r, g, c, s);
  }));
  rows.push_back(readerRow("getObjectParent", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tSSGUID p{};
    api::getObjectParent(r, g, p, s);
  }));
  rows.push_back(readerRow("getDependencies", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<tSSGUID> a;
    api::getDependencies(r, g, a, s);
  }));
  rows.push_back(readerRow("getObjectChildren", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<tSSGUID> a;
    api::getObjectChildren(r, g, a, s);
  }));
  rows.push_back(readerRow("appendDependentObjects", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<tSSGUID> a;
    api::appendDependentObjects(r, g, tClass::Device, a, s);
  }));
  rows.push_back(readerRow("getObjectName", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getObjectName(r, g, a, s);
  }));
  rows.push_back(readerRow("isObjectSimulated", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::isObjectSimulated(r, g, s);
  }));
  rows.push_back(readerRow("isObjectOSDiscovered", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::isObjectOSDiscovered(r, g, s);
  }));
  rows.push_back(readerRow("isObjectInInvalidState", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tStatus2 reason;
    api::isObjectInInvalidState(r, g, reason, s);
  }));
  rows.push_back(readerRow("getObjectProperties", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<tAttributeID> a;
    api::getObjectProperties(r, g, a, s);
  }));
  rows.push_back(readerRow("getObjectProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getObjectProperty(r, g, 6390, 0, 0, u".", u",", a, s);
  }));
  rows.push_back(readerRow("saveCfgToIniFile", [](tReader* r, const tSSGUID&, tStatus2& s) {
    if (r && reinterpret_cast<const void*>(r) != nullptr)
      api::saveCfgToIniFile(r, u"", s);
    else
      api::saveCfgToIniFile(r, u"sweep.ini", s);
  }));
  const auto namedRow = [](const char* function,
                           std::function<void(tReader*, const char16_t*, tStatus2&)> call) {
    return row(function,
               {handles<tReader>([call](tReader* r, tScene&, tStatus2& s) { call(r, u"Dev1", s); })});
  };
  rows.push_back(namedRow("getAllObjectIDsForClass", [](tReader* r, const char16_t*, tStatus2& s) {
    tIgnore<tSSGUID> a;
    api::getAllObjectIDsForClass(r, tClass::Device, a, s);
  }));
  rows.push_back(namedRow("getAllObjectNamesForClass", [](tReader* r, const char16_t*, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getAllObjectNamesForClass(r, tClass::Device, a, s);
  }));
  rows.push_back(namedRow("getObjectIDForName", [](tReader* r, const char16_t* n, tStatus2& s) {
    tSSGUID g{};
    api::getObjectIDForName(r, tClass::Device, n, g, s);
  }));
  rows.push_back(
      namedRow("getObjectGUIDFromNameAndNamespace", [](tReader* r, const char16_t* n, tStatus2& s) {
        tSSGUID g{};
        api::getObjectGUIDFromNameAndNamespace(r, tClass::Device, n, g, s);
      }));
  rows.push_back(namedRow("getUniqueName", [](tReader* r, const char16_t* n, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getUniqueName(r, tClass::Device, n, a, s);
  }));
  rows.push_back(namedRow("isNameInUse", [](tReader* r, const char16_t* n, tStatus2& s) {
    tSSGUID g{};
    api::isNameInUse(r, tClass::Device, n, g, s);
  }));

  // Stored objects through a writer. A device's name follows the rule for names of stored devices.
  const auto deviceName = [](tScene& scene) {
    nQWDPAI100::nInternalItemAdders::tWCharItemAdder name;
    tStatus2 reading;
    api::getObjectName(scene.writer, scene.device, name, reading);
    return std::string(name.text().begin(), name.text().end());
  };
  tRow naming = writerRow("setObjectName", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectName(w, g, u"Dev5", 1, s);
  });
  for (const char16_t* hostile : {u"", u"a/b", u"has space"}) {
    tProbe probe = fixed(
        "device name \"" + std::string(hostile, hostile + std::char_traits<char16_t>::length(hostile)) + "\"",
        tAnswer::kRefused, std::nullopt, [hostile](tScene& scene, tStatus2& s) {
          api::setObjectName(scene.writer, scene.device, hostile, 1, s);
        });
    probe.observe = deviceName;
    naming.probes.push_back(std::move(probe));
  }
  rows.push_back(std::move(naming));
  rows.push_back(row("createObject", {handles<tWriter>([](tWriter* w, tScene&, tStatus2& s) {
                       tSSGUID made{};
                       api::createObject(w, tClass::Device, 0, nullptr, nullptr, made, s);
                     })}));
  rows.push_back(writerRow("deleteObject", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    if (g != kNoObject && w) {
      tSSGUID other = kNoObject;
      api::deleteObject(w, other, 0, s);  // a handle probe must not delete Dev1
    } else {
      api::deleteObject(w, g, 0, s);
    }
  }));
  rows.push_back(writerRow("copyObject", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    tSSGUID copy{};
    api::copyObject(w, g, w, copy, s);
  }));
  rows.push_back(writerRow("setObjectProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectProperty(w, g, 6390, u"x", s);
  }));

  // Typed properties.
  rows.push_back(readerRow("getObjectBoolProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::getObjectBoolProperty(r, g, 6390, s);
  }));
  rows.push_back(readerRow("getObjectU32Property", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::getObjectU32Property(r, g, 6390, s);
  }));
  rows.push_back(readerRow("getObjectI32Property", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::getObjectI32Property(r, g, 6390, s);
  }));
  rows.push_back(readerRow("getObjectU64Property", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::getObjectU64Property(r, g, 6390, s);
  }));
  rows.push_back(readerRow("getObjectI64Property", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::getObjectI64Property(r, g, 6390, s);
  }));
  rows.push_back(readerRow("getObjectF64Property", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::getObjectF64Property(r, g, 6390, s);
  }));
  rows.push_back(readerRow("getObjectStringProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getObjectStringProperty(r, g, 6390, a, s);
  }));
  rows.push_back(readerRow("getObjectGUIDProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tSSGUID v{};
    api::getObjectGUIDProperty(r, g, 6390, v, s);
  }));
  rows.push_back(readerRow("getObjectU32VtrProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<std::uint32_t> a;
    api::getObjectU32VtrProperty(r, g, 6390, a, s);
  }));
  rows.push_back(readerRow("getObjectI32VtrProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<std::int32_t> a;
    api::getObjectI32VtrProperty(r, g, 6390, a, s);
  }));
  rows.push_back(readerRow("getObjectU64VtrProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<std::uint64_t> a;
    api::getObjectU64VtrProperty(r, g, 6390, a, s);
  }));
  rows.push_back(readerRow("getObjectI64VtrProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<std::int64_t> a;
    api::getObjectI64VtrProperty(r, g, 6390, a, s);
  }));
  rows.push_back(readerRow("getObjectF64VtrProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    tIgnore<double> a;
    api::getObjectF64VtrProperty(r, g, 6390, a, s);
  }));
  rows.push_back(readerRow("getObjectStringVtrProperty", [](tReader* r, const tSSGUID& g, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getObjectStringVtrProperty(r, g, 6390, a, s);
  }));
  rows.push_back(writerRow("setObjectU32Property", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectU32Property(w, g, 6390, 1, s);
  }));
  rows.push_back(writerRow("setObjectI32Property", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectI32Property(w, g, 6390, 1, s);
  }));
  rows.push_back(writerRow("setObjectU64Property", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectU64Property(w, g, 6390, 1, s);
  }));
  rows.push_back(writerRow("setObjectI64Property", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectI64Property(w, g, 6390, 1, s);
  }));
  rows.push_back(writerRow("setObjectF64Property", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectF64Property(w, g, 6390, 1.0, s);
  }));
  rows.push_back(writerRow("setObjectStringProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectStringProperty(w, g, 6390, u"x", s);
  }));
  rows.push_back(writerRow("setObjectGUIDProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    api::setObjectGUIDProperty(w, g, 6390, g, s);
  }));
  rows.push_back(writerRow("setObjectU32VtrProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    const std::uint32_t v = 1;
    api::setObjectU32VtrProperty(w, g, 6390, 1, &v, s);
  }));
  rows.push_back(writerRow("setObjectI32VtrProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    const std::int32_t v = 1;
    api::setObjectI32VtrProperty(w, g, 6390, 1, &v, s);
  }));
  rows.push_back(writerRow("setObjectU64VtrProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    const std::uint64_t v = 1;
    api::setObjectU64VtrProperty(w, g, 6390, 1, &v, s);
  }));
  rows.push_back(writerRow("setObjectI64VtrProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    const std::int64_t v = 1;
    api::setObjectI64VtrProperty(w, g, 6390, 1, &v, s);
  }));
  rows.push_back(writerRow("setObjectF64VtrProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    const double v = 1;
    api::setObjectF64VtrProperty(w, g, 6390, 1, &v, s);
  }));
  rows.push_back(writerRow("setObjectStringVtrProperty", [](tWriter* w, const tSSGUID& g, tStatus2& s) {
    const char16_t* v = u"x";
    api::setObjectStringVtrProperty(w, g, 6390, 1, &v, s);
  }));
  rows.push_back(
      row("getAttributeNameForID", {{unnamed("attribute", [](tScene&, std::int32_t v, tStatus2& s) {
            api::nInternalItemAdders::tWCharItemAdder a;
            api::getAttributeNameForID(static_cast<tAttributeID>(v), 0, 0, tClass::Device, a, s);
          })}}));
  rows.push_back(urlRow("isDaqAttributeName", [](const char16_t* v, tStatus2& s) {
    if (api::isDaqAttributeName(v, s) && s.code >= 0)
      s.setCodeByRule(-1, "sweep", "a name that is none", 0, nullptr);
  }));

  // Devices by URL and GUID: an object that is not stored is refused.
  const auto byGUID = [](const char* function, std::function<void(const tSSGUID&, tStatus2&)> call) {
    return row(function, {{unknownObject([call](tScene&, const tSSGUID& g, tStatus2& s) { call(g, s); })}});
  };
  rows.push_back(byGUID("waitForDeviceToLoad",
                        [](const tSSGUID& g, tStatus2& s) { api::waitForDeviceToLoad(u"", g, 10, s); }));
  rows.push_back(byGUID("getDeviceAttributeU32",
                        [](const tSSGUID& g, tStatus2& s) { api::getDeviceAttributeU32(u"", g, 6390, s); }));
  rows.push_back(byGUID("getDeviceAPIs", [](const tSSGUID& g, tStatus2& s) {
    tIgnore<api::tNameVersionPair> a;
    api::getDeviceAPIs(u"", g, a, s);
  }));
  rows.push_back(urlRow("addNetworkDevice", [](const char16_t* v, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::addNetworkDevice(u"", v, 0, u"", 10, a, s);
  }));
  rows.push_back(urlRow("addSubnetNetworkDevice", [](const char16_t* v, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::addSubnetNetworkDevice(u"", v, 0, u"", 10, a, s);
  }));
  rows.push_back(byGUID("reserveNetworkDevice",
                        [](const tSSGUID& g, tStatus2& s) { api::reserveNetworkDevice(u"", g, 0, 10, s); }));
  rows.push_back(byGUID("unreserveNetworkDevice",
                        [](const tSSGUID& g, tStatus2& s) { api::unreserveNetworkDevice(u"", g, 10, s); }));
  rows.push_back(byGUID("refreshNetworkDevice",
                        [](const tSSGUID& g, tStatus2& s) { api::refreshNetworkDevice(u"", g, s); }));
  rows.push_back(byGUID("getNetworkDeviceReservationStatus", [](const tSSGUID& g, tStatus2& s) {
    api::getNetworkDeviceReservationStatus(u"", g, 10, s);
  }));
  rows.push_back(byGUID("isNetworkDeviceReservedByHost", [](const tSSGUID& g, tStatus2& s) {
    api::isNetworkDeviceReservedByHost(u"", g, 10, s);
  }));
  rows.push_back(byGUID("isNetworkDeviceReservedByAnotherHost", [](const tSSGUID& g, tStatus2& s) {
    api::isNetworkDeviceReservedByAnotherHost(u"", g, 10, s);
  }));
  rows.push_back(byGUID("getSDCClassAttributeU32", [](const tSSGUID& g, tStatus2& s) {
    api::getSDCClassAttributeU32(u"", g, 6390, s);
  }));
  rows.push_back(byGUID("getSDCClassAttributeI32", [](const tSSGUID& g, tStatus2& s) {
    api::getSDCClassAttributeI32(u"", g, 6390, s);
  }));
  rows.push_back(byGUID("getSDCClassAttributeBool", [](const tSSGUID& g, tStatus2& s) {
    api::getSDCClassAttributeBool(u"", g, 6390, s);
  }));
  rows.push_back(byGUID("getSDCClassAttribute1DBool", [](const tSSGUID& g, tStatus2& s) {
    tIgnore<std::uint32_t> a;
    api::getSDCClassAttribute1DBool(u"", g, 6390, a, s);
  }));
  rows.push_back(byGUID("getSDCClassAttributeString", [](const tSSGUID& g, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getSDCClassAttributeString(u"", g, 6390, a, s);
  }));
  rows.push_back(byGUID("getSDCClassAttribute1DString", [](const tSSGUID& g, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getSDCClassAttribute1DString(u"", g, 6390, a, s);
  }));
  rows.push_back(byGUID("getSupportedProductTypes", [](const tSSGUID& g, tStatus2& s) {
    tIgnore<tSSGUID> c;
    api::nInternalItemAdders::tWCharItemAdder n;
    api::getSupportedProductTypes(u"", g, c, n, s);
  }));
  rows.push_back(row(
      "getClassIDFromProductNumber", {{unnamed("product number", [](tScene&, std::int32_t v, tStatus2& s) {
        tSSGUID c{};
        if (!api::getClassIDFromProductNumber(u"", static_cast<std::uint32_t>(v), c, s) && s.code >= 0)
          s.setCodeByRule(0, "sweep", "", 0, nullptr);
      })}}));
  rows.back().probes.back().answer = tAnswer::kAccepted;  // a number that no product has is answered with 0
  rows.push_back(byGUID("getDeviceClassSupportsSimulation", [](const tSSGUID& g, tStatus2& s) {
    api::getDeviceClassSupportsSimulation(u"", g, s);
  }));
  rows.push_back(
      byGUID("getSDCClassIsType", [](const tSSGUID& g, tStatus2& s) { api::getSDCClassIsType(g, g, s); }));
  rows.push_back(byGUID("getStorageClassFromClass", [](const tSSGUID& g, tStatus2& s) {
    tClass c{};
    api::getStorageClassFromClass(g, c, s);
  }));
  rows.push_back(row("getStatusString", {{unnamed("language", [](tScene&, std::int32_t v, tStatus2& s) {
                       tStatus2 described;
                       described.setCodeByRule(-200077, "sweep", "", 0, nullptr);
                       api::nInternalItemAdders::tWCharItemAdder a;
                       api::getStatusString(described, static_cast<std::uint32_t>(v), a, s);
                     })}}));
  rows.push_back(row("getMovraIOClassNames",
                     {{fixed("every class", tAnswer::kAccepted, std::nullopt, [](tScene&, tStatus2& s) {
                       api::nInternalItemAdders::tWCharItemAdder a;
                       api::getMovraIOClassNames(a, s);
                     })}}));
  rows.push_back(urlRow("isMovraVersionCompatible",
                        [](const char16_t* v, tStatus2& s) { api::isMovraVersionCompatible(v, s); }));
  rows.push_back(byGUID("getDeviceFirmwareVersion", [](const tSSGUID& g, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getDeviceFirmwareVersion(g, "", a, s);
  }));
  rows.push_back(byGUID("deviceReset", [](const tSSGUID& g, tStatus2& s) { api::deviceReset(g, s); }));
  rows.push_back(byGUID("deviceSelfTest", [](const tSSGUID& g, tStatus2& s) { api::deviceSelfTest(g, s); }));
  rows.push_back(tokenRow("getDeviceResources", [](std::uint32_t t, tStatus2& s) {
    tIgnore<std::uint32_t> a;
    api::getDeviceResources(t, kNoObject, 0, a, s);
  }));
  rows.push_back(urlRow("sendProjectURLtoIOServer",
                        [](const char16_t* v, tStatus2& s) { api::sendProjectURLtoIOServer(v, u"", s); }));
  rows.push_back(urlRow("removeProjectURLfromIOServer", [](const char16_t* v, tStatus2& s) {
    api::removeProjectURLfromIOServer(v, u"", s);
  }));
  rows.push_back(urlRow("getProjectChannelDataType", [](const char16_t* v, tStatus2& s) {
    std::uint32_t type = 0;
    api::getProjectChannelDataType(v, u"", &type, s);
  }));
  rows.push_back(urlRow("getProjectChannelType", [](const char16_t* v, tStatus2& s) {
    nQWKVRA100::tChannelType type{};
    api::getProjectChannelType(v, u"", type, s);
  }));
  rows.push_back(row("getQWAssistantDirectoryName",
                     {{fixed("the folder", tAnswer::kAccepted, std::nullopt, [](tScene&, tStatus2& s) {
                       api::nInternalItemAdders::tWCharItemAdder a;
                       api::getQWAssistantDirectoryName(a, s);
                       if (s.code >= 0 && a.text().empty())
                         s.setCodeByRule(-1, "sweep", "no folder", 0, nullptr);
                     })}}));

  // Calibration by URL and device name.
  const auto calibration = [](const char* function, std::function<void(const char16_t*, tStatus2&)> call) {
    return row(function, {texts("device", kEmptyText | kAbsentDevice,
                                [call](tScene&, const tCaseInsensitiveWString& v, tStatus2& s) {
                                  call(std::u16string(v.view()).c_str(), s);
                                })});
  };
  rows.push_back(calibration("isCalibrationSupported", [](const char16_t* d, tStatus2& s) {
    std::uint32_t supported = 0;
    api::isCalibrationSupported("", d, supported, s);
  }));
  rows.push_back(
      calibration("selfCalibrate", [](const char16_t* d, tStatus2& s) { api::selfCalibrate("", d, s); }));
  rows.push_back(calibration("get1861", [](const char16_t* d, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::get1861("", d, a, s);
  }));
  rows.push_back(calibration("get1862", [](const char16_t* d, tStatus2& s) {
    tSSTimeAbsolute v{};
    api::get1862("", d, v, s);
  }));
  rows.push_back(calibration("get1864", [](const char16_t* d, tStatus2& s) {
    double v = 0;
    api::get1864("", d, v, s);
  }));
  rows.push_back(calibration("get1865", [](const char16_t* d, tStatus2& s) {
    tSSTimeAbsolute v{};
    api::get1865("", d, v, s);
  }));
  rows.push_back(calibration("get1867", [](const char16_t* d, tStatus2& s) {
    double v = 0;
    api::get1867("", d, v, s);
  }));
  rows.push_back(calibration("get1868", [](const char16_t* d, tStatus2& s) {
    std::uint32_t v = 0;
    api::get1868("", d, v, s);
  }));
  rows.push_back(calibration("get223B", [](const char16_t* d, tStatus2& s) {
    double v = 0;
    api::get223B("", d, v, s);
  }));

  // Chassis synchronisation and configuration-UI sessions.
  rows.push_back(tokenRow("closeZMODSyncSession",
                          [](std::uint32_t t, tStatus2& s) { api::closeZMODSyncSession(t, s); }));
  rows.push_back(tokenRow("doZMODSyncAutoConfig", [](std::uint32_t t, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::doZMODSyncAutoConfig(t, 0.1, a, s);
  }));
  rows.push_back(tokenRow("doZMODSyncFindDisconnected", [](std::uint32_t t, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::doZMODSyncFindDisconnected(t, 0.1, a, s);
  }));
  rows.push_back(tokenRow("abortZMODSyncSessionOperation",
                          [](std::uint32_t t, tStatus2& s) { api::abortZMODSyncSessionOperation(t, s); }));
  rows.push_back(urlRow("openZMODSyncSession", [](const char16_t* v, tStatus2& s) {
    std::uint32_t handle = 0;
    api::openZMODSyncSession(v, handle, s);
    tStatus2 closing;
    if (handle) api::closeZMODSyncSession(handle, closing);
  }));
  rows.push_back(urlRow("getZMODSyncConnections", [](const char16_t* v, tStatus2& s) {
    api::nInternalItemAdders::tWCharItemAdder a;
    api::getZMODSyncConnections(v, a, s);
  }));
  // These write the store themselves: no reader or writer of the probe may hold it.
  const auto unheld = [](tRow made) {
    for (tProbe& probe : made.probes) probe.prepare = [](tScene&) {};
    return made;
  };
  rows.push_back(unheld(urlRow("addZMODSyncConnections",
                               [](const char16_t* v, tStatus2& s) { api::addZMODSyncConnections(v, s); })));
  rows.push_back(unheld(urlRow("removeZMODSyncConnections", [](const char16_t* v, tStatus2& s) {
    api::removeZMODSyncConnections(v, s);
  })));
  rows.push_back(urlRow("getConfigUISession", [](const char16_t* v, tStatus2& s) {
    const std::uint32_t token = api::getConfigUISession(v, 0, s);
    tStatus2 releasing;
    if (token) api::releaseConfigUISession(token, releasing);
  }));
  rows.push_back(tokenRow("releaseConfigUISession",
                          [](std::uint32_t t, tStatus2& s) { api::releaseConfigUISession(t, s); }));
  rows.push_back(tokenRow("getConfigUISourceStorageSessionToken", [](std::uint32_t t, tStatus2& s) {
    api::getConfigUISourceStorageSessionToken(t, s);
  }));
  rows.push_back(tokenRow("createNewObjectForInMemoryStorageSession", [](std::uint32_t t, tStatus2& s) {
    tSSGUID made{};
    api::createNewObjectForInMemoryStorageSession(t, kNoObject, kNoObject, tClass::Device, 1, 0, made, s);
  }));
  rows.push_back(tokenRow("getMatchingGUIDFromInMemoryStorage", [](std::uint32_t t, tStatus2& s) {
    tSSGUID copy{};
    api::getMatchingGUIDFromInMemoryStorage(t, kNoObject, copy, s);
  }));
  rows.push_back(tokenRow("deleteObjectFromSourceStorage", [](std::uint32_t t, tStatus2& s) {
    api::deleteObjectFromSourceStorage(t, kNoObject, s);
  }));
  rows.push_back(tokenRow("renameObjectInSourceStorage", [](std::uint32_t t, tStatus2& s) {
    api::renameObjectInSourceStorage(t, kNoObject, u"x", s);
  }));
  rows.push_back(tokenRow("saveObjectInSourceStorage", [](std::uint32_t t, tStatus2& s) {
    tSSGUID source{};
    api::saveObjectInSourceStorage(t, kNoObject, source, s);
  }));
  rows.push_back(tokenRow("setInMemoryStorageAttributeU32", [](std::uint32_t t, tStatus2& s) {
    api::setInMemoryStorageAttributeU32(t, kNoObject, 6390, 1, s);
  }));
  rows.push_back(tokenRow("setDefaultNameForPXIDevice", [](std::uint32_t t, tStatus2& s) {
    api::setDefaultNameForPXIDevice(t, kNoObject, 1, 2, s);
  }));
  rows.push_back(row("checkName", {texts("name", kEmptyText | kNoLeadingSlash | kEmptyEntry,
                                         [](tScene&, const tCaseInsensitiveWString& v, tStatus2& s) {
                                           api::checkName(std::u16string(v.view()).c_str(), api::tUsageType{},
                                                          s);
                                         })}));
  // Every probe of the interface works over this machine's store, opened for it alone.
  for (tRow& made : rows)
    for (tProbe& probe : made.probes)
      if (!probe.prepare) probe.prepare = openStore;
  return rows;
}

}  // namespace mapiroads::surface
