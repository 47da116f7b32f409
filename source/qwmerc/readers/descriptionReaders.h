#pragma once

/// The readers of the descriptions that need no walk of typed vectors: none at all, the status library's
/// report items, a single device named by GUID, and a list of conflicting attributes.

#include "qwkvra/usages.h"
#include "qwmerc/readers/iStatus2DescriptionReader.h"
#include "qwobku/tGUID.h"

namespace nQWMERC100 {

/// For a status without a description, or one of a class that no reader knows: renders nothing.
class tNullDescriptionRdr : public tStatusDescriptionRdrBase {
 public:
  void createReport(const nQWSDX100::iStatus2Description*, std::u16string&, tStatus2&) const override {}
};

/// Descriptions of report items, rendered through the text translator.
class tStatus2DescriptionRdr : public tStatusDescriptionRdrBase {
 public:
  void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                    tStatus2& working) const override;
  /// The entries of the json1 document (written with the document, qwmerc/json).
  void writeJson1Entries(const nQWSDX100::iStatus2Description* description, tJson1EntryCursor& entries,
                         tStatus2& working) const override;
};

/// The driver services' description of one device.
class tStatus2DescriptionDeviceGUIDRdr : public tStatusDescriptionRdrBase {
 public:
  void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                    tStatus2& working) const override;
  /// The entries of the json1 document (written with the document, qwmerc/json).
  void writeJson1Entries(const nQWSDX100::iStatus2Description* description, tJson1EntryCursor& entries,
                         tStatus2& working) const override;
};

/// The serialisable description of one device.
class tDeviceGUIDStatusDescriptionReader : public tStatusDescriptionRdrBase {
 public:
  void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                    tStatus2& working) const override;
};

class tConflictingAttributesStatusDescriptionReader : public tStatusDescriptionRdrBase {
 public:
  /// A heading, then each attribute's name and value on a block of their own; nothing when the
  /// description is not valid.
  void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                    tStatus2& working) const override;
};

/// A status that carries another (the stream carriers): the carried status's code and message, then its
/// own description through the reader of its class.
class tEmbeddedStatusDescriptionRdr : public tStatusDescriptionRdrBase {
 public:
  void createReport(const nQWSDX100::iStatus2Description* description, std::u16string& report,
                    tStatus2& working) const override;
};

/// The label of a usage (table 4) and, `withSuffix`, the separator after labels (term 20), appended through
/// the resource's addHeader.
void appendUsageLabel(const iStringResource& resource, tUsage usage, bool withSuffix, std::u16string& report,
                      tStatus2& working);
/// An auxiliary term appended through the resource's addHeader.
void appendTermHeader(const iStringResource& resource, tAuxiliaryTerm term, std::u16string& report,
                      tStatus2& working);
/// The attribute's name (table 2) or, for an attribute that the pack does not name, its ID in decimal.
void appendAttributeName(const iStringResource& resource, std::int32_t attributeID, std::u16string& report,
                         tStatus2& working);
/// The text of an auxiliary term; empty when the pack has none.
std::u16string termText(const iStringResource& resource, tAuxiliaryTerm term, tStatus2& working);

/// The device line of the device-GUID readers: device label and separator as a header, one space, and
/// the device's name or term 9.
void appendDeviceGUIDReport(const nQWOBK100::tGUID& guid, const iStringResource* resource,
                            std::u16string& report, tStatus2& working);

}  // namespace nQWMERC100
