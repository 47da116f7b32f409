#pragma once

/// The attributes of one device outside any task, named `get` or `set` and the attribute ID. A device name
/// may end with "::||::hostname=" and a host (that host's store) or "::||::URL=" and any text (this
/// machine's store). Values come from the stored device and its class, from the device's driver, or from
/// the hardware configuration of the device's host. Every function takes the status last and does nothing
/// when it already holds an error (a getter with a preset stores the preset first). A name that matches no
/// stored device gives -200220 naming it; an attribute that the device's bus does not have gives -200197.
/// List getters append to the caller's vector, except the terminal list, which is replaced. The calls run
/// on the caller's thread and keep nothing between calls.

#include <cstdint>
#include <memory>
#include <vector>

#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tURL.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tNameVector = std::vector<tCaseInsensitiveWString>;

/// A device name split into host and plain name, with a session of the host's store held for the
/// context's life. A stack object; everything it does reports into the caller's status.
class tDeviceContext {
 public:
  tDeviceContext(const tCaseInsensitiveWString& qualifiedName, tStatus2& status);
  ~tDeviceContext();
  tDeviceContext(const tDeviceContext&) = delete;
  tDeviceContext& operator=(const tDeviceContext&) = delete;

  const tCaseInsensitiveWString& host() const { return _host; }
  const tCaseInsensitiveWString& name() const { return _name; }
  const nQWMS100::tURL& url() const { return _url; }

 protected:
  nQWMS100::iStorageSession* _session = nullptr;
  tStatus2& _status;

 private:
  tCaseInsensitiveWString _host;
  tCaseInsensitiveWString _name;
  nQWMS100::tURL _url;
};

/// The context with the store's read locks held and the device's GUID found in the name space of
/// `nameSpace`.
class tDeviceReaderContext : public tDeviceContext {
 public:
  tDeviceReaderContext(const tCaseInsensitiveWString& qualifiedName, tStatus2& status,
                       tStorageClass nameSpace = tStorageClass::Device);
  /// Turns a missing device into -200220, before and after the locks go.
  ~tDeviceReaderContext();

  nQWMS100::tStorageSessionReaderWithLock& reader() { return *_reader; }
  const tSSGUID& device() const { return _device; }

 private:
  std::unique_ptr<nQWMS100::tStorageSessionReaderWithLock> _reader;
  tSSGUID _device{};
};

/// The context with the store's writer; the change is saved when the context ends.
class tDeviceWriterContext : public tDeviceContext {
 public:
  tDeviceWriterContext(const tCaseInsensitiveWString& qualifiedName, tStatus2& status);
  ~tDeviceWriterContext();

  nQWMS100::tStorageSessionWriterWithLock& writer() { return *_writer; }
  const tSSGUID& device() const { return _device; }

 private:
  std::unique_ptr<nQWMS100::tStorageSessionWriterWithLock> _writer;
  tSSGUID _device{};
};

/// The object that bears the name in the name space of the storage class (every kind of device shares
/// one); -201233 when none does.
void getObjectGUIDFromNameInNamespace(const nQWMS100::tStorageSessionReaderWithLock& reader,
                                      tStorageClass nameSpace, const tCaseInsensitiveWString& name,
                                      tSSGUID& object, tStatus2& status);
/// Replaces the store's -201233 (no such object) by -200220 naming the device.
void reportInvalidDeviceName(const tCaseInsensitiveWString& device, tStatus2& status);

// ---- settings stored with the device

void get2ECF(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void set2ECF(const tCaseInsensitiveWString& device, std::uint32_t value, tStatus2& status);
void get3025(const tCaseInsensitiveWString& device, std::int32_t& value, tStatus2& status);
void set3025(const tCaseInsensitiveWString& device, std::int32_t value, tStatus2& status);
void get3026(const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void set3026(const tCaseInsensitiveWString& device, double value, tStatus2& status);
void get3027(const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void set3027(const tCaseInsensitiveWString& device, double value, tStatus2& status);
void get3028(const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void set3028(const tCaseInsensitiveWString& device, double value, tStatus2& status);
void get3029(const tCaseInsensitiveWString& device, std::int32_t& value, tStatus2& status);
void set3029(const tCaseInsensitiveWString& device, std::int32_t value, tStatus2& status);
void get302A(const tCaseInsensitiveWString& device, double& value, tStatus2& status);
void set302A(const tCaseInsensitiveWString& device, double value, tStatus2& status);
void get302B(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void set302B(const tCaseInsensitiveWString& device, std::uint32_t value, tStatus2& status);

// ---- facts of the stored device and its class

/// The product number and bus type of the device's class.
void get231D(const tCaseInsensitiveWString& device, std::uint32_t& productNumber, tStatus2& status);
void get2326(const tCaseInsensitiveWString& device, std::int32_t& busType, tStatus2& status);
/// The product category of the device's class; 12588 when it has none.
void get29A9(const tCaseInsensitiveWString& device, std::int32_t& category, tStatus2& status);
void get2FD6(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
/// The chassis and slot numbers stored for a device of the two chassis buses; 0xFFFFFFFF when none is
/// stored.
void get2329(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void get232A(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
/// Network texts of the device, or of its device when the name is a bank; -200452 when none is stored.
void get2A8B(const tCaseInsensitiveWString& device, tCaseInsensitiveWString& value, tStatus2& status);
void get2A8C(const tCaseInsensitiveWString& device, tCaseInsensitiveWString& value, tStatus2& status);
void get2A8D(const tCaseInsensitiveWString& device, tCaseInsensitiveWString& value, tStatus2& status);

/// Per accessory connector of the device, the connected accessory's product type, product number and
/// serial number; "" or 0 for a connector without a present or simulated accessory.
void get2F6D(const tCaseInsensitiveWString& device, tNameVector& productTypes, tStatus2& status);
void get2F6E(const tCaseInsensitiveWString& device, std::vector<std::uint32_t>& productNumbers,
             tStatus2& status);
void get2F6F(const tCaseInsensitiveWString& device, std::vector<std::uint32_t>& serialNumbers,
             tStatus2& status);
/// The chassis and slot stored for a module of an embedded chassis; -200197 for another device.
void get3161(const tCaseInsensitiveWString& device, tCaseInsensitiveWString& chassis, tStatus2& status);
void get3162(const tCaseInsensitiveWString& device, std::uint32_t& slot, tStatus2& status);
/// The device of a bank of a distributed device, and the banks of such a device; -200197 for another.
void get3171(const tCaseInsensitiveWString& bank, tCaseInsensitiveWString& device, tStatus2& status);
void get3178(const tCaseInsensitiveWString& device, tNameVector& banks, tStatus2& status);

// ---- values of the device's driver; a device without a driver client reads 0

void get632(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void get2327(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void get2328(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void get2520(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);
void get2521(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status);

// ---- the hardware configuration of the device's host

void get631(const tCaseInsensitiveWString& device, tCaseInsensitiveWString& productName, tStatus2& status);
void get22CA(const tCaseInsensitiveWString& device, std::uint32_t& phantom, tStatus2& status);
void get2A8A(const tCaseInsensitiveWString& device, std::uint32_t& serial, tStatus2& status);
/// The present modules of a modular chassis, in slot order.
void get29B6(const tCaseInsensitiveWString& chassis, tNameVector& modules, tStatus2& status);
/// The chassis of a module and its slot counted from 1; -200197 for a device that is no such module.
void get29B7(const tCaseInsensitiveWString& module, tCaseInsensitiveWString& chassis, tStatus2& status);
void get29B8(const tCaseInsensitiveWString& module, std::uint32_t& slot, tStatus2& status);

/// The device's physical channels ("Dev1/ai0") by use: analog inputs (of terminal kind 0, and of kind 1),
/// analog outputs, digital input lines and ports, digital output lines and ports, counter inputs and
/// outputs, navigation channels.
void get231E(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get2337(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get231F(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get2320(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get2321(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get2322(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get2323(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get2324(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get2325(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
void get3022(const tCaseInsensitiveWString& device, tNameVector& channels, tStatus2& status);
/// The measurement or output types that the device's channels of terminal kind 0 take, ascending: analog
/// input (a strain gage also a rosette gage, appended last), analog output, counter input and output,
/// navigation.
void get2FD2(const tCaseInsensitiveWString& device, std::vector<std::int32_t>& types, tStatus2& status);
void get2FD3(const tCaseInsensitiveWString& device, std::vector<std::int32_t>& types, tStatus2& status);
void get2FD4(const tCaseInsensitiveWString& device, std::vector<std::int32_t>& types, tStatus2& status);
void get2FD5(const tCaseInsensitiveWString& device, std::vector<std::int32_t>& types, tStatus2& status);
void get3023(const tCaseInsensitiveWString& device, std::vector<std::int32_t>& types, tStatus2& status);
/// The device's terminals ("/Dev1/PFI0"); the vector is replaced.
void get2A40(const tCaseInsensitiveWString& device, tNameVector& terminals, tStatus2& status);

/// The channels of the device that match the usage mask (usage bits and terminal-kind bits).
void getDevicePhysicalChannelsByUsage(std::uint32_t mask, const tCaseInsensitiveWString& device,
                                      tNameVector& channels, tStatus2& status);
/// The usage types of the device's channels of terminal kind 0, as the hardware configuration records them.
void getDeviceUsageTypes(const tCaseInsensitiveWString& device, std::vector<std::int32_t>& types,
                         tStatus2& status);
/// The usage types that `list` gives for a device or physical channel, rebased by the kind's offset and
/// without the reserved measurement types.
using tUsageTypeLister = void (*)(const tCaseInsensitiveWString&, std::vector<std::int32_t>&, tStatus2&);
void getUsageTypesOfKind(tUsageTypeLister list, const tCaseInsensitiveWString& name, std::int32_t offset,
                         std::vector<std::int32_t>& types, tStatus2& status);
/// 15980 appended when the list holds 10300 and not 15980.
void addRosetteGageMeasurement(std::vector<std::int32_t>& types, tStatus2& status);

}  // namespace nQWMSAI100
