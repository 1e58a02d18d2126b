// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for UIAutomationCore.dll in the Windows test's Wine prefix, in
// place of Wine's, which has no UiaRaiseNotificationEvent: it records each
// notification, and the events Qt raises between; everything else goes on to
// Wine's own DLL, copied beside it as uiabuiltin.dll (uia_stand_in.def). It
// also plays the screen reader that asks for the windows, as NVDA does, so
// that Qt's accessibility comes alive. ZEFIRA_UIA_LOG names the record.
#include <cstdio>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <uiautomationcore.h>
#include <windows.h>

namespace {

constexpr LPARAM kUiaRootObjectId = -25;
constexpr PROPERTYID kName = 30005;

template <typename Function>
Function builtin(const char* name)
{
    static HMODULE wine = LoadLibraryW(L"uiabuiltin.dll");
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(wine, name)));
}

// The host providers handed out, by window.
std::map<IRawElementProviderSimple*, HWND> hosts;

std::string utf8(const wchar_t* text, int size = -1)
{
    if (!text)
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, size, out.data(), bytes, nullptr, nullptr);
    if (size < 0 && !out.empty())
        out.pop_back();
    return out;
}

void record(const std::string& line)
{
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"ZEFIRA_UIA_LOG", path, MAX_PATH))
        return;
    if (FILE* file = _wfopen(path, L"ab")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

std::string nameOf(IRawElementProviderSimple* element)
{
    VARIANT name;
    VariantInit(&name);
    if (FAILED(element->GetPropertyValue(kName, &name)) || name.vt != VT_BSTR)
        return {};
    std::string text = utf8(name.bstrVal, int(SysStringLen(name.bstrVal)));
    VariantClear(&name);
    return text;
}

std::string windowTitle(HWND window)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return utf8(title);
}

// The screen reader's first look at each of the program's windows.
DWORD WINAPI askForWindows(void*)
{
    std::set<HWND> asked;
    for (int round = 0; round < 600; ++round) {
        EnumWindows(
            [](HWND window, LPARAM seen) -> BOOL {
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                auto& asked = *reinterpret_cast<std::set<HWND>*>(seen);
                if (process == GetCurrentProcessId() && IsWindowVisible(window) && asked.insert(window).second) {
                    DWORD_PTR answer = 0;
                    SendMessageTimeoutW(window, WM_GETOBJECT, 0, kUiaRootObjectId, SMTO_ABORTIFHUNG, 5000, &answer);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&asked));
        Sleep(100);
    }
    return 0;
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        if (HANDLE thread = CreateThread(nullptr, 0, askForWindows, nullptr, 0, nullptr))
            CloseHandle(thread);
    return TRUE;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IRawElementProviderSimple* element, int kind, int processing, BSTR text, BSTR activity)
{
    IRawElementProviderSimple* host = nullptr;
    HWND window = nullptr;
    if (element && SUCCEEDED(element->get_HostRawElementProvider(&host)) && host) {
        window = hosts.count(host) ? hosts[host] : nullptr;
        host->Release();
    }
    record("notification\t" + windowTitle(window) + '\t' + std::to_string(kind) + '\t' + std::to_string(processing)
           + '\t' + utf8(text) + '\t' + utf8(activity));
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IRawElementProviderSimple** host)
{
    const HRESULT result = builtin<decltype(&UiaHostProviderFromHwnd)>("UiaHostProviderFromHwnd")(window, host);
    if (SUCCEEDED(result) && host && *host)
        hosts[*host] = window;
    return result;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* element, EVENTID id)
{
    record("event\t" + std::to_string(id) + '\t' + (element ? nameOf(element) : std::string()));
    return builtin<decltype(&UiaRaiseAutomationEvent)>("UiaRaiseAutomationEvent")(element, id);
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* element, PROPERTYID id, VARIANT before,
                                           VARIANT after)
{
    // A number as a client receives it, with every digit it has.
    std::string value;
    if (after.vt == VT_R8) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", after.dblVal);
        value = number;
    } else if (after.vt == VT_BSTR) {
        value = utf8(after.bstrVal, int(SysStringLen(after.bstrVal)));
    }
    record("property\t" + std::to_string(id) + '\t' + (element ? nameOf(element) : std::string()) + '\t' + value);
    return builtin<decltype(&UiaRaiseAutomationPropertyChangedEvent)>("UiaRaiseAutomationPropertyChangedEvent")(
        element, id, before, after);
}

// The stand-in listens.
__declspec(dllexport) BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

} // extern "C"
