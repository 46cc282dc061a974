// Any bytes as a text file: decoding, reading lines, writing them back.
#include "LineList.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    LineList::Encoding encoding;
    const QStringList lines = LineList::decode(bytes, &encoding);
    if (lines.isEmpty())
        __builtin_trap(); // a list always has at least line 0
    const QByteArray again = LineList::encode(lines, encoding);
    LineList::Encoding encodingAgain;
    const QStringList reread = LineList::decode(again, &encodingAgain);
    // Byte-for-byte files come back the same.
    if (encoding == LineList::Encoding::Latin1 && reread != lines)
        __builtin_trap();
    LineList list;
    list.setText(lines.join(u'\n'));
    list.setLine(1, list.line(0));
    list.setLineAdding(12, list.line(2));
    return 0;
}
