#pragma once

/// The free functions of accessories, TEDS interfaces, physical channels with virtual TEDS, and scales.
/// Like the other kinds' functions, each takes a reader or writer first and the status last, does nothing
/// and answers 0 (or the all-zero GUID) when the status already holds an error, raises -50004 when the view
/// has no session, and never saves.

#include <cstdint>
#include <string>
#include <vector>

#include "qwms/access/tStorageSessionWriterWithLock.h"

namespace nQWMS100 {

namespace nStorageSessionAccessory {

/// An accessory of the class on the device's connector, named product type / device / connector.
tSSGUID createAccessory(tStorageSessionWriterWithLock& writer, const tSSGUID& classID, const tSSGUID& device,
                        std::uint32_t connector, tStatus2& status);
/// The accessory classes that the device's connector takes; empty for a device without connectors.
void getSupportedClassIDs(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                          std::uint32_t connector, std::vector<tSSGUID>& classIDs, tStatus2& status);
/// The first accessory on the device's connector; the all-zero GUID, without an error, when none is.
void getConnectedAccessory(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                           std::uint32_t connector, tSSGUID& accessory, tStatus2& status);
/// Whether the class belongs to one of the two accessory families that are named by their display name.
std::uint32_t isAccessoryClassWithDisplayName1(const tSSGUID& classID, tStatus2& status);
std::uint32_t isAccessoryClassWithDisplayName2(const tSSGUID& classID, tStatus2& status);
/// The same of a stored accessory; never raises, false on any failure.
std::uint32_t isAccessoryObjectWithDisplayName1(const tStorageSessionReaderWithLock& reader,
                                                const tSSGUID& accessory, tStatus2& status);
std::uint32_t isAccessoryObjectWithDisplayName2(const tStorageSessionReaderWithLock& reader,
                                                const tSSGUID& accessory, tStatus2& status);

}  // namespace nStorageSessionAccessory

namespace nStorageSessionPhysicalChannel {

/// Stores the bit-stream of a virtual TEDS file for the physical channel. -200827 for an empty path,
/// -200784 for a file that cannot be opened, -200753 for a malformed one and -200826 when its templates
/// cannot be read, each naming the channel (and the file); nothing is stored then.
void addVirtualTedsBitstream(tStorageSessionWriterWithLock& writer, const tCaseInsensitiveWString& channel,
                             const std::string& path, tStatus2& status);
/// The ID of the first template of the channel's stored bit-stream; `templateID` stays as it was when
/// the stream holds none. 1 when the status holds no error at the end.
std::uint32_t getTedsTemplateID(const tStorageSessionReaderWithLock& reader,
                                const tCaseInsensitiveWString& channel, std::uint32_t& templateID,
                                tStatus2& status);
/// Whether the hardware configuration of the session's host knows a TEDS carrier for the channel.
std::uint32_t isChannelScannableForTeds(const tStorageSessionReaderWithLock& reader,
                                        const tCaseInsensitiveWString& channel, tStatus2& status);
/// The stored form of a bit-stream back to bytes; an element of 256 or more is -200753 and no bytes.
void convertBitstreamToBytes(const std::vector<std::uint32_t>& stored, std::vector<std::uint8_t>& bytes,
                             tStatus2& status);

}  // namespace nStorageSessionPhysicalChannel

namespace nStorageSessionTEDSInterface {

/// A TEDS interface of the class, named by the class default, with no device and every channel "None".
tSSGUID createTEDSInterface(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                            std::uint32_t simulated, tStatus2& status);
/// Records the interface's number and the device and connector that it reads TEDS through.
void configureTEDSInterfaceCommunication(tStorageSessionWriterWithLock& writer, const tSSGUID& interface,
                                         std::uint32_t number, const tSSGUID& device, std::uint32_t connector,
                                         tStatus2& status);

}  // namespace nStorageSessionTEDSInterface

namespace nStorageSessionScale {

/// Whether the scale belongs to one task: its name holds "/".
std::uint32_t isLocalScale(const tStorageSessionReaderWithLock& reader, const tSSGUID& scale,
                           tStatus2& status);

}  // namespace nStorageSessionScale

}  // namespace nQWMS100
