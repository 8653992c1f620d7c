#pragma once

#include <memory>
#include <string>

class TForm;

enum class TErrorBoxAnswer { Ok, Other };

// What the component layer needs of a window system. One back end implements it in each
// build; the back end calls into the program only through TApplication::Dispatch.
class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;

    // The full path of the running executable.
    virtual std::string ExecutablePath() const = 0;
    // Makes the MAINICON resource the icon of the application and its windows.
    virtual void LoadApplicationIcon() = 0;
    // Creates the form's window and its controls, shows it, gives the focus to the first control
    // in tab order that can take it, and dispatches events until the form closes or Quit is called.
    virtual void Run(TForm& mainForm) = 0;
    // Ends Run as soon as the current event returns.
    virtual void Quit() = 0;
    // The modal error box: critical icon, the text, buttons "&OK" (default) and "Cancel".
    virtual TErrorBoxAnswer ShowErrorBox(const std::string& title, const std::string& text) = 0;
};

// Made by the back end linked into the build. May adjust argc and argv.
std::unique_ptr<TWidgetSet> CreateWidgetSet(int& argc, char** argv);
