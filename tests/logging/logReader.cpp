#include "logReader.h"

#include <hdf5.h>

#include <cstring>
#include <stdexcept>

#include "vdsf/layout.h"

namespace nLogTest {

namespace {

namespace nLayout = nVDSF::nLayout;

tProperty readAttribute(hid_t attribute) {
  hid_t type = H5Aget_type(attribute);
  H5T_class_t kind = H5Tget_class(type);
  tProperty value;
  if (kind == H5T_STRING) {
    std::string text(H5Tget_size(type), '\0');
    hid_t memory = H5Tcopy(type);
    H5Aread(attribute, memory, text.data());
    H5Tclose(memory);
    text.resize(std::strlen(text.c_str()));
    value = text;
  } else if (kind == H5T_FLOAT) {
    double number = 0;
    H5Aread(attribute, H5T_NATIVE_DOUBLE, &number);
    value = number;
  } else if (kind == H5T_COMPOUND) {
    hid_t memory = H5Tcreate(H5T_COMPOUND, sizeof(nVDSF::tVdsTime));
    H5Tinsert(memory, "seconds", offsetof(nVDSF::tVdsTime, seconds), H5T_NATIVE_INT64);
    H5Tinsert(memory, "fraction", offsetof(nVDSF::tVdsTime, fraction), H5T_NATIVE_UINT64);
    nVDSF::tVdsTime time;
    H5Aread(attribute, memory, &time);
    H5Tclose(memory);
    value = time;
  } else if (H5Tget_size(type) == 8) {
    std::uint64_t number = 0;
    H5Aread(attribute, H5T_NATIVE_UINT64, &number);
    value = number;
  } else if (H5Tget_sign(type) == H5T_SGN_NONE) {
    std::uint32_t number = 0;
    H5Aread(attribute, H5T_NATIVE_UINT32, &number);
    value = number;
  } else {
    std::int32_t number = 0;
    H5Aread(attribute, H5T_NATIVE_INT32, &number);
    value = number;
  }
  H5Tclose(type);
  return value;
}

template <class T>
std::vector<T> readArray(hid_t object, const char* name, hid_t type) {
  std::vector<T> values;
  if (H5Aexists(object, name) <= 0) return values;
  hid_t attribute = H5Aopen(object, name, H5P_DEFAULT);
  hid_t space = H5Aget_space(attribute);
  values.resize(H5Sget_simple_extent_npoints(space));
  if (!values.empty()) H5Aread(attribute, type, values.data());
  H5Sclose(space);
  H5Aclose(attribute);
  return values;
}

tProperties readProperties(hid_t object) {
  tProperties properties;
  H5O_info_t info;
  H5Oget_info2(object, &info, H5O_INFO_NUM_ATTRS);
  for (hsize_t i = 0; i < info.num_attrs; ++i) {
    hid_t attribute = H5Aopen_by_idx(object, ".", H5_INDEX_NAME, H5_ITER_INC, i, H5P_DEFAULT, H5P_DEFAULT);
    char name[256] = {};
    H5Aget_name(attribute, sizeof name, name);
    // Properties hold one value; lists are read where they are expected.
    hid_t space = H5Aget_space(attribute);
    const bool single = H5Sget_simple_extent_type(space) == H5S_SCALAR;
    H5Sclose(space);
    if (single) properties[name] = readAttribute(attribute);
    H5Aclose(attribute);
  }
  return properties;
}

std::vector<std::string> children(hid_t group) {
  std::vector<std::string> names;
  H5G_info_t info;
  H5Gget_info(group, &info);
  for (hsize_t i = 0; i < info.nlinks; ++i) {
    char name[1024] = {};
    H5Lget_name_by_idx(group, ".", H5_INDEX_NAME, H5_ITER_INC, i, name, sizeof name, H5P_DEFAULT);
    names.push_back(name);
  }
  return names;
}

std::vector<double> readDatasetDoubles(hid_t dataset) {
  hid_t space = H5Dget_space(dataset);
  std::vector<double> values(H5Sget_simple_extent_npoints(space));
  if (!values.empty()) H5Dread(dataset, H5T_NATIVE_DOUBLE, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data());
  H5Sclose(space);
  return values;
}

/// Puts a table of one raw type back into the samples of its buffer.
void scatterTable(hid_t dataset, tRawSession& session) {
  const tProperties properties = readProperties(dataset);
  const auto* stream = property<std::uint32_t>(properties, nLayout::kStreamAttribute);
  const auto* width = property<std::uint32_t>(properties, nLayout::kWidthAttribute);
  const auto offsets = readArray<std::uint32_t>(dataset, nLayout::kOffsetsAttribute, H5T_NATIVE_UINT32);
  if (!stream || !width) return;
  if (session.streams.size() <= *stream) {
    session.streams.resize(*stream + 1);
    session.widths.resize(*stream + 1);
  }
  session.widths[*stream] = *width;
  hid_t type = H5Dget_type(dataset);
  const std::size_t size = H5Tget_size(type);
  hid_t space = H5Dget_space(dataset);
  hsize_t dims[2] = {};
  H5Sget_simple_extent_dims(space, dims, nullptr);
  std::vector<std::uint8_t> table(dims[0] * dims[1] * size);
  if (!table.empty()) H5Dread(dataset, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, table.data());
  std::vector<std::uint8_t>& bytes = session.streams[*stream];
  bytes.resize(std::max<std::size_t>(bytes.size(), dims[0] * *width));
  for (hsize_t row = 0; row < dims[0]; ++row)
    for (hsize_t column = 0; column < dims[1] && column < offsets.size(); ++column)
      std::memcpy(bytes.data() + row * *width + offsets[column],
                  table.data() + (row * dims[1] + column) * size, size);
  H5Sclose(space);
  H5Tclose(type);
}

std::vector<nVDSF::tVdsTime> readTimes(hid_t dataset) {
  hid_t memory = H5Tcreate(H5T_COMPOUND, sizeof(nVDSF::tVdsTime));
  H5Tinsert(memory, "seconds", offsetof(nVDSF::tVdsTime, seconds), H5T_NATIVE_INT64);
  H5Tinsert(memory, "fraction", offsetof(nVDSF::tVdsTime, fraction), H5T_NATIVE_UINT64);
  hid_t space = H5Dget_space(dataset);
  std::vector<nVDSF::tVdsTime> times(H5Sget_simple_extent_npoints(space));
  if (!times.empty()) H5Dread(dataset, memory, H5S_ALL, H5S_ALL, H5P_DEFAULT, times.data());
  H5Sclose(space);
  H5Tclose(memory);
  return times;
}

}  // namespace

std::vector<std::string> tLogFile::groupNames() const {
  std::vector<std::string> names;
  for (const auto& [name, group] : groups) names.push_back(name);
  return names;
}

tLogFile readLogFile(const std::filesystem::path& path) {
  tLogFile log;
  H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
  hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  if (file < 0) return log;
  log.opened = true;
  if (H5Aexists(file, nLayout::kVersionAttribute) > 0) {
    hid_t attribute = H5Aopen(file, nLayout::kVersionAttribute, H5P_DEFAULT);
    H5Aread(attribute, H5T_NATIVE_UINT32, &log.version);
    H5Aclose(attribute);
  }
  if (H5Aexists(file, nLayout::kOsKindAttribute) > 0) {
    hid_t attribute = H5Aopen(file, nLayout::kOsKindAttribute, H5P_DEFAULT);
    H5Aread(attribute, H5T_NATIVE_INT32, &log.osKind);
    H5Aclose(attribute);
  }
  hid_t root = H5Gopen2(file, "/", H5P_DEFAULT);
  for (const std::string& name : children(root)) {
    if (name.rfind("vdsf_", 0) == 0) continue;
    hid_t group = H5Gopen2(root, name.c_str(), H5P_DEFAULT);
    tGroup& entry = log.groups[nLayout::decodeName(name)];
    entry.properties = readProperties(group);
    for (const std::string& channelName : children(group)) {
      hid_t channel = H5Gopen2(group, channelName.c_str(), H5P_DEFAULT);
      tChannel& record = entry.channels[nLayout::decodeName(channelName)];
      record.properties = readProperties(channel);
      if (H5Lexists(channel, nLayout::kValuesDataset, H5P_DEFAULT) > 0) {
        hid_t values = H5Dopen2(channel, nLayout::kValuesDataset, H5P_DEFAULT);
        record.times = readTimes(values);
        H5Dclose(values);
      }
      H5Gclose(channel);
    }
    H5Gclose(group);
  }
  if (H5Lexists(file, nLayout::kScaleFolder, H5P_DEFAULT) > 0) {
    hid_t scales = H5Gopen2(file, nLayout::kScaleFolder, H5P_DEFAULT);
    for (const std::string& id : children(scales)) {
      hid_t scale = H5Gopen2(scales, id.c_str(), H5P_DEFAULT);
      tProperties properties = readProperties(scale);
      tScale& record = log.scales[std::stoull(id)];
      if (auto* kind = property<std::string>(properties, nLayout::kKindAttribute)) record.kind = *kind;
      if (auto* channel = property<std::string>(properties, nLayout::kChannelAttribute))
        record.channel = *channel;
      if (auto* raw = property<std::string>(properties, nLayout::kRawAttribute)) record.raw = *raw;
      if (auto* dataset = property<std::string>(properties, nLayout::kDatasetAttribute))
        record.dataset = *dataset;
      record.parameters = readArray<double>(scale, nLayout::kParametersAttribute, H5T_NATIVE_DOUBLE);
      record.integers = readArray<std::int64_t>(scale, nLayout::kIntegersAttribute, H5T_NATIVE_INT64);
      record.inputs = readArray<std::uint64_t>(scale, nLayout::kInputsAttribute, H5T_NATIVE_UINT64);
      H5Gclose(scale);
    }
    H5Gclose(scales);
  }
  if (H5Lexists(file, nLayout::kRawFolder, H5P_DEFAULT) > 0) {
    hid_t raw = H5Gopen2(file, nLayout::kRawFolder, H5P_DEFAULT);
    for (const std::string& session : children(raw)) {
      hid_t group = H5Gopen2(raw, session.c_str(), H5P_DEFAULT);
      tRawSession& record = log.raw[std::string(nLayout::kRawFolder) + "/" + session];
      const tProperties properties = readProperties(group);
      if (auto* chunk = property<std::uint64_t>(properties, nLayout::kChunkSizeAttribute))
        record.chunkSize = *chunk;
      for (const std::string& name : children(group)) {
        hid_t table = H5Dopen2(group, name.c_str(), H5P_DEFAULT);
        scatterTable(table, record);
        H5Dclose(table);
      }
      H5Gclose(group);
    }
    H5Gclose(raw);
  }
  H5Gclose(root);
  H5Fclose(file);
  log.path = path;
  return log;
}

namespace {

/// What `read` makes of the dataset `name` of the file.
template <class Read>
auto withDataset(const std::filesystem::path& path, const std::string& name, const Read& read) {
  hid_t file = H5Fopen(path.c_str(), H5F_ACC_RDONLY, H5P_DEFAULT);
  if (file < 0) throw std::runtime_error("no file " + path.string());
  hid_t dataset = H5Dopen2(file, name.c_str(), H5P_DEFAULT);
  if (dataset < 0) {
    H5Fclose(file);
    throw std::runtime_error("no dataset " + name);
  }
  auto result = read(dataset);
  H5Dclose(dataset);
  H5Fclose(file);
  return result;
}

}  // namespace

std::vector<double> readDoubles(const std::filesystem::path& path, const std::string& name) {
  return withDataset(path, name, readDatasetDoubles);
}

tProperties datasetProperties(const std::filesystem::path& path, const std::string& name) {
  return withDataset(path, name, readProperties);
}

std::string datasetType(const std::filesystem::path& path, const std::string& name) {
  return withDataset(path, name, [](hid_t dataset) {
    hid_t type = H5Dget_type(dataset);
    std::string text = H5Tget_class(type) == H5T_FLOAT ? "float" : "integer";
    text += " of " + std::to_string(H5Tget_size(type)) + " bytes";
    if (H5Tget_class(type) == H5T_INTEGER)
      text += H5Tget_sign(type) == H5T_SGN_NONE ? ", unsigned" : ", signed";
    if (H5Tget_order(type) == H5T_ORDER_BE) text += ", big-endian";
    H5Tclose(type);
    return text;
  });
}

namespace {

/// The raw values that a format-changing scale reads, from the channel dataset that its record names.
std::vector<double> rawValues(const tLogFile& file, const tScale& scale) {
  if (scale.dataset.empty()) throw std::runtime_error("no raw data for scale");
  return nLogTest::readDoubles(file.path, scale.dataset);
}

std::vector<double> evaluate(const tLogFile& file, std::uint64_t id) {
  const tScale& scale = file.scales.at(id);
  if (scale.kind == "FormatChanging") return rawValues(file, scale);
  if (scale.kind == "DigitalLine") {
    // The dataset holds the byte of the sample that carries the line's bit.
    std::vector<double> values = rawValues(file, scale);
    for (double& v : values)
      v = double(((std::uint32_t(v) >> (scale.integers.at(2) % 8)) & 1) ^ (scale.integers.at(3) != 0));
    return values;
  }
  std::vector<double> values = evaluate(file, scale.inputs.at(0));
  if (scale.kind == "Linear") {
    for (double& v : values) v = scale.parameters[0] * v + scale.parameters[1];
  } else if (scale.kind == "Polynomial") {
    for (double& v : values) {
      double sum = 0;
      for (auto c = scale.parameters.rbegin(); c != scale.parameters.rend(); ++c) sum = sum * v + *c;
      v = sum;
    }
  } else {
    throw std::runtime_error("scale kind not evaluated here: " + scale.kind);
  }
  return values;
}

}  // namespace

std::vector<double> scaledValues(const tLogFile& file, const std::string& group, const std::string& channel) {
  const tChannel& record = file.groups.at(group).channels.at(channel);
  const auto* top = property<std::uint64_t>(record.properties, nLayout::kTopScaleAttribute);
  if (!top) throw std::runtime_error("channel without scale");
  return evaluate(file, *top);
}

}  // namespace nLogTest
