// The program's run around a form, and the resources every form window relies on.
#include "FormWindowTestForm.h"
#include "Waiting.h"

#include <string>

#include "double/Cards.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/base/UserHandles.h"
#include "platform/win32/paint/Bitmaps.h"
#include "platform/win32/storage/Environment.h"

namespace {

// A form that reports the order of its events: OnCreate fails and queues a click; the click
// closes the window.
class TRunForm : public TForm {
public:
    explicit TRunForm(TControlHost& host) : TForm(host) {
        Caption = "Run test";
        ClientWidth = 200;
        ClientHeight = 100;
        // Covers the whole 200 x 100 client area, so the click queued at (10, 10) lands on it.
        TImage* everywhere = Add<TImage>("Everywhere", 0, 0, 200, 100);
        everywhere->OnClick = [this] {
            Events.push_back(std::string("click, shown ") +
                             (IsWindowVisible(Find()) ? "yes" : "no"));
            // Posted rather than sent, so this handler returns before the window starts to close.
            PostMessageW(Find(), WM_CLOSE, 0, 0);
        };
        OnCreate = [this] {
            const HWND window = Find();
            Events.push_back(std::string("create, window ") + (window ? "made" : "missing") +
                             ", shown " + (IsWindowVisible(window) ? "yes" : "no"));
            // Posted, so press and release wait in the queue until the message loop runs. By then
            // OnCreate has thrown and the window should be visible, which the click's own entry
            // records.
            PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
            PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
            // The run has to survive this: the text ends up in the error box, and the form is
            // still shown and still takes the click.
            throw std::runtime_error("create failed");
        };
        OnDestroy = [this] {
            Events.push_back(std::string("destroy, window ") + (Find() ? "left" : "gone"));
        };
    }
    // Looks the window up by class and title, so it finds one that is not yet visible and gives
    // null once it is destroyed. The title has to equal the Caption set in the constructor.
    static HWND Find() { return FindWindowW(FormWindowClass, L"Run test"); }
    std::vector<std::string> Events;
};

// Ends a run that went wrong instead of leaving the test waiting for ever.
void CALLBACK GiveUp(HWND, UINT, UINT_PTR, DWORD) {
    // A code other than the 0 expected of a normal close, so a run that timed out fails the test.
    PostQuitMessage(3);
}

TEST(RunApplication, CreatesBeforeShowingRunsUntilClosedThenDestroys) {
    RecordedErrors().clear();
    SetErrorBox(RecordError);
    THeadlessHost headless;
    TRunForm form(headless);
    // With no window the timer belongs to this thread, and the run's own message loop dispatches
    // GiveUp. The id passed in is ignored; the returned one is what KillTimer needs.
    const UINT_PTR safety = SetTimer(nullptr, 0, HangBound, GiveUp);
    const int result = RunApplication(form, GetModuleHandleW(nullptr));
    KillTimer(nullptr, safety);
    // Set again after the run, so later errors are recorded whatever box the run left in place.
    SetErrorBox(RecordError);
    EXPECT_EQ(result, 0);
    // Three entries in this order: the window exists but is hidden in OnCreate, is visible at the
    // click, and is gone before OnDestroy.
    EXPECT_EQ(form.Events, (std::vector<std::string>{"create, window made, shown no",
                                                     "click, shown yes", "destroy, window gone"}));
    ASSERT_EQ(RecordedErrors().size(), 1u);
    EXPECT_EQ(RecordedErrors()[0].Text, L"create failed");
    EXPECT_EQ(&form.Host(), &headless) << "the form's host is given back";
}

TEST(Resources, IconIsOurSlotMachine) {
    const TIconHandle icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, 32, 32, 0)));
    ASSERT_NE(icon.Get(), nullptr);
    // Pixels read as 0xRRGGBB, so yellow is 0xFFFF00 and red 0xFF0000.
    const TPixels pixels = IconPixels(icon.Get());
    EXPECT_EQ(pixels.At(0, 0), 0xFFFFFFu) << "transparent corner";
    EXPECT_EQ(pixels.At(0, 4), 0x000000u) << "cabinet outline";
    EXPECT_EQ(pixels.At(1, 5), 0xFFFF00u) << "yellow top";
    EXPECT_EQ(pixels.At(6, 14), 0xFF0000u) << "a red 7 on a reel";
    EXPECT_EQ(pixels.At(4, 14), 0xFFFFFFu) << "the reel's white";
}

// Reads one named string from a loaded version block. The value points into `block`, so it is
// copied into the returned string. A missing name gives "(none)", which makes the caller's
// comparison fail with a readable text.
std::wstring VersionString(const std::vector<BYTE>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value) return L"(none)";
    return static_cast<const wchar_t*>(value);
}

TEST(Resources, VersionNamesTheProduct) {
    const std::wstring path = Widen(ProgramPath());
    DWORD ignored = 0;
    // The size is 0 when the program has no version resource; the check for an empty block then
    // stops the test before anything is read from it.
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(
        GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    EXPECT_EQ(VersionString(block, L"ProductName"), L"Tarvel");
    EXPECT_EQ(VersionString(block, L"FileDescription"), L"Slot machine");
    EXPECT_EQ(VersionString(block, L"FileVersion"), L"1.0.0.0");
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
}

TEST(Resources, ManifestAsksForCommonControlsNoElevationAndScalesPerMonitor) {
    // Type 24 is RT_MANIFEST, and id 1 is the manifest Windows applies when it starts an
    // executable.
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    // Resource data has no terminating zero, so the length has to come from SizeofResource.
    const std::string manifest(bytes, SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    // The window scales itself: per monitor (v2) where the system knows it, else by the
    // system's pixels per inch; never stretched by the system.
    EXPECT_NE(manifest.find(">PerMonitorV2, System</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
}

TEST(Resources, EveryCardPictureIsThere) {
    std::vector<std::string> names(CardNames.begin(), CardNames.end());
    names.push_back(CardBack);
    for (const std::string& name : names) {
        const SIZE size = BitmapSize(PictureBitmap(name, DesignDpi));
        EXPECT_GT(size.cx * size.cy, 0) << name;
    }
}

} // namespace
