#pragma once

/// The attributes of a custom scale, read and written by scale name (which may carry the storage suffix
/// of customScales.h). Getters read the process's working copy when there is one, else the stored
/// scale; setters change the working copy (making one from the stored scale) and store nothing until
/// MAPISaveScale. An attribute that the scale's type lacks gives -200601 naming the scale and the
/// attribute. The author and the explorer permissions are read from the store alone. Every accessor does
/// nothing when the status already holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

void get1929(const tCaseInsensitiveWString& scale, std::int32_t& type, tStatus2& status);
void get191B(const tCaseInsensitiveWString& scale, tCaseInsensitiveWString& units, tStatus2& status);
void set191B(const tCaseInsensitiveWString& scale, const tCaseInsensitiveWString& units, tStatus2& status);
void get18F7(const tCaseInsensitiveWString& scale, std::int32_t& units, tStatus2& status);
void set18F7(const tCaseInsensitiveWString& scale, std::int32_t units, tStatus2& status);
void get1226(const tCaseInsensitiveWString& scale, tCaseInsensitiveWString& description, tStatus2& status);
void set1226(const tCaseInsensitiveWString& scale, const tCaseInsensitiveWString& description,
             tStatus2& status);

/// Linear scales: slope and intercept.
void get1227(const tCaseInsensitiveWString& scale, double& value, tStatus2& status);
void set1227(const tCaseInsensitiveWString& scale, double value, tStatus2& status);
void get1228(const tCaseInsensitiveWString& scale, double& value, tStatus2& status);
void set1228(const tCaseInsensitiveWString& scale, double value, tStatus2& status);
/// Map-ranges scales: scaled maximum and minimum, raw maximum and minimum.
void get1229(const tCaseInsensitiveWString& scale, double& value, tStatus2& status);
void set1229(const tCaseInsensitiveWString& scale, double value, tStatus2& status);
void get1230(const tCaseInsensitiveWString& scale, double& value, tStatus2& status);
void set1230(const tCaseInsensitiveWString& scale, double value, tStatus2& status);
void get1231(const tCaseInsensitiveWString& scale, double& value, tStatus2& status);
void set1231(const tCaseInsensitiveWString& scale, double value, tStatus2& status);
void get1232(const tCaseInsensitiveWString& scale, double& value, tStatus2& status);
void set1232(const tCaseInsensitiveWString& scale, double value, tStatus2& status);
/// Polynomial scales: forward and reverse coefficients (-200405, -200406 for an empty vector).
void get1234(const tCaseInsensitiveWString& scale, std::vector<double>& values, tStatus2& status);
void set1234(const tCaseInsensitiveWString& scale, const std::vector<double>& values, tStatus2& status);
void get1235(const tCaseInsensitiveWString& scale, std::vector<double>& values, tStatus2& status);
void set1235(const tCaseInsensitiveWString& scale, const std::vector<double>& values, tStatus2& status);
/// Table scales: scaled and raw values (-200433, -200434 for fewer than two).
void get1236(const tCaseInsensitiveWString& scale, std::vector<double>& values, tStatus2& status);
void set1236(const tCaseInsensitiveWString& scale, const std::vector<double>& values, tStatus2& status);
void get1237(const tCaseInsensitiveWString& scale, std::vector<double>& values, tStatus2& status);
void set1237(const tCaseInsensitiveWString& scale, const std::vector<double>& values, tStatus2& status);

/// Of the stored scale: its author, 1 unless it is locked in the explorer, 1 unless its deletion there is
/// refused.
void get22D4(const tCaseInsensitiveWString& scale, tCaseInsensitiveWString& author, tStatus2& status);
void get22D5(const tCaseInsensitiveWString& scale, std::uint32_t& allowEditing, tStatus2& status);
void get22D6(const tCaseInsensitiveWString& scale, std::uint32_t& allowDeletion, tStatus2& status);

}  // namespace nQWMSAI100
