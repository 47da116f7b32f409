#pragma once

/// A description reader renders one class of status description, as report text or as entries of the
/// json1 document. Reports build a fresh reader set each time, pick the reader for the description's
/// class, configure it and call it. Every operation does nothing while the working status holds an error.

#include <cstdint>
#include <string>

#include "qwmerc/strings/iStringResource.h"
#include "qwsdxu/iStatus2Description.h"

namespace nQWMERC100 {

/// Where a reader adds its entries to the items of a json1 document.
class tJson1EntryCursor;

class iStatus2DescriptionReader {
 public:
  virtual ~iStatus2DescriptionReader() = default;
  virtual std::u16string getSecondaryText(const tStatus2& status, tStatus2& working) const = 0;
  virtual std::u16string getMessageText(const tStatus2& status, tStatus2& working) const = 0;
  virtual void writeJson1Entries(const nQWSDX100::iStatus2Description* description,
                                 tJson1EntryCursor& entries, tStatus2& working) const = 0;
  /// Appends the rendering of the description to `report`.
  virtual void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                            tStatus2& working) const = 0;
  virtual void setFloatingPointPrecision(std::uint32_t digits) = 0;
  virtual void setDebugMode(std::uint8_t debugMode) = 0;
  /// Borrowed: the resource must outlive the reader's use.
  virtual void setStringResource(const iStringResource* resource) = 0;
  virtual void setStringPackClassName(const std::string& className) = 0;
};

/// The settings that readers share, and the texts of table 0 and 1 by status code.
class tStatusDescriptionRdrBase : public iStatus2DescriptionReader {
 public:
  std::u16string getSecondaryText(const tStatus2& status, tStatus2& working) const override;
  std::u16string getMessageText(const tStatus2& status, tStatus2& working) const override;
  /// Adds nothing.
  void writeJson1Entries(const nQWSDX100::iStatus2Description*, tJson1EntryCursor&,
                         tStatus2&) const override {}
  void setFloatingPointPrecision(std::uint32_t digits) override { _precision = digits; }
  void setDebugMode(std::uint8_t debugMode) override { _debugMode = debugMode; }
  void setStringResource(const iStringResource* resource) override { _stringResource = resource; }
  void setStringPackClassName(const std::string& className) override { _stringPackClassName = className; }

  std::uint32_t getFloatingPointPrecision() const { return _precision; }
  std::uint8_t getDebugMode() const { return _debugMode; }
  const iStringResource* getStringResource() const { return _stringResource; }
  const std::string& getStringPackClassName() const { return _stringPackClassName; }

 protected:
  std::u16string _codeText(tStringTableID table, const tStatus2& status, tStatus2& working) const;

  std::uint32_t _precision = 0;
  std::uint8_t _debugMode = 0;
  const iStringResource* _stringResource = nullptr;
  std::string _stringPackClassName;
};

}  // namespace nQWMERC100
