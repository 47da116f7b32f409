#pragma once

/// The json1 error document of a status (json1Format.h), and the reader of statuses whose description is
/// a JSON text, which it renders through the message translator that the text names.

#include <cstdint>
#include <string>

#include "qwmerc/readers/iStatus2DescriptionReader.h"
#include "qwmerc/readers/tStatusReaderSet.h"

namespace nQWMERC100 {

class tJSONErrorReporter {
 public:
  /// The resource is borrowed.
  tJSONErrorReporter(std::uint32_t precision, const iStringResource* stringResource)
      : _precision(precision), _stringResource(stringResource) {}

  /// The document in UTF-8; only the format "json1" is known (-50256 and "" otherwise). A document that
  /// could not grow is returned as far as it got, with -50352 in `working`.
  std::string createReport(const tStatus2& status, const char* format, tStatus2& working) const;

 private:
  std::uint32_t _precision;
  const iStringResource* _stringResource;
};

/// Renders a JSON description: its message and its report come from the message translator, in the
/// language and flavour of the reader's string pack.
class tJSONStatusDescriptionRdr : public tStatusDescriptionRdrBase {
 public:
  /// Empty: the translator's document holds what the secondary text would say.
  std::u16string getSecondaryText(const tStatus2& status, tStatus2& working) const override;
  /// The static description of the status code from the translator that the text names, or
  /// "qwxlator_default".
  std::u16string getMessageText(const tStatus2& status, tStatus2& working) const override;
  /// The translator's json1 document of the text, rendered as report text.
  void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                    tStatus2& working) const override;
};

/// What the reader set needs to hand JSON descriptions to the reader above.
extern const tJSONReaderPlugIn kJSONReaderPlugIn;

/// The json1 document of the status, in the words of `resource`, replaces `json`; nothing for a null
/// resource. Failures are not reported.
void statusDescriptionToJson(const tStatus2& status, const iStringResource* resource, std::u16string& json);

}  // namespace nQWMERC100
