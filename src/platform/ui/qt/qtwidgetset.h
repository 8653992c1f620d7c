#pragma once

#include <QApplication>
#include <QPointer>
#include <memory>

#include "platform/ui/widgetset.h"

// The component layer's window system on Qt 6 Widgets.
class TQtWidgetSet : public TWidgetSet {
public:
    TQtWidgetSet(int& argc, char** argv);

    std::string ExecutablePath() const override;
    void LoadApplicationIcon() override;
    void Run(TForm& mainForm) override;
    void Quit() override;
    TErrorBoxAnswer ShowErrorBox(const std::string& title, const std::string& text) override;

private:
    QApplication application_;
    // The main form's window while Run shows it: the error box's parent.
    QPointer<QWidget> mainWindow_;
};
