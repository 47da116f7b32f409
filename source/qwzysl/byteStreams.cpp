#include "qwzysl/byteStreams.h"

namespace nQWZYSL100 {

template class tGrowableArrayWriter<unsigned char>;
template class tDataWriter<tGrowableArrayWriter<unsigned char>>;
template class tDataWriter<tArrayWriter<unsigned char>>;
template class tDataReader<tArrayReader<unsigned char>>;
template class tVirtualDataWriter<tDataWriter<tGrowableArrayWriter<unsigned char>>>;
template class tVirtualDataWriter<tDataWriter<tArrayWriter<unsigned char>>>;
template class tVirtualDataReader<tDataReader<tArrayReader<unsigned char>>>;

}  // namespace nQWZYSL100
