// SPDX-License-Identifier: GPL-3.0-or-later
// The run's story as UI Automation notifications, which NVDA and Narrator
// speak. Qt 6.8 turns its own announcement into one too, but as a
// notification of no kind that waits until everything before it is read:
// the end of a short run would wait behind its start. These replace an
// older one of the run still unread, as the newest news of one activity.
#include "ui/access/announcements.h"
#include "ui/access/announcer.h"

#include <QAccessible>
#include <QWidget>
#include <uiautomationcore.h>
#include <uiautomationcoreapi.h>
#include <windows.h>

namespace zefira {

namespace {

// One activity for every notification of a run, so that a newer one replaces
// an older one not yet spoken.
const wchar_t kActivity[] = L"zefira.simulacion";

// Looked up at run time: Windows before 10 1709 has no notifications.
decltype(&UiaRaiseNotificationEvent) raiseNotification = nullptr;
decltype(&UiaHostProviderFromHwnd) hostProviderFromHwnd = nullptr;

// Where a notification comes from: the window, as Windows knows it by its
// handle. It adds nothing of its own; the window's element, which Qt's
// provider fills in, is what the screen reader meets.
class WindowElement final : public IRawElementProviderSimple {
public:
    explicit WindowElement(HWND window) : window_(window) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_INVALIDARG;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IRawElementProviderSimple)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IRawElementProviderSimple*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override
    {
        if (!options)
            return E_INVALIDARG;
        // Called in the window's thread, as Qt's provider is.
        *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** pattern) override
    {
        if (!pattern)
            return E_INVALIDARG;
        *pattern = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* value) override
    {
        if (!value)
            return E_INVALIDARG;
        value->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override
    {
        return hostProviderFromHwnd(window_, host);
    }

private:
    ~WindowElement() = default;

    HWND window_;
    LONG references_ = 1;
};

// Told from the window the run is shown in.
void notify(QAccessibleEvent* event, const QString& words)
{
    auto* widget = qobject_cast<QWidget*>(event->object());
    if (!widget)
        return;
    auto* element = new WindowElement(reinterpret_cast<HWND>(widget->window()->winId()));
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(words.utf16()), UINT(words.size()));
    BSTR activity = SysAllocString(kActivity);
    raiseNotification(element, NotificationKind_ActionCompleted, NotificationProcessing_ImportantMostRecent, text,
                      activity);
    SysFreeString(activity);
    SysFreeString(text);
    element->Release();
}

template <typename Function>
Function lookUp(HMODULE module, const char* name)
{
    // Through the type that every function type converts to without a
    // warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

void installAnnouncer()
{
    // Windows 10 1709 and later have the call. It is looked up in the
    // system folder only, where no DLL planted beside the program answers;
    // before 1709, or under a Wine without it, the story is not told and
    // nothing fails.
    HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!core)
        return;
    raiseNotification = lookUp<decltype(raiseNotification)>(core, "UiaRaiseNotificationEvent");
    hostProviderFromHwnd = lookUp<decltype(hostProviderFromHwnd)>(core, "UiaHostProviderFromHwnd");
    if (!raiseNotification || !hostProviderFromHwnd) {
        FreeLibrary(core);
        return;
    }
    tellAnnouncements(notify);
}

} // namespace zefira
