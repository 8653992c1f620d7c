#pragma once

#include <QApplication>
#include <QPointer>
#include <memory>
#include <string>

#include "platform/ui/widgetset.h"

// The component layer's window system on Qt 6 Widgets.
class TQtWidgetSet : public TWidgetSet {
public:
    // Qt sees only the program's name, never the rest of the command line.
    explicit TQtWidgetSet(const char* programName);
    ~TQtWidgetSet() override;

    std::string ExecutablePath() const override;
    std::string_view PathSeparators() const override { return "/"; }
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
    void InstallQtTranslation();

    // QApplication keeps its arguments for its whole life.
    std::string programName_;
    int argc_ = 1;
    char* argv_[2];
    std::unique_ptr<QApplication> application_;
    // The main form's window while Run shows it: the error box's parent.
    QPointer<QWidget> mainWindow_;
};
