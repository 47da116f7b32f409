#pragma once

/// The shared folder and registry strings, reported through the error-text record.

#include <cstdint>
#include <string>

#include "qwjlt/tErrorTextRecord.h"

namespace nQWKVRF100::nQWAOSK000 {

using nQWJLT100::tErrorTextRecord;

/// Reads the string value `name` of `key` into `output`, sized first by `initialBytes` and then by what the
/// value needs. -52006 when the key or the value is missing. Nothing when the record holds an error.
void readRegistryString(const char* key, const char* name, std::uint32_t initialBytes, std::u16string& output,
                        tErrorTextRecord& record);

/// The maker's shared folder that the installer recorded, in UTF-8 without leading or trailing blanks. On
/// failure `output` is left as it was.
void getSharedDirectory(std::string& output, tErrorTextRecord& record);

/// The system folder as a wide path of at most 259 units at the start of `output`, which keeps 260 units
/// (zeros after the path). -52006 when the path does not fit.
void getSystemDirectory(std::u16string& output, tErrorTextRecord& record);

}  // namespace nQWKVRF100::nQWAOSK000
