#pragma once

/// The attributes of one physical channel outside any task: the fields of the sensor data sheet (TEDS)
/// attached to it, and the measurement and output types that it takes. The channel is named as its device
/// and channel ("Dev1/ai0"), optionally with a host ("::||::hostname=lab7"). Every getter takes the status
/// last and does nothing when it already holds an error; the name must be exactly one physical channel
/// (-200170, -200752), and for the data sheet one that can carry it (-200969) and holds one (-200709). The
/// data sheet comes from the process-wide cache of the channel's host, whose lock is let go before it is
/// decoded.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The basic data sheet: manufacturer, model number, serial number, version number, and the version letter
/// as a text of one character.
void get21DA(const tCaseInsensitiveWString& channel, std::uint32_t& manufacturerID, tStatus2& status);
void get21DB(const tCaseInsensitiveWString& channel, std::uint32_t& modelNumber, tStatus2& status);
void get21DC(const tCaseInsensitiveWString& channel, std::uint32_t& serialNumber, tStatus2& status);
void get21DD(const tCaseInsensitiveWString& channel, std::uint32_t& versionNumber, tStatus2& status);
void get21DE(const tCaseInsensitiveWString& channel, tCaseInsensitiveWString& versionLetter,
             tStatus2& status);
/// The whole data sheet as the channel holds it; the list is replaced.
void get21DF(const tCaseInsensitiveWString& channel, std::vector<std::uint8_t>& bitstream, tStatus2& status);
/// The ID of every template after the basic data sheet, in order; the list is emptied first.
void get228F(const tCaseInsensitiveWString& channel, std::vector<std::uint32_t>& templates, tStatus2& status);

/// The types that the channel takes, ascending: analog input (a strain gage also a rosette gage, appended
/// last), analog output, counter input and output, navigation.
void get2FD7(const tCaseInsensitiveWString& channel, std::vector<std::int32_t>& types, tStatus2& status);
void get2FD9(const tCaseInsensitiveWString& channel, std::vector<std::int32_t>& types, tStatus2& status);
void get2FDA(const tCaseInsensitiveWString& channel, std::vector<std::int32_t>& types, tStatus2& status);
void get2FDB(const tCaseInsensitiveWString& channel, std::vector<std::int32_t>& types, tStatus2& status);
void get3037(const tCaseInsensitiveWString& channel, std::vector<std::int32_t>& types, tStatus2& status);

}  // namespace nQWMSAI100
