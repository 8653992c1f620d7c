#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/peers.h"

class TBitBtn;
class TEdit;
class TForm;
class TLabel;
class TPaintBox;
class TResources;

enum class TErrorBoxAnswer { Ok, Other };

// Where a back end sends the user's actions on a control: it runs the control's event and
// takes care of any failure, so that no exception reaches the window system.
class TEventDispatcher {
public:
    virtual ~TEventDispatcher() = default;
    virtual void Dispatch(const std::function<void()>& handler) noexcept = 0;
};

// What the component layer needs of a window system. One back end implements it in each
// build; the back end calls into the program only through the dispatcher it is given.
class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;

    // The path the program was started by, as the user gave it (links not resolved).
    virtual std::string ExecutablePath() const = 0;
    // The characters that separate the directories of such a path on this platform.
    virtual std::string_view PathSeparators() const = 0;
    // Makes the application icon (MAINICON, or its window-sized PNGs) the icon of the
    // application and its windows, where the platform takes one from the program.
    virtual void LoadApplicationIcon(const TResources& resources) = 0;

    // The native windows, one factory per control class. The form's window comes first; each
    // control's window is then made on it, in the order the layout created the controls.
    virtual std::unique_ptr<TFormPeer> CreatePeer(TForm& form, TEventDispatcher& events) = 0;
    virtual std::unique_ptr<TPaintBoxPeer> CreatePeer(TPaintBox& paintBox, TFormPeer& form) = 0;
    virtual std::unique_ptr<TControlPeer> CreatePeer(TBitBtn& button, TFormPeer& form) = 0;
    virtual std::unique_ptr<TEditPeer> CreatePeer(TEdit& edit, TFormPeer& form) = 0;
    virtual std::unique_ptr<TControlPeer> CreatePeer(TLabel& label, TFormPeer& form) = 0;

    // Dispatches events until the shown window closes or Quit is called.
    virtual void Run(TFormPeer& mainWindow) = 0;
    // Ends Run as soon as the current event returns.
    virtual void Quit() = 0;
    // The modal error box: critical icon, the text, buttons "&OK" (default) and "Cancel".
    virtual TErrorBoxAnswer ShowErrorBox(const std::string& title, const std::string& text) = 0;
};

// How main hands a back end to the program: it makes the widget set from the command line the
// program was started with.
using TWidgetSetFactory = std::unique_ptr<TWidgetSet> (*)(int argc, char** argv);
