#include "qwms/classReaders/softwareClassReaders.h"
#include "qwms/classWriters/classWriters.h"

namespace nQWMS100 {

namespace {

const tStorageSessionClassReaderChannel kChannelReader;
const tStorageSessionClassReaderScale kScaleReader;
const tStorageSessionClassReaderTask kTaskReader;

const tStorageSessionClassWriterChannel kChannelWriter;
const tStorageSessionClassWriterScale kScaleWriter;
const tStorageSessionClassWriterTask kTaskWriter;

struct tReaderRow {
  tStorageClass storageClass;
  const iStorageSessionClassReader* reader;
};
struct tWriterRow {
  tStorageClass storageClass;
  const iStorageSessionClassWriter* writer;
};

// The table order of the registries.
const tReaderRow kReaders[] = {
    {tStorageClass::Channel, &kChannelReader},
    {tStorageClass::Scale, &kScaleReader},
    {tStorageClass::Task, &kTaskReader},
};
const tWriterRow kWriters[] = {
    {tStorageClass::Channel, &kChannelWriter},
    {tStorageClass::Scale, &kScaleWriter},
    {tStorageClass::Task, &kTaskWriter},
};

}  // namespace

void registerClassReadersAndWriters() {
  for (const tReaderRow& row : kReaders) registerClassReader(row.storageClass, row.reader);
  for (const tWriterRow& row : kWriters) registerClassWriter(row.storageClass, row.writer);
}

void unregisterClassReadersAndWriters() {
  for (const tReaderRow& row : kReaders) registerClassReader(row.storageClass, nullptr);
  for (const tWriterRow& row : kWriters) registerClassWriter(row.storageClass, nullptr);
}

}  // namespace nQWMS100
