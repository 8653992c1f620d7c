#pragma once

#include <windows.h>

#include "platform/ui/widgetset.h"
#include "platform/ui/win32/win32icon.h"

// The Windows back end: USER32 controls, GDI drawing, and the task dialog of the common
// controls, version 6.
class TWin32WidgetSet : public TWidgetSet {
public:
    TWin32WidgetSet();
    TWin32WidgetSet(const TWin32WidgetSet&) = delete;
    TWin32WidgetSet& operator=(const TWin32WidgetSet&) = delete;
    ~TWin32WidgetSet() override;

    std::string ExecutablePath() const override;
    std::string_view PathSeparators() const override { return "\\/"; }
    void LoadApplicationIcon(const TResources& resources) override;

    std::unique_ptr<TFormPeer> CreatePeer(TForm& form, TEventDispatcher& events) override;
    std::unique_ptr<TPaintBoxPeer> CreatePeer(TPaintBox& paintBox, TFormPeer& form) override;
    std::unique_ptr<TControlPeer> CreatePeer(TBitBtn& button, TFormPeer& form) override;
    std::unique_ptr<TEditPeer> CreatePeer(TEdit& edit, TFormPeer& form) override;
    std::unique_ptr<TControlPeer> CreatePeer(TLabel& label, TFormPeer& form) override;

    void Run(TFormPeer& mainWindow) override;
    void Quit() override;
    TErrorBoxAnswer ShowErrorBox(const std::string& title, const std::string& text) override;

private:
    // The system's message font, which every control uses.
    HFONT messageFont_;
    // The window class shows these for as long as the widget set, and with it every window, lives.
    TWin32Icon icon_;
    TWin32Icon smallIcon_;
    // The main form's window while the message loop runs; it owns the error box.
    HWND mainWindow_ = nullptr;
    bool quitting_ = false;
};
