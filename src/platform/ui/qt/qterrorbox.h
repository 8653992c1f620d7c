#pragma once

#include <QMessageBox>
#include <memory>
#include <string>

#include "platform/ui/widgetset.h"

class QPushButton;
class QWindow;
class TQtWaylandModality;

// The application's modal error box: critical icon, what fits of the text, the buttons "&OK"
// (default) and "Cancel"; Escape and closing the box count as Cancel. Ctrl+C copies the box's
// title, whole text and buttons to the clipboard, as message boxes on Windows do. With a parent
// it is the parent's modal dialog, and says so to the window system: it takes the keyboard back
// whenever the window system gives it to a window that the box blocks, and when it closes the
// control that had the focus has it again.
class TQtErrorBox : public QMessageBox {
    Q_OBJECT

public:
    // Without a parent the box is a window of its own, as during start-up.
    TQtErrorBox(QWidget* parent, const std::string& title, const std::string& text);
    ~TQtErrorBox() override;

    // Shows the box and waits for the answer.
    TErrorBoxAnswer Ask();

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TakeBackTheKeyboard(QWindow* focusWindow);

    std::string title_;
    std::string text_;
    QPushButton* ok_;
    QPushButton* cancel_;
    // While the box is shown on a Wayland desktop.
    std::unique_ptr<TQtWaylandModality> modality_;
};
