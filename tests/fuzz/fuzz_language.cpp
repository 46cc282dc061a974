// Any bytes as a language file, applied to the six windows.
#include "Languages.h"
#include "LineList.h"
#include "Unit2.h"
#include "Unit3.h"
#include "WindowsFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    Form3->Memo1.setText(LineList::decode(bytes, nullptr).join(u'\n'));
    ApplyLanguage(FirstCaptionLine);
    return 0;
}
