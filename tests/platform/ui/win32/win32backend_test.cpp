// The Windows back end's own parts, run under Wine: the icons it loads and how its error box
// falls back where the common controls have no task dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/win32/win32errorbox.h"
#include "platform/ui/win32/win32icon.h"

namespace {

// The side in pixels of the colour image of an icon.
int SideOf(HICON icon) {
    // GetIconInfo hands out fresh copies of both bitmaps, which the caller must delete. An icon
    // without a colour bitmap leaves nothing for GetObjectW to read, so it ends in -1, as does an
    // image that is not square.
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return -1;
    BITMAP bitmap{};
    const int read = GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return read == sizeof bitmap && bitmap.bmWidth == bitmap.bmHeight ? bitmap.bmWidth : -1;
}

TEST(Win32Icon, EachSizeIsTheImageOfThatSizeWhateverWasLoadedBefore) {
    // One order starts with the larger size and the other with the smallest, so an image kept from
    // the first load and used again would show up as a wrong side in either.
    for (const std::vector<int>& order : {std::vector<int>{32, 16}, std::vector<int>{16, 32, 48}}) {
        std::vector<TWin32Icon> icons(order.size());
        // All icons are loaded before the first is measured, so a later load that disturbed an
        // earlier icon is noticed too.
        for (std::size_t i = 0; i < order.size(); ++i) icons[i].LoadMain(order[i]);
        for (std::size_t i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(order[i]);
            ASSERT_NE(icons[i].Handle(), nullptr);
            EXPECT_EQ(SideOf(icons[i].Handle()), order[i]);
        }
    }
}

// What the error box asked of the system's dialogs.
struct TDialogLog {
    std::vector<std::wstring> TaskDialogButtons;
    // The id of the default button, such as IDOK, not its index among the buttons.
    int TaskDialogDefault = 0;
    std::vector<std::wstring> MessageBoxes;
    UINT MessageBoxType = 0;
};
// The fakes are plain functions without state of their own, so what they record and what they
// answer lives here, shared by all cases.
TDialogLog dialogLog;
int taskDialogAnswer = IDOK;
HRESULT taskDialogResult = S_OK;
int messageBoxAnswer = IDOK;

// Logs the buttons and the default before it returns the result, so a call that fails still counts
// as shown. The row with E_FAIL relies on this: it expects both a task dialog and a message box.
HRESULT WINAPI FakeTaskDialog(const TASKDIALOGCONFIG* config, int* pressed, int*, BOOL*) {
    for (UINT i = 0; i < config->cButtons; ++i)
        dialogLog.TaskDialogButtons.push_back(config->pButtons[i].pszButtonText);
    dialogLog.TaskDialogDefault = config->nDefaultButton;
    *pressed = taskDialogAnswer;
    return taskDialogResult;
}

// Title and text are joined into one string, so a single comparison such as "cantor-set: Wrong."
// checks both and would notice them swapped.
int WINAPI FakeMessageBox(HWND, LPCWSTR text, LPCWSTR title, UINT type) {
    dialogLog.MessageBoxes.push_back(std::wstring(title) + L": " + text);
    dialogLog.MessageBoxType = type;
    return messageBoxAnswer;
}

// The first member is asked for the task dialog function; a null pointer in its answer, as in the
// second set, means that the system has none.
const TWin32DialogFunctions withTaskDialog{[] { return TTaskDialogIndirect{FakeTaskDialog}; }, FakeMessageBox};
const TWin32DialogFunctions withoutTaskDialog{[] { return TTaskDialogIndirect{nullptr}; }, FakeMessageBox};

TEST(Win32ErrorBox, ATaskDialogWithOkAndCancelWhereThereIsOneAMessageBoxWhereThereIsNone) {
    struct {
        const char* Name;
        const TWin32DialogFunctions& Dialogs;
        HRESULT TaskDialogResult;
        int Pressed;
        TErrorBoxAnswer Answer;
        bool TaskDialogShown;
        bool MessageBoxShown;
    } const cases[] = {
        {"task dialog, OK", withTaskDialog, S_OK, IDOK, TErrorBoxAnswer::Ok, true, false},
        {"task dialog, Cancel", withTaskDialog, S_OK, IDCANCEL, TErrorBoxAnswer::Other, true, false},
        {"task dialog that fails", withTaskDialog, E_FAIL, IDOK, TErrorBoxAnswer::Ok, true, true},
        {"no task dialog, OK", withoutTaskDialog, S_OK, IDOK, TErrorBoxAnswer::Ok, false, true},
        {"no task dialog, Cancel", withoutTaskDialog, S_OK, IDCANCEL, TErrorBoxAnswer::Other, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The log only grows within a case, so it is emptied here; otherwise the checks for an
        // empty list would see the dialogs of earlier rows.
        dialogLog = {};
        taskDialogResult = c.TaskDialogResult;
        taskDialogAnswer = c.Pressed;
        // Both fakes give the same answer, so Pressed holds for whichever dialog has the last
        // word.
        messageBoxAnswer = c.Pressed;
        EXPECT_EQ(ShowWin32ErrorBox(nullptr, "cantor-set", "Wrong.", c.Dialogs), c.Answer);
        if (c.TaskDialogShown) {
            EXPECT_EQ(dialogLog.TaskDialogButtons, (std::vector<std::wstring>{L"&OK", L"Cancel"}));
            EXPECT_EQ(dialogLog.TaskDialogDefault, IDOK);
        } else {
            EXPECT_TRUE(dialogLog.TaskDialogButtons.empty());
        }
        if (c.MessageBoxShown) {
            EXPECT_EQ(dialogLog.MessageBoxes, std::vector<std::wstring>{L"cantor-set: Wrong."});
            EXPECT_EQ(dialogLog.MessageBoxType, UINT{MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON1});
        } else {
            EXPECT_TRUE(dialogLog.MessageBoxes.empty());
        }
    }
}

}  // namespace
