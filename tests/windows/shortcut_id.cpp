// Prints the AppUserModelID a shortcut (.lnk) carries, or "(none)", as the
// shell reads it; for the packages test under Wine.
#include <cstdio>
#include <objbase.h>
#include <propkey.h>
#include <propsys.h>
#include <shobjidl.h>

// Loads the shortcut through one interface of a shell link object and reads the ID through
// another; each step runs only while result holds success, so the first failure skips the rest and
// its code is the one printed.
int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        std::fputs("usage: shortcut_id LINK.lnk\n", stderr);
        return 2;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW *link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void **>(&link));
    IPersistFile *file = nullptr;
    if (SUCCEEDED(result))
        result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file));
    if (SUCCEEDED(result))
        result = file->Load(argv[1], STGM_READ);
    IPropertyStore *store = nullptr;
    if (SUCCEEDED(result))
        result = link->QueryInterface(IID_IPropertyStore, reinterpret_cast<void **>(&store));
    PROPVARIANT value;
    PropVariantInit(&value);
    if (SUCCEEDED(result))
        result = store->GetValue(PKEY_AppUserModel_ID, &value);
    if (FAILED(result)) {
        std::printf("(failed: 0x%08lx)\n", static_cast<unsigned long>(result));
        return 1;
    }
    // A link without the property still gives success, with value left VT_EMPTY, so it prints
    // "(none)" and exits 0, not 1.
    if (value.vt == VT_LPWSTR && value.pwszVal)
        std::printf("%ls\n", value.pwszVal);
    else
        std::printf("(none)\n");
    // Frees the string GetValue allocated, so it must follow the printing.
    PropVariantClear(&value);
    return 0;
}
