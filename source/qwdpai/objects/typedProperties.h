#pragma once

/// Typed properties of stored objects through the configuration client interface. A getter answers 0 (or
/// delivers nothing) for a null reader (-50004), while the status holds an error, for the null GUID or an
/// object that the store lacks (-201233, naming the GUID and the attribute) and for an attribute that the
/// object lacks (-201266). A setter first checks that a restricted
/// writer may change the attribute (-229750 for an identity attribute of a device that the operating system
/// found), then stores the value in the writer's pending changes. Setting the class's name attribute to a
/// name that another object of the name space holds is -201028.
///
/// A vector setter takes a count and the first element; a null array is -50004 also for a count of 0. A
/// vector getter hands every element to the adder in stored order, without testing the status between them.

#include <cstdint>

#include "qwdpai/objects/storedObjects.h"

namespace nQWDPAI100 {

/// A Bool is stored as an unsigned 32-bit value.
std::uint32_t getObjectBoolProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                    tStatus2& status);
std::uint32_t getObjectU32Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                   tStatus2& status);
std::int32_t getObjectI32Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                  tStatus2& status);
std::uint64_t getObjectU64Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                   tStatus2& status);
std::int64_t getObjectI64Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                  tStatus2& status);
double getObjectF64Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                            tStatus2& status);
/// One text, delivered also after a failure (then empty).
void getObjectStringProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             tWideTextAdder& adder, tStatus2& status);
/// The null GUID after a failure.
void getObjectGUIDProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                           tSSRawGUID& value, tStatus2& status);
void getObjectU32VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<std::uint32_t>& adder, tStatus2& status);
void getObjectI32VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<std::int32_t>& adder, tStatus2& status);
void getObjectU64VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<std::uint64_t>& adder, tStatus2& status);
void getObjectI64VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<std::int64_t>& adder, tStatus2& status);
void getObjectF64VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<double>& adder, tStatus2& status);
void getObjectStringVtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                tWideTextAdder& adder, tStatus2& status);

void setObjectU32Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                          std::uint32_t value, tStatus2& status);
void setObjectI32Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                          std::int32_t value, tStatus2& status);
void setObjectU64Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                          std::uint64_t value, tStatus2& status);
void setObjectI64Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                          std::int64_t value, tStatus2& status);
void setObjectF64Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute, double value,
                          tStatus2& status);
void setObjectStringProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             const char16_t* value, tStatus2& status);
void setObjectGUIDProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                           const tSSRawGUID& value, tStatus2& status);
void setObjectU32VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const std::uint32_t* values, tStatus2& status);
void setObjectI32VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const std::int32_t* values, tStatus2& status);
void setObjectU64VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const std::uint64_t* values, tStatus2& status);
void setObjectI64VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const std::int64_t* values, tStatus2& status);
void setObjectF64VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const double* values, tStatus2& status);
void setObjectStringVtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                                std::uint64_t count, const char16_t* const* values, tStatus2& status);

}  // namespace nQWDPAI100
