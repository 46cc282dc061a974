// Any bytes as the settings file, read at start-up.
#include "ErrorReport.h"
#include "LineList.h"
#include "SettingsFile.h"
#include "Unit2.h"
#include "WindowsFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    Settings->Memo1.setText(LineList::decode(bytes, nullptr).join(u'\n'));
    try {
        LoadSettings(); // a stored language whose file is missing is a report, not a crash
    } catch (const ErrorReport &) {
    }
    return 0;
}
