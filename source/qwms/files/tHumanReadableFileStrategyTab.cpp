#include <algorithm>

#include "qwavl/tValue.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwms/files/attributeConverters.h"
#include "qwms/files/humanReadableFileStrategies.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using nQWKVRF100::tReportValue;

namespace {

using tCells = std::vector<tCaseInsensitiveWString>;
using tColumns = std::vector<tCaseInsensitiveWString>;

constexpr char16_t kTab = u'\t';
constexpr char16_t kLineFeed = u'\n';
constexpr std::int64_t kNoMoreRows = -1;
/// The attributes that say what kind of measurement or output a channel makes.
constexpr tAttributeID kChannelKindAttributes[] = {kAttrMeasurementType1685, kAttrOutputType4360,
                                                   kAttrMeasurementType6304, kAttrOutputType6325,
                                                   kAttrMeasurementType12349};

struct tRow {
  std::uint32_t line = 0;
  tCells cells;
};

/// A description with the given report items.
std::unique_ptr<tStatus2Description> place(std::initializer_list<std::pair<tUsage, tReportValue>> items) {
  auto description = std::make_unique<tStatus2Description>();
  tStatus2 building;
  for (const auto& [usage, value] : items) value.addTo(*description, usage, building);
  return description;
}

bool isBlank(char16_t c) { return c == u' '; }

tCaseInsensitiveWString trimmed(std::u16string_view cell) {
  while (!cell.empty() && isBlank(cell.front())) cell.remove_prefix(1);
  while (!cell.empty() && isBlank(cell.back())) cell.remove_suffix(1);
  return tCaseInsensitiveWString(std::u16string(cell));
}

/// The row that starts at `start`: cells trimmed, trailing empty cells dropped. The position of the next
/// row, or kNoMoreRows.
std::int64_t readRow(const std::u16string& text, std::size_t start, std::uint32_t& line, tCells& cells) {
  cells.clear();
  ++line;
  std::size_t end = text.find(kLineFeed, start);
  const std::int64_t next = end == std::u16string::npos ? kNoMoreRows : static_cast<std::int64_t>(end + 1);
  if (end == std::u16string::npos) end = text.size();
  if (end > start && text[end - 1] == u'\r') --end;
  std::u16string_view row(text.data() + start, end - start);
  const std::size_t last = row.find_last_not_of(u" \t");
  if (last == std::u16string_view::npos) return next;
  row = row.substr(0, last + 1);
  for (std::size_t at = 0;;) {
    const std::size_t tab = row.find(kTab, at);
    cells.push_back(
        trimmed(row.substr(at, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - at)));
    if (tab == std::u16string_view::npos) break;
    at = tab + 1;
  }
  return next;
}

/// The next row with cells; false at the end of the text.
bool nextRow(const std::u16string& text, std::int64_t& position, tRow& row) {
  while (position != kNoMoreRows) {
    position = readRow(text, static_cast<std::size_t>(position), row.line, row.cells);
    if (!row.cells.empty()) return true;
  }
  return false;
}

/// The word W of a first non-empty cell [W], and its column.
bool markerWord(const tCells& cells, tCaseInsensitiveWString& word, std::uint32_t& column) {
  for (std::uint32_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) continue;
    const tCaseInsensitiveWString& cell = cells[i];
    if (cell.size() < 2 || cell[0] != u'[' || cell[cell.size() - 1] != u']') return false;
    word = cell.substr(1, cell.size() - 2);
    column = i;
    return true;
  }
  return false;
}

bool isMarkerRow(const tCells& cells, const tCaseInsensitiveWString& word) {
  tCaseInsensitiveWString found;
  std::uint32_t column = 0;
  return markerWord(cells, found, column) && found == word;
}

void cellError(tStatus2& status, std::uint32_t line, std::uint32_t column,
               const tCaseInsensitiveWString& cell) {
  raise(status, kErrorTableCellWithoutColumn,
        *place({{kUsageLineNumber, line}, {kUsageColumnIndex, column}, {kUsageValueText, cell}}));
}

void unescapeCell(std::uint32_t line, std::uint32_t column, const tCaseInsensitiveWString& cell,
                  tCaseInsensitiveWString& text, tStatus2& status) {
  std::u16string result;
  result.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != u'\\') {
      result.push_back(cell[i]);
      continue;
    }
    const char16_t next = i + 1 < cell.size() ? cell[i + 1] : u'\0';
    if (next != u'\\' && next != u'n' && next != u't')
      return raise(status, kErrorTableCellEscapeInvalid,
                   *place({{kUsageLineNumber, line},
                           {kUsageColumnIndex, column},
                           {kUsageOffendingName, cell},
                           {kUsageCharacterPosition, static_cast<std::uint32_t>(cell.size())}}));
    result.push_back(next == u'n' ? kLineFeed : next == u't' ? kTab : u'\\');
    ++i;
  }
  text = tCaseInsensitiveWString(result);
}

tCaseInsensitiveWString escapeCell(const tCaseInsensitiveWString& value) {
  std::u16string result;
  result.reserve(value.size());
  for (char16_t c : value) {
    if (c == u'\\')
      result += u"\\\\";
    else if (c == kTab)
      result += u"\\t";
    else if (c == kLineFeed)
      result += u"\\n";
    else
      result.push_back(c);
  }
  return tCaseInsensitiveWString(result);
}

/// Steps `column` over the columns whose name cell is empty; a value in such a column is -201066.
void skipUnnamedColumns(const tRow& names, std::uint32_t& column, const tRow& values, tStatus2& status) {
  for (; column < values.cells.size() && status.isNotFatal(); ++column) {
    if (column < names.cells.size() && !names.cells[column].empty()) return;
    if (!values.cells[column].empty()) cellError(status, values.line, column, values.cells[column]);
  }
}

/// Pairs the names row with a values row: calls `entry(name, value, column)` for each named column with a
/// value. A value under the marker, under an unnamed column or beyond the last name is -201066.
template <class Entry>
void readHeaderEntries(const tRow& names, const tRow& values, std::uint32_t markerColumn, tStatus2& status,
                       Entry&& entry) {
  if (markerColumn < values.cells.size() && !values.cells[markerColumn].empty())
    return cellError(status, values.line, markerColumn, values.cells[markerColumn]);
  for (std::uint32_t column = 0; column < values.cells.size() && status.isNotFatal(); ++column) {
    skipUnnamedColumns(names, column, values, status);
    if (status.isFatal() || column >= values.cells.size()) return;
    if (column != markerColumn && !values.cells[column].empty())
      entry(names.cells[column], values.cells[column], column);
  }
}

/// Whether the row is a table marker row [W]; then W's class becomes the current one. A W that names no
/// class is -201067.
bool readMarkerRow(const tRow& row, const tTypeWordTable& typeWords, tStorageClass& current,
                   tStatus2& status) {
  tCaseInsensitiveWString word;
  std::uint32_t column = 0;
  if (!markerWord(row.cells, word, column)) return false;
  const auto found = typeWords.find(word);
  if (found == typeWords.end()) {
    raise(status, kErrorTableMarkerUnknown,
          *place({{kUsageLineNumber, row.line}, {kUsageColumnIndex, column}, {kUsageMarkerText, word}}));
    return true;
  }
  current = found->second;
  return true;
}

/// One object of the current class from a data row under its column row: the cell under the marker is
/// its name, every other filled cell one entry.
void readObjectRow(tStorageClass current, const tNameKeyTable& nameKeys, const tRow& columns,
                   std::uint32_t markerColumn, const tRow& row, tParsedObjectsMap& objects,
                   tStatus2& status) {
  const auto list = objects.find(current);
  if (list == objects.end())
    return raise(status, kErrorTableRowBeforeClassTable, *place({{kUsageLineNumber, row.line}}));
  tParsedObject& object = list->second.emplace_back();
  const auto key = nameKeys.find(current);
  if (key == nameKeys.end()) return;
  for (std::uint32_t cell = 0; cell < row.cells.size() && status.isNotFatal(); ++cell) {
    if (cell != markerColumn) skipUnnamedColumns(columns, cell, row, status);
    if (status.isFatal() || cell >= row.cells.size()) return;
    const bool isName = cell == markerColumn;
    const tCaseInsensitiveWString& raw = row.cells[cell];
    if (raw.empty()) continue;
    tCaseInsensitiveWString value;
    unescapeCell(row.line, cell, raw, value, status);
    if (status.isFatal()) return;
    object.emplace_back(isName ? key->second : columns.cells[cell], std::move(value),
                        place({{kUsageLineNumber, row.line}, {kUsageColumnIndex, cell}}));
  }
}

void appendRow(const tCells& cells, std::u16string& text) {
  for (const tCaseInsensitiveWString& cell : cells) {
    text += cell.view();
    text.push_back(kTab);
  }
  text.push_back(kLineFeed);
}

tColumns collectClassColumns(const std::vector<const tParsedObject*>& objects,
                             const tCaseInsensitiveWString& nameKey) {
  tColumns columns;
  for (const tParsedObject* object : objects)
    for (const tParsedAttributeNameValue& entry : *object)
      if (entry.name != nameKey) columns.push_back(entry.name);
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

/// The columns of one group of channels, as those of a class.
tColumns collectGroupColumns(const std::vector<const tParsedObject*>& channels,
                             const tCaseInsensitiveWString& nameKey) {
  return collectClassColumns(channels, nameKey);
}

/// One cell per column, the name key's first: the object's values escaped, empty where it has none. A
/// later entry of a name replaces an earlier one.
tCells buildRow(const tColumns& columns, const tParsedObject& object) {
  tCells row(columns.size());
  for (const tParsedAttributeNameValue& entry : object) {
    const auto column = std::find(columns.begin(), columns.end(), entry.name);
    if (column != columns.end())
      row[static_cast<std::size_t>(column - columns.begin())] = escapeCell(entry.value);
  }
  return row;
}

void writeHeaderTable(const tCaseInsensitiveWString& sectionWord, const tParsedEntries& header,
                      std::u16string& text) {
  tCells names{u"[" + sectionWord + u"]"}, values{tCaseInsensitiveWString()};
  for (const tParsedAttributeNameValue& entry : header) {
    names.push_back(entry.name);
    values.push_back(entry.value);
  }
  appendRow(names, text);
  appendRow(values, text);
  text.push_back(kLineFeed);
}

void writeClassTable(const tCaseInsensitiveWString& typeWord, const tCaseInsensitiveWString& nameKey,
                     const std::vector<const tParsedObject*>& objects, tColumns columns,
                     std::u16string& text) {
  tCells marker{u"[" + typeWord + u"]"};
  marker.insert(marker.end(), columns.begin(), columns.end());
  appendRow(marker, text);
  columns.insert(columns.begin(), nameKey);
  for (const tParsedObject* object : objects) appendRow(buildRow(columns, *object), text);
  text.push_back(kLineFeed);
}

/// The channel type in the high and the measurement or output type in the low 32 bits; look-up failures
/// leave their part 0.
std::uint64_t groupKeyOfChannel(const tParsedObject& channel) {
  std::uint32_t type = 0, kind = 0;
  for (const tParsedAttributeNameValue& entry : channel) {
    if (type != 0 && kind != 0) break;
    tStatus2 local;
    tAttributeID attribute = 0;
    tAttributeDatabase::getAttributeIDForName(entry.name, tStorageClass::Channel, attribute, local);
    const bool isType = attribute == kAttrChannelType;
    const bool isKind = std::find(std::begin(kChannelKindAttributes), std::end(kChannelKindAttributes),
                                  attribute) != std::end(kChannelKindAttributes);
    if (local.isFatal() || (!isType && !isKind)) continue;
    nQWAVL100::tValuePtr value;
    tAttributeDatabase::getAttributeValueForString(attribute, entry.value, tStorageClass::Channel, value,
                                                   local);
    std::int32_t code = 0;
    auto* number = nQWAVL100::castToValue<std::int32_t>(value.get(), code);
    if (local.isFatal() || !number) continue;
    (isType ? type : kind) = static_cast<std::uint32_t>(number->getValue());
  }
  return std::uint64_t{type} << 32 | kind;
}

/// The channels by the key of their kind, groups in ascending key, channels in list order.
std::map<std::uint64_t, std::vector<const tParsedObject*>> groupChannels(
    const std::vector<tParsedObject>& channels) {
  std::map<std::uint64_t, std::vector<const tParsedObject*>> groups;
  for (const tParsedObject& channel : channels) groups[groupKeyOfChannel(channel)].push_back(&channel);
  return groups;
}

/// One table per kind of channel, each with the columns its channels use.
void writeChannelTables(const tCaseInsensitiveWString& typeWord, const tCaseInsensitiveWString& nameKey,
                        const std::vector<tParsedObject>& channels, std::u16string& text) {
  for (const auto& [groupKey, group] : groupChannels(channels))
    writeClassTable(typeWord, nameKey, group, collectGroupColumns(group, nameKey), text);
}

}  // namespace

void tHumanReadableFileStrategyTab::write(const tURL& url, const tClassTypeWordTable& typeWords,
                                          const tNameKeyTable& nameKeys,
                                          const tCaseInsensitiveWString& sectionWord,
                                          const tParsedObjectsMap& objects, const tParsedEntries& header,
                                          std::uint32_t encoding, tStatus2& status) const {
  if (status.isFatal()) return;
  std::u16string text;
  writeHeaderTable(sectionWord, header, text);
  for (const auto& [storageClass, word] : typeWords) {
    const auto list = objects.find(storageClass);
    const auto key = nameKeys.find(storageClass);
    if (list == objects.end() || list->second.empty() || key == nameKeys.end()) continue;
    if (storageClass == tStorageClass::Channel) {
      writeChannelTables(word, key->second, list->second, text);
      continue;
    }
    std::vector<const tParsedObject*> all;
    all.reserve(list->second.size());
    for (const tParsedObject& object : list->second) all.push_back(&object);
    writeClassTable(word, key->second, all, collectClassColumns(all, key->second), text);
  }
  writeConfigurationText(url, text, encoding, status);
}

void tHumanReadableFileStrategyTab::read(const tURL& url, const tTypeWordTable& typeWords,
                                         const tNameKeyTable& nameKeys,
                                         const tCaseInsensitiveWString& sectionWord,
                                         tParsedObjectsMap& objects, tParsedEntries& header,
                                         std::uint32_t& encoding, tStatus2& status) const {
  if (status.isFatal()) return;
  prepareObjectLists(nameKeys, objects, header);
  std::u16string text;
  readConfigurationText(url, text, encoding, status);
  if (status.isFatal()) return;

  std::int64_t position = 0;
  tRow names, row;
  names.line = 0;
  if (!nextRow(text, position, names)) return;
  row.line = names.line;
  if (!isMarkerRow(names.cells, sectionWord))
    return raise(status, kErrorConfigurationVersionMissing, *place({{kUsageLineNumber, names.line}}));
  tCaseInsensitiveWString word;
  std::uint32_t markerColumn = 0;
  markerWord(names.cells, word, markerColumn);
  if (!nextRow(text, position, row)) return;
  readHeaderEntries(
      names, row, markerColumn, status,
      [&](const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& value, std::uint32_t column) {
        header.emplace_back(name, value, place({{kUsageLineNumber, row.line}, {kUsageColumnIndex, column}}));
      });

  tStorageClass current = tStorageClass::None;
  tRow columns;
  std::uint32_t columnsMarker = 0;
  while (status.isNotFatal() && nextRow(text, position, row)) {
    if (readMarkerRow(row, typeWords, current, status)) {
      columns = row;
      markerWord(row.cells, word, columnsMarker);
      continue;
    }
    readObjectRow(current, nameKeys, columns, columnsMarker, row, objects, status);
  }
}

}  // namespace nQWMS100
