/*
 * Writes and removes the shell properties that a pinned taskbar button is made from, through the
 * window's IPropertyStore. setRelaunch() and clear() both get the store from storeOf(), hand each
 * text to setText() and release the store at the end. storeOf() asks a replaceable factory: the
 * shell's own until usePropertyStores() puts another in its place for later calls.
 */
#include "WindowProperties_win.h"
#include "DesktopLog.h"
#include <shellapi.h>

namespace {
// System.AppUserModel.*: {9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3} and the property's number.
constexpr GUID AppUserModel = {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}};
constexpr PROPERTYKEY RelaunchCommand{AppUserModel, 2};
constexpr PROPERTYKEY RelaunchIconResource{AppUserModel, 3};
constexpr PROPERTYKEY RelaunchDisplayNameResource{AppUserModel, 4};
constexpr PROPERTYKEY Id{AppUserModel, 5};

// Returned by reference, so that usePropertyStores() can assign to it.
std::function<HRESULT(HWND, IPropertyStore **)> &factory()
{
    static std::function<HRESULT(HWND, IPropertyStore **)> made = [](HWND window, IPropertyStore **store) {
        return SHGetPropertyStoreForWindow(window, IID_IPropertyStore, reinterpret_cast<void **>(store));
    };
    return made;
}

// The caller owns the reference it gets and must call Release(); after null there is nothing to
// release.
IPropertyStore *storeOf(HWND window)
{
    IPropertyStore *store = nullptr;
    const HRESULT result = factory()(window, &store);
    if (FAILED(result) || !store) {
        qCDebug(lcDesktop) << "No property store for the window:" << Qt::hex << ulong(result);
        return nullptr;
    }
    return store;
}

// A string property; an empty text removes it (VT_EMPTY).
HRESULT setText(IPropertyStore *store, const PROPERTYKEY &key, const QString &text)
{
    PROPVARIANT value;
    PropVariantInit(&value);
    if (!text.isEmpty()) {
        // Room for the terminator too, which toWCharArray() does not write: "abc" takes (3 + 1) *
        // 2 = 8 bytes. PropVariantClear() frees the block below, so it has to come from
        // CoTaskMemAlloc().
        const qsizetype bytes = (text.size() + 1) * qsizetype(sizeof(wchar_t));
        auto *copy = static_cast<wchar_t *>(CoTaskMemAlloc(size_t(bytes)));
        if (!copy)
            return E_OUTOFMEMORY;
        text.toWCharArray(copy);
        copy[text.size()] = L'\0';
        value.vt = VT_LPWSTR;
        value.pwszVal = copy;
    }
    const HRESULT result = store->SetValue(key, value);
    PropVariantClear(&value);
    return result;
}
}

namespace WindowProperties {
bool setRelaunch(HWND window, const QString &appId, const QString &command, const QString &displayName,
                 const QString &icon)
{
    IPropertyStore *store = storeOf(window);
    if (!store)
        return false;
    // The id first: the relaunch properties count only on a window that has one.
    HRESULT result = setText(store, Id, appId);
    // The first refusal ends the chain and decides the result; properties written before it stay
    // on the window.
    if (SUCCEEDED(result))
        result = setText(store, RelaunchCommand, command);
    if (SUCCEEDED(result))
        result = setText(store, RelaunchDisplayNameResource, displayName);
    if (SUCCEEDED(result))
        result = setText(store, RelaunchIconResource, icon);
    store->Release();
    if (FAILED(result))
        qCWarning(lcDesktop) << "Cannot give the window its relaunch command:" << Qt::hex << ulong(result);
    return SUCCEEDED(result);
}

void clear(HWND window)
{
    IPropertyStore *store = storeOf(window);
    if (!store)
        return;
    // The id goes last, as the others count only beside it. A refusal of one does not keep the
    // rest from being removed.
    for (const PROPERTYKEY &key : {RelaunchCommand, RelaunchDisplayNameResource, RelaunchIconResource, Id})
        setText(store, key, QString());
    store->Release();
}

void usePropertyStores(std::function<HRESULT(HWND, IPropertyStore **)> made)
{
    factory() = std::move(made);
}
}
